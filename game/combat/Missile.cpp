/*
 * Runs one pooled missile from activation to deactivation. Awake copies the asset's values and
 * derives the limits the other methods read, and each OnEnable prepares a new flight. While
 * active, a routine keeps choosing closestTarget, FixedUpdate moves the body and turns it that
 * way, and trigger contacts lead to Spark or Explode. Explosion, interception and the final fade
 * all end by deactivating the object, and OnDisable then clears the timers so that the copy can
 * fly again.
 */
#include "game/combat/Missile.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/state/Helper.h"

namespace fleet {
namespace {

bool IsSideTag(const std::string& tag) {
    return tag == Helper::player || tag == Helper::faction1 || tag == Helper::faction2 || tag == Helper::pirate;
}

// A bite sparks 1 or 2 hull points.
constexpr int kMinBite = 1;
constexpr int kMaxBiteExcluded = 3;
constexpr float kMinExplosionGrowth = 0.1f;
constexpr float kExplosionGrowthScale = 10.0f;

}  // namespace

// Reads the asset rather than the fields cached by Awake, so it also works on a template whose
// Awake has not run. At speed 10 and a lifetime of 5 seconds the range is 50; a serpent with the
// default 3 explode-only seconds counts 2 and gets 20. Without data the range is 0.
float Missile::CalculateRange() {
    if (!missileData) {
        range = 0.0f;
        return range;
    }
    float lifetime = missileData->disableThisAfter;
    if (missileData->isSerpent) lifetime -= timeBeforeSerpentSetToExplode;
    range = missileData->speed * lifetime;
    return range;
}

// ---- waking, enabling, disabling --------------------------------------------------------------

void Missile::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
    spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
    if (missileData) {
        rotateSpeed = missileData->rotateSpeed;
        speed = missileData->speed;
        isSerpent = missileData->isSerpent;
        frequency = missileData->frequency;
        amplitude = missileData->amplitude;
    }
    trailParticle = GetComponentInChildren<engine::ParticleSystem>(true);
    if (isSerpent) {
        minSpeed = speed - kSerpentSpeedSpread;
        maxSpeed = speed + kSerpentSpeedSpread;
        minRotateSpeed = rotateSpeed - kSerpentTurnSpread;
        maxRotateSpeed = rotateSpeed + kSerpentTurnSpread;
        trailPSR = trailParticle;
    }
    // The full colours are captured once, because a fade leaves the sprite and trail transparent
    // and OnEnable needs the originals to restore them.
    if (spriteRenderer) projectileFullAlpha = spriteRenderer->color;
    if (trailParticle) particleFullAlpha = trailParticle->startColor;
    projectileZeroAlpha = projectileFullAlpha.WithAlpha(0.0f);
    particleZeroAlpha = particleFullAlpha.WithAlpha(0.0f);
    CalculateRange();
    rangeSqr = range * range;
    TakeAllies();
}

void Missile::TakeAllies() {
    const ShipController* ship = shipController.get();
    if (!ship) return;
    if (ship->isPlayer) alliesStrings.member = &EnemyAllyList::playerAllies;
    else if (ship->isFaction1) alliesStrings.member = &EnemyAllyList::faction1Allies;
    else if (ship->isFaction2) alliesStrings.member = &EnemyAllyList::faction2Allies;
    else if (ship->isPirate) alliesStrings.member = &EnemyAllyList::pirateAllies;
}

// A reused copy still carries the colours, hit points and interception flag of its last flight, so
// all of them are set again at every activation.
void Missile::OnEnable() {
    StartRoutine(TrackClosestTarget());
    SetLook(projectileFullAlpha, particleFullAlpha);
    isIntercepted = false;
    if (!missileData) return;
    missileHull = missileData->hullMissile;
    Invoke("DisableThis", missileData->disableThisAfter);
    if (isSerpent) {
        StartRoutine(RandomizeValues());
        Invoke("DontSparkAnymore", missileData->disableThisAfter - timeBeforeSerpentSetToExplode);
    }
}

// A flight can end before its timers fire, and a timer left pending would cut short the copy's
// next flight. Only serpents schedule DontSparkAnymore, so only they need shouldExplode cleared.
void Missile::OnDisable() {
    if (isSerpent) {
        shouldExplode = false;
        CancelInvoke("DontSparkAnymore");
    }
    CancelInvoke("DisableThis");
}

