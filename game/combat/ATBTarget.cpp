/*
 * Flies a thrown fake, blows it up on the first hostile ship it touches or when its time runs out,
 * and then deactivates it. OnEnable picks the thrower's ally list and starts the timer, so the
 * thrower has to be set before activation. SetDirection starts the motion that FixedUpdate carries
 * out. A hit and the timer both end in Explode followed by deactivation, and OnDisable clears the
 * flight and the timer for the next use.
 */
#include "game/combat/ATBTarget.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/combat/BeamRules.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/state/Helper.h"

namespace fleet {

void ATBTarget::SetDirection(engine::Vector2 newDirection) {
    direction = newDirection;
    isThrownByTractorBeam = true;
}

void ATBTarget::Start() { rb = GetComponent<engine::Rigidbody2D>(); }

void ATBTarget::OnEnable() {
    // Without a thrower no timer is started, so this component does not end such a fake by itself.
    if (!ATBShipController) return;
    const ShipController& thrower = *ATBShipController;
    alliesStrings.member = thrower.isPlayer     ? &EnemyAllyList::playerAllies
                           : thrower.isFaction1 ? &EnemyAllyList::faction1Allies
                           : thrower.isFaction2 ? &EnemyAllyList::faction2Allies
                           : thrower.isPirate   ? &EnemyAllyList::pirateAllies
                                                : nullptr;
    Invoke("DisableThis", disableThisAfter);
}

void ATBTarget::FixedUpdate() {
    if (!isThrownByTractorBeam || !rb) return;
    // The direction is not normalised here, so its length scales the speed: a unit vector at speed
    // 30 with a step of 0.02 s moves 0.6 units.
    const engine::Vector2 step = direction * static_cast<float>(speed) * engine::Time::deltaTime();
    const engine::Vector3 at = transform().position();
    rb->MovePosition({at.x + step.x, at.y + step.y});
}

bool ATBTarget::IsSideTag(const std::string& tag) {
    return tag == Helper::player || tag == Helper::faction1 || tag == Helper::faction2 || tag == Helper::pirate;
}

// The drag counts as much as the flight: a thrower's fake hits whenever it touches.
void ATBTarget::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsSideTag(other.gameObject().tag()) || !ATBShipController) return;
    const std::string& name = other.gameObject().name();
    engine::Log::Trace("ATBTarget 0");
    engine::Log::Trace("ATBTarget: other name:" + name);
    auto* touched = other.gameObject().GetComponent<ShipController>();
    if (!touched) {
        engine::Log::Trace("ATBTarget 1 " + name);
        return;
    }
    const std::string& throwerTag = ATBShipController->tag();
    // The thrower's own side is tested apart from the allies, so it is spared whatever the ally
    // list holds.
    if (touched->tag() == throwerTag || alliesStrings.Holds(touched->tag())) return;
    Explode(kHitScaleDivisor, touched);
    if (touched->shipStats) touched->shipStats->ChangeHull(throwerTag, -hullDamage);
    gameObject().SetActive(false);
}

void ATBTarget::DisableThis() {
    Explode(kSelfDestructScaleDivisor, nullptr);
    gameObject().SetActive(false);
}

void ATBTarget::Explode(float scaleDivisor, const ShipController* touched) {
    ObjectPool* pool = ObjectPool::SharedInstance.get();
    engine::GameObject* effect = pool && explosion ? pool->GetPooledObject(explosion->name()) : nullptr;
    if (!effect) return;
    effect->transform().SetPosition(transform().position());
    if (touched) beams::StepDownOrders(*effect, touched->orderInLayer + kExplosionTopOffset);
    // A fake with an x scale of 3 grows the effect by 0.1 to 0.3 on a hit, but by 0.1 to 0.15 on
    // the self-destruct.
    const float growth = engine::Random::Range(kMinExplosionGrowth, transform().localScale().x / scaleDivisor);
    const engine::Vector3 scale = effect->transform().localScale();
    effect->transform().SetLocalScale({scale.x + growth, scale.y + growth, 1.0f});
    effect->SetActive(true);
}

void ATBTarget::OnDisable() {
    if (fireNSmoke) fireNSmoke->SetActive(false);
    // A timer left pending after a hit could otherwise blow up the fake early in its next
    // activation.
    CancelInvoke("DisableThis");
    isThrownByTractorBeam = false;
}

}  // namespace fleet
