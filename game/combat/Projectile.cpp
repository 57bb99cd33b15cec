/*
 * Runs a pooled shot from its activation to its return, which is simply its deactivation. Awake
 * settles once what the shot looks like, whose side it is on and whether it fights ships or
 * missiles. Each OnEnable then restores the look and starts the lifetime, so nothing from the
 * previous flight may linger. A contact is sorted by HitShip or HitMissile, which record the
 * victim in the enemy fields before a Damage method reads them.
 */
#include "game/combat/Projectile.h"

#include "engine/core/Time.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/Missile.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/state/Helper.h"

namespace fleet {
namespace {

const std::string kShieldTag = "Shield";
// Appended to a side's name to form its missiles' tag: side X has missiles tagged XMissile.
const std::string kMissileSuffix = "Missile";

void DrawAt(engine::GameObject& effect, int order) {
    // The argument true takes in inactive children, which matters because effects are still
    // switched off when their order is set.
    for (engine::ParticleSystem* ps : effect.GetComponentsInChildren<engine::ParticleSystem>(true)) ps->sortingOrder = order;
}

}  // namespace

float Projectile::CalculateRange() {
    if (!projectileData) {
        range = 0.0f;
        return range;
    }
    // With speed 20 and a lifetime of 3 seconds the range is 60, or about 33.3 for chaff.
    range = projectileData->disableThisAfter * static_cast<float>(projectileData->speed);
    if (isChaff) range /= kChaffRangeDivisor;
    return range;
}

// ---- waking and enabling ----------------------------------------------------------------------

void Projectile::Awake() {
    CalculateRange();
    rb = GetComponent<engine::Rigidbody2D>();
    // Overwrites whatever the field held. An anti-missile shot needs both damages at 0, and
    // shieldDamage defaults to 1.
    isAttackTurret = projectileData && (projectileData->shieldDamage > 0 || projectileData->energyDamage > 0);
    TakeLook();
    TakeSide();
}

void Projectile::TakeLook() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer) {
        // The full colour has to be read before any fade changes it, since OnEnable restores the
        // look from this value.
        projectileFullAlpha = spriteRenderer->color;
        return;
    }
    if (auto* own = GetComponent<engine::ParticleSystem>()) {
        particles.emplace_back(own);
    } else {
        for (engine::Transform* child : transform().children())
            if (auto* ps = child->gameObject().GetComponent<engine::ParticleSystem>()) particles.emplace_back(ps);
    }
    PSRs = particles;
    if (!particles.empty()) {
        main = particles.front();
        projectileFullAlpha = main->startColor;
    }
}

// The first flag set wins, in the order player, faction 1, faction 2, pirate. With none set,
// thisShipTag keeps its value and no list of allies is chosen.
void Projectile::TakeSide() {
    const std::string* side = isPlayer     ? &Helper::player
                              : isFaction1 ? &Helper::faction1
                              : isFaction2 ? &Helper::faction2
                              : isPirate   ? &Helper::pirate
                                           : nullptr;
    if (!side) return;
    thisShipTag = *side;
    alliesStrings.member = weapons::AlliesListOf(*side);
}

void Projectile::Start() { projectileZeroAlpha = projectileFullAlpha.WithAlpha(0.0f); }

void Projectile::OnEnable() {
    // A copy that faded out last time comes back with zero alpha, so its colour is restored before
    // it flies again.
    SetLook(projectileFullAlpha);
    if (!projectileData) return;
    if (isChaff) StartRoutine(SlowDown());
    Invoke("DisableThis", projectileData->disableThisAfter);
}

// A shot that hits something ends before its lifetime does. Without the cancel, the pending call
// could fade the same copy early in its next flight.
void Projectile::OnDisable() { CancelInvoke("DisableThis"); }

void Projectile::SetLook(engine::Color color) {
    if (spriteRenderer) spriteRenderer->color = color;
    else if (main) main->startColor = color;
}

engine::Routine Projectile::SlowDown() {
    const float lifetime = projectileData->disableThisAfter;
    const float speed = static_cast<float>(projectileData->speed);
    for (float elapsed = 0.0f; elapsed < lifetime; elapsed += engine::Time::deltaTime()) {
        // Falls in a straight line: at speed 30 and lifetime 2, half a second in gives 30 - 30 *
        // 0.5 / 2 = 22.5. A lifetime of 0 never enters the loop, so there is no division by zero.
        chaffSpeed = speed + (0.0f - speed) * elapsed / lifetime;
        co_await engine::NextFrame{};
    }
}

// ---- end of life --------------------------------------------------------------------------------

void Projectile::DisableThis() { StartRoutine(FadeOut()); }

// The shot keeps flying and can still hit while it fades.
engine::Routine Projectile::FadeOut() {
    const float duration = spriteRenderer ? kSpriteFadeSeconds : kParticleFadeSeconds;
    for (float elapsed = 0.0f; elapsed < duration; elapsed += engine::Time::deltaTime()) {
        SetLook(engine::Color::Lerp(projectileFullAlpha, projectileZeroAlpha, elapsed / duration));
        co_await engine::NextFrame{};
    }
    // The loop ends without having drawn the last step, so the zero alpha is set outright.
    SetLook(projectileZeroAlpha);
    gameObject().SetActive(false);
}

