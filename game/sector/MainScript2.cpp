#include "game/sector/MainScript2.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/DestroyedShip.h"
#include "game/combat/Explosion.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ShipController.h"
#include "game/sector/ShipSpawner.h"

namespace fleet {
namespace {

// Drawing orders above the ship's own: small explosions and the big one of a large ship at +1,
// the big one of a fighter stepping down from +3 through its particle renderers.
constexpr int kExplosionOrderOffset = 1;
constexpr int kFighterBigExplosionTopOffset = 3;

void Place(engine::GameObject& effect, engine::Vector3 position, float scale) {
    effect.transform().SetPosition(position);
    effect.transform().SetLocalScale({scale, scale, scale});
}

void SetOrders(engine::GameObject& effect, int firstOrder, int step) {
    auto* explosion = effect.GetComponent<Explosion>();
    if (!explosion) return;
    int order = firstOrder;
    for (auto& renderer : explosion->PSRS) {
        if (renderer) renderer->sortingOrder = order;
        order += step;
    }
}

}  // namespace

void MainScript2::TakeValueOffSide(ShipController& ship) {
    if (ship.isPlayerCarrier || ship.isPlayerFighter) ShipSpawner::playerStrenght -= ship.totalValue;
    else if (ship.isFaction1) ShipSpawner::faction1Strenght -= ship.totalValue;
    else if (ship.isFaction2) ShipSpawner::faction2Strenght -= ship.totalValue;
    else if (ship.isPirate) ShipSpawner::pirateStrenght -= ship.totalValue;
    ship.totalValue = 0.0f;
}

engine::GameObject* MainScript2::TakePooled(const std::string& name) {
    ObjectPool* pool = ObjectPool::SharedInstance.get();
    engine::GameObject* effect = pool ? pool->GetPooledObject(name) : nullptr;
    if (!effect) engine::Log::Error("MainScript2: the pool has no free \"" + name + "\" for " + gameObject().name());
    return effect;
}

engine::Routine MainScript2::DeathExplosion() {
    engine::Handle<ShipController> ship = GetComponent<ShipController>();
    if (!ship) {
        engine::Log::Error("MainScript2: no ShipController on " + gameObject().name());
        co_return;
    }
    const bool largeShip = ship->isPlayerCarrier || ship->isEnemyCarrier || ship->isEnemyFreighter;
    if (largeShip && boostsParent) boostsParent->SetActive(false);
    TakeValueOffSide(*ship);

    if (ship->IsFighter()) {
        if (ship->deathWithoutExplosion) {
            ship->deathWithoutExplosion = false;
            gameObject().SetActive(false);
            co_return;
        }
        co_await Explode(ship, engine::Random::Range(2, 4),
                         {kFighterSpread, kFighterSpread, 1.5f, 2.0f, 1.1f, 1.4f});
        if (!ship) co_return;
        BigFighterExplosion(*ship);
        ship->deathWithoutExplosion = false;
        gameObject().SetActive(false);
    } else if (largeShip || ship->isStation) {
        co_await Explode(ship, engine::Random::Range(3, 5), {kShipSpreadX, kShipSpreadY, 4.0f, 5.0f, 1.3f, 1.7f});
        if (!ship) co_return;
        const engine::Vector3 position = transform().position();
        const engine::Quaternion rotation = transform().rotation();
        gameObject().SetActive(false);
        LeaveWreck(*ship, position, rotation);
        BigShipExplosion(*ship, position);
    }
}

engine::Routine MainScript2::Explode(engine::Handle<ShipController> ship, int count, Burst burst) {
    for (int i = 0; i < count; ++i) {
        if (!ship) co_return;
        const float u = engine::Random::Range(-burst.spreadX, burst.spreadX);
        const float v = engine::Random::Range(-burst.spreadY, burst.spreadY);
        const float scale = engine::Random::Range(burst.minScale, burst.maxScale);
        if (engine::GameObject* effect = TakePooled(explosionName)) {
            Place(*effect, transform().position() + engine::Vector3{u, v, 0.0f}, scale);
            SetOrders(*effect, ship->orderInLayer + kExplosionOrderOffset, 0);
            effect->SetActive(true);
        }
        co_await engine::WaitForSeconds(engine::Random::Range(burst.minWait, burst.maxWait));
    }
}

void MainScript2::BigFighterExplosion(const ShipController& ship) {
    const float scale = engine::Random::Range(0.2f, 0.8f);
    engine::GameObject* effect = TakePooled(bigExplosionName);
    if (!effect) return;
    Place(*effect, transform().position(), scale);
    SetOrders(*effect, ship.orderInLayer + kFighterBigExplosionTopOffset, -1);
    effect->SetActive(true);
}

void MainScript2::LeaveWreck(const ShipController& ship, engine::Vector3 position, engine::Quaternion rotation) {
    if (!destroyedPrefab) {
        engine::Log::Error("MainScript2: " + gameObject().name() + " has no destroyedPrefab");
        return;
    }
    engine::GameObject* wreck = engine::Instantiate(*destroyedPrefab, position, rotation);
    wreck->SetActive(false);
    if (auto* destroyed = wreck->GetComponent<DestroyedShip>()) destroyed->orderInLayer = ship.orderInLayer + 1;
    else engine::Log::Error("MainScript2: the wreck of " + gameObject().name() + " has no DestroyedShip");
    wreck->SetActive(true);
}

void MainScript2::BigShipExplosion(const ShipController& ship, engine::Vector3 position) {
    const float scale = engine::Random::Range(1.7f, 2.0f);
    engine::GameObject* effect = TakePooled(bigExplosionName);
    if (!effect) return;
    Place(*effect, position, scale);
    SetOrders(*effect, ship.orderInLayer + kExplosionOrderOffset, 0);
    effect->SetActive(true);
}

engine::Routine MainScript2::ExitHyperJump() {
    engine::Log::Trace("MainScript2: ExitHyperJump on " + gameObject().name());
    co_return;
}

engine::Routine MainScript2::HyperJumpEnemy() {
    engine::Log::Trace("MainScript2: HyperJumpEnemy on " + gameObject().name());
    co_return;
}

engine::GameObject* MainScript2::GetClosestNode(const std::vector<engine::Handle<engine::GameObject>>& nodes,
                                                engine::Vector3 position) {
    constexpr float kUnderPositionSqr = 10.0f;
    engine::GameObject* closest = nullptr;
    float closestSqr = 0.0f;
    for (const auto& node : nodes) {
        if (!node) continue;
        const float sqr = (node->transform().position() - position).sqrMagnitude();
        if (sqr < kUnderPositionSqr || (closest && sqr >= closestSqr)) continue;
        closest = node.get();
        closestSqr = sqr;
    }
    return closest;
}

}  // namespace fleet