void Missile::SetLook(engine::Color sprite, engine::Color trail) {
    if (spriteRenderer) spriteRenderer->color = sprite;
    if (trailParticle) trailParticle->startColor = trail;
}

void Missile::DontSparkAnymore() { shouldExplode = true; }

// ---- targets ---------------------------------------------------------------------------------------

engine::Routine Missile::TrackClosestTarget() {
    co_await engine::WaitForSeconds(kFirstRetargetSeconds);
    while (true) {
        Retarget();
        co_await engine::WaitForSeconds(kRetargetSeconds);
    }
}

void Missile::Retarget() {
    const ShipController* ship = shipController.get();
    if (!ship) return;
    // The distance here is the one kept by the launching ship, whereas the list search below
    // measures from the missile itself. Both sides are squared, which avoids a root.
    if (ship->preferredEnemy && rangeSqr > ship->distanceFromPreferredSqr) {
        closestTarget = ship->preferredEnemy;
        return;
    }
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) return;
    const EnemyAllyList::Ships* targets = ship->isPlayer     ? &lists->playerAllTargetsTmpSC
                                          : ship->isFaction1 ? &lists->faction1AllTargetsSC
                                          : ship->isFaction2 ? &lists->faction2AllTargetsSC
                                          : ship->isPirate   ? &lists->pirateAllTargetsSC
                                                             : nullptr;
    // An empty result clears the target, and the missile then flies without turning until a later
    // search finds one.
    if (targets) closestTarget = FindClosestEnemy(*targets);
}

engine::GameObject* Missile::FindClosestEnemy(const std::vector<engine::Handle<ShipController>>& ships) const {
    const engine::Vector3 here = transform().position();
    engine::GameObject* closest = nullptr;
    // Starting at the squared range lets one strict comparison serve as both range limit and
    // search for the nearest. With range 20 it starts at 400, a ship at distance 15 lowers it to
    // 225, and a second ship at 15 does not replace the first.
    float best = rangeSqr;
    for (const auto& ship : ships) {
        if (!ship) continue;
        const float distanceSqr = (ship->transform().position() - here).sqrMagnitude();
        if (distanceSqr < best) {
            best = distanceSqr;
            closest = &ship->gameObject();
        }
    }
    return closest;
}

engine::Routine Missile::RandomizeValues() {
    while (true) {
        co_await engine::WaitForSeconds(kRedrawSeconds);
        // Drawn from the fixed bounds, not from the last value, so the speed cannot drift: a base
        // speed of 10 stays between 8 and 12.
        speed = engine::Random::Range(minSpeed, maxSpeed);
        rotateSpeed = engine::Random::Range(minRotateSpeed, maxRotateSpeed);
    }
}

// ---- flight ----------------------------------------------------------------------------------------

void Missile::FixedUpdate() {
    if (!rb) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 right = transform().right();
    engine::Vector2 direction{right.x, right.y};
    engine::Vector2 base;
    // The wobble shifts only the world x part, and normalizing keeps the speed unchanged. Facing
    // straight up with an offset of 1 gives (1, 1), which becomes about (0.71, 0.71).
    if (isSerpent) {
        // One clock for every missile: serpents in flight wobble in step.
        direction = engine::Vector2{right.x + std::sin(engine::Time::time() * frequency) * amplitude, right.y}.normalized();
        base = rb->position();
    } else {
        const engine::Vector3 at = transform().position();
        base = {at.x, at.y};
    }
    rb->MovePosition(base + direction * (speed * dt));
    if (!closestTarget || disableHoming) return;
    const engine::Vector3 aim = weapons::AimPointOf(*closestTarget)->transform().position() - transform().position();
    // The angle is measured from the x axis, which is also the flight direction at zero rotation,
    // so no offset is needed: an aim point straight above gives 90 degrees.
    const engine::Quaternion toTarget = engine::Quaternion::FromZ(std::atan2(aim.y, aim.x) * radToDeg);
    // The factor is a fraction of the remaining angle, so the turn eases off: with a step of 0.02
    // and rotateSpeed 5 it is 0.1, and a gap of 90 degrees shrinks by 9, then by 8.1.
    rb->MoveRotation(engine::Quaternion::Slerp(transform().rotation(), toTarget, dt * rotateSpeed));
}

