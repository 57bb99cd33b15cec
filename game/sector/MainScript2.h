#pragma once
// The per-ship companion of the ship record on every ship, fighter and station: its destruction
// sequence and its arrival glide.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace fleet {

class ShipController;

class MainScript2 : public engine::Component {
    ENGINE_COMPONENT(MainScript2, engine::Component)
public:
    // The engine flames, switched off when the ship dies.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, boostsParent);
    // Pooled templates of the ship's small and big explosions.
    ENGINE_FIELD(std::string, explosionName);
    ENGINE_FIELD(std::string, bigExplosionName);
    // The wreck the ship leaves.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, destroyedPrefab);

    // The destruction sequence, started by the ship record's Killed: takes the ship's value off
    // its side, sets off its explosions, leaves its wreck and deactivates the ship.
    engine::Routine DeathExplosion();
    // A player carrier's glide into its formation slot when it arrives in a sector.
    engine::Routine ExitHyperJump();
    // An AI ship's escape jump toward its `target`.
    engine::Routine HyperJumpEnemy();
    // The node nearest `position` among those not under it; nothing for an empty list.
    static engine::GameObject* GetClosestNode(const std::vector<engine::Handle<engine::GameObject>>& nodes,
                                              engine::Vector3 position);

private:
    static constexpr float kFighterSpread = 0.5f;
    static constexpr float kShipSpreadX = 2.0f;
    static constexpr float kShipSpreadY = 1.5f;

    struct Burst {
        float spreadX, spreadY;
        float minScale, maxScale;
        float minWait, maxWait;
    };

    static void TakeValueOffSide(ShipController& ship);
    engine::GameObject* TakePooled(const std::string& name);
    engine::Routine Explode(engine::Handle<ShipController> ship, int count, Burst burst);
    void BigFighterExplosion(const ShipController& ship);
    void LeaveWreck(const ShipController& ship, engine::Vector3 position, engine::Quaternion rotation);
    void BigShipExplosion(const ShipController& ship, engine::Vector3 position);
};

}  // namespace fleet