// ---- flight and contacts -------------------------------------------------------------------------

void Projectile::FixedUpdate() {
    if (!projectileData || !rb) return;
    const float speed = isChaff ? chaffSpeed : static_cast<float>(projectileData->speed);
    const engine::Vector3 step = transform().right() * (speed * engine::Time::deltaTime());
    const engine::Vector3 at = transform().position();
    rb->MovePosition({at.x + step.x, at.y + step.y});
}

bool Projectile::Spares(const std::string& side) const { return side == thisShipTag || alliesStrings.Holds(side); }

void Projectile::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!projectileData) return;
    if (isAttackTurret) HitShip(other);
    else HitMissile(other);
}

void Projectile::HitShip(engine::Collider2D& other) {
    const bool onShield = other.CompareTag(kShieldTag);
    // A shield is a child object of its ship, so the controller is looked up on the parent; other
    // colliders must carry it themselves.
    engine::GameObject* shipObject = onShield ? other.gameObject().parentObject() : &other.gameObject();
    ShipController* ship = shipObject ? shipObject->GetComponent<ShipController>() : nullptr;
    if (!ship || Spares(ship->tag())) return;
    enemyShipController = ship;
    enemyShipStats = ship->shipStats;
    const engine::Vector3 position = transform().position();
    // Energy is drained only by a shot without hull damage, and only through a collider whose
    // local x scale is at least 1. With hullDamage 0, a scale of 0.5 goes to DamageArmor and a
    // scale of 1 to DamagePower.
    if (onShield) DamageShield(position);
    else if (projectileData->hullDamage > 0 || other.transform().localScale().x < 1.0f)
        DamageArmor(position, transform().rotation());
    else DamagePower(position);
}

void Projectile::HitMissile(engine::Collider2D& other) {
    const std::string& missileTag = other.tag();
    if (missileTag == thisShipTag + kMissileSuffix) return;
    // The member pointer picks the ally list of the shot's side at each contact, so a change of
    // alliance counts for shots already in flight.
    if (const EnemyAllyList* lists = EnemyAllyList::instance.get(); lists && alliesStrings.member)
        for (const std::string& ally : lists->*alliesStrings.member)
            if (missileTag == ally + kMissileSuffix) return;
    Missile* missile = other.gameObject().GetComponent<Missile>();
    if (!missile) return;
    enemyMissile = missile;
    DamageArmor(transform().position(), transform().rotation());
}

// Returns nullptr when the effect, the pool or a copy is lacking, and callers then deal the damage
// without it. They switch the copy on themselves once it is fully set up.
engine::GameObject* Projectile::TakeEffect(const engine::Handle<engine::GameObject>& effect, engine::Vector3 position) {
    ObjectPool* pool = ObjectPool::SharedInstance.get();
    if (!effect || !pool) return nullptr;
    engine::GameObject* copy = pool->GetPooledObject(effect->name());
    if (copy) copy->transform().SetPosition(position);
    return copy;
}

void Projectile::DamageShield(engine::Vector3 position) {
    ShipController& ship = *enemyShipController;
    // The zap effect also steps in when a shield effect is set but the pool yields no copy of it.
    if (engine::GameObject* effect = TakeEffect(projectileData->shieldParticle, position)) {
        const engine::Vector3 toShip = ship.transform().position() - position;
        effect->transform().SetRotation(engine::Quaternion::FaceDirection2D({toShip.x, toShip.y}));
        effect->transform().SetParent(&ship.transform(), true);
        effect->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        DrawAt(*effect, ship.orderInLayer + 1);
        effect->SetActive(true);
    } else if (engine::GameObject* zap = TakeEffect(projectileData->zapParticle, position)) {
        DrawAt(*zap, ship.orderInLayer + 1);
        zap->SetActive(true);
    }
    if (!enemyShipStats) return;
    enemyShipStats->ChangeShield(thisShipTag, -static_cast<float>(projectileData->shieldDamage));
    // A shield that still holds stops the shot; once it is down, the shot stays active and can go
    // on to the hull.
    if (enemyShipStats->shieldShip > 0.0f) gameObject().SetActive(false);
}

void Projectile::DamageArmor(engine::Vector3 position, engine::Quaternion rotation) {
    if (engine::GameObject* effect = TakeEffect(projectileData->hitExplosion, position)) {
        effect->transform().SetRotation(rotation);
        effect->SetActive(true);
    }
    if (isAttackTurret) {
        if (enemyShipStats) enemyShipStats->ChangeHull(thisShipTag, -projectileData->hullDamage);
    } else if (enemyMissile) {
        // With missileHull 3 and hullDamage 2, the first hit leaves 1 and the second leaves -1,
        // which intercepts the missile.
        enemyMissile->missileHull -= static_cast<float>(projectileData->hullDamage);
        if (enemyMissile->missileHull <= 0.0f) enemyMissile->Intercepted();
    }
    gameObject().SetActive(false);
}

void Projectile::DamagePower(engine::Vector3 position) {
    if (engine::GameObject* effect = TakeEffect(projectileData->hitExplosion, position)) effect->SetActive(true);
    if (enemyShipStats) enemyShipStats->ChangeEnergy(thisShipTag, -static_cast<float>(projectileData->energyDamage));
    gameObject().SetActive(false);
}

}  // namespace fleet