// ---- contacts --------------------------------------------------------------------------------------

std::string Missile::LauncherTag() const { return shipController ? shipController->tag() : std::string(); }

void Missile::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsSideTag(other.tag())) return;
    ShipController* ship = other.gameObject().GetComponent<ShipController>();
    if (!ship) return;
    if (ship->tag() == LauncherTag() || alliesStrings.Holds(ship->tag())) return;
    enemyShipController = ship;
    enemyShipStats = ship->shipStats;
    // With 5 hit points a bite of 2 leaves 3, which is no longer above the floor, so the next
    // contact explodes.
    if (isSerpent && missileHull > kBiteHullFloor && !shouldExplode) {
        if (spriteRenderer) spriteRenderer->sortingOrder = ship->orderInLayer - 1;
        if (trailPSR) trailPSR->sortingOrder = ship->orderInLayer - 1;
        Spark(transform().position(), transform().rotation());
    } else {
        Explode(transform().position());
    }
}

// A bite costs the serpent as many hit points as it takes from the ship, whether or not a spark
// effect was available.
void Missile::Spark(engine::Vector3 position, engine::Quaternion rotation) {
    ObjectPool* pool = ObjectPool::SharedInstance.get();
    if (missileData->sparkParticle && pool)
        if (engine::GameObject* spark = pool->GetPooledObject(missileData->sparkParticle->name())) {
            spark->transform().SetPosition(position);
            spark->transform().SetRotation(rotation);
            spark->SetActive(true);
        }
    const int bite = engine::Random::Range(kMinBite, kMaxBiteExcluded);
    if (enemyShipStats) enemyShipStats->ChangeHull(LauncherTag(), -bite);
    missileHull -= static_cast<float>(bite);
}

void Missile::Explode(engine::Vector3 position) {
    ObjectPool* pool = ObjectPool::SharedInstance.get();
    if (missileData->hitParticle && pool)
        if (engine::GameObject* effect = pool->GetPooledObject(missileData->hitParticle->name())) {
            effect->transform().SetPosition(position);
            for (engine::ParticleSystem* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
                ps->sortingLayerName = enemyShipController->sortingLayer;
                ps->sortingOrder = enemyShipController->orderInLayer + 2;
            }
            const float growth = engine::Random::Range(kMinExplosionGrowth, transform().localScale().x / kExplosionGrowthScale);
            // Grown once awake, so that the effect keeps its own size as the one it returns to.
            effect->SetActive(true);
            const engine::Vector3 scale = effect->transform().localScale();
            effect->transform().SetLocalScale({scale.x + growth, scale.y + growth, 1.0f});
        }
    if (enemyShipStats) enemyShipStats->ChangeHull(LauncherTag(), -missileData->hullDamage);
    gameObject().SetActive(false);
}

void Missile::Intercepted() {
    // The flag stops a second hit in the same flight from playing the effect again; OnEnable
    // clears it for the next launch.
    if (isIntercepted) return;
    ObjectPool* pool = ObjectPool::SharedInstance.get();
    if (missileData && missileData->hitParticle && pool)
        if (engine::GameObject* effect = pool->GetPooledObject(missileData->hitParticle->name())) {
            effect->transform().SetPosition(transform().position());
            effect->SetActive(true);
        }
    gameObject().SetActive(false);
    isIntercepted = true;
}

// ---- end of life -----------------------------------------------------------------------------------

void Missile::DisableThis() { StartRoutine(FadeOut()); }

// The missile keeps flying and can still bite, explode or be shot down while it fades.
engine::Routine Missile::FadeOut() {
    const engine::Color trailStart = trailParticle ? trailParticle->startColor : particleFullAlpha;
    // The fade starts when the lifetime ends, so a 3 second missile stays active for about 4, and
    // CalculateRange leaves that last second out.
    for (float elapsed = 0.0f; elapsed < kFadeSeconds; elapsed += engine::Time::deltaTime()) {
        SetLook(engine::Color::Lerp(projectileFullAlpha, projectileZeroAlpha, elapsed / kFadeSeconds),
                engine::Color::Lerp(trailStart, particleZeroAlpha, elapsed / kFadeSeconds));
        co_await engine::NextFrame{};
    }
    SetLook(projectileZeroAlpha, particleZeroAlpha);
    gameObject().SetActive(false);
}

}  // namespace fleet
