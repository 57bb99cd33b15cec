#pragma once
// The jump extras, once per sector scene: the loss of a player ship (it outlives the ship's own
// object) and the steps that settle a sector when the fleet's last ship leaves it: the followers,
// the fleet's condition and the owner roll.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

namespace fleet {

class ShipController;
class ShipSelection;

class HyperJumpExtras : public engine::Component {
    ENGINE_COMPONENT(HyperJumpExtras, engine::Component)
public:
    // Followers come only from a faction whose reputation is below this, and pirates at or below
    // its negative while they always follow; the pirates follow only below the positive.
    static constexpr std::int32_t kFollowThreshold = -25;
    static constexpr std::int32_t kPirateFollowCeiling = 25;
    static constexpr float kMapDelay = 2.0f;

    static inline engine::Handle<HyperJumpExtras> instance;

    // The main camera, taken when the component starts.
    engine::Handle<engine::Camera> cam;

    // The loss of a player ship: roster, departure count, and the game over when ships 1 to 3 are gone.
    engine::Routine CheckIfShouldHyperJump(engine::Handle<ShipController> shipController,
                                           engine::Handle<ShipSelection> shipSelection);
    // Followers, the fleet's condition and the owner roll, as the last ship leaves.
    static void RelatedHyperJump(ShipController& shipController);
    // Appends the carrier to the followers with its condition.
    static void AddEnemiesToPrevSceneList(const ShipController& SC);
    // The side that wins the owner roll for a drawn r; empty when the owner stays.
    static std::string OwnerFromRoll(float r, float f1, float f2, bool faction1Present, bool faction2Present,
                                     bool piratePresent);
    // Draws the owner of the sector being left among the sides present, weighted by strength.
    static void RollOwner();

    void Awake() override;
    void Start() override;

private:
    static void PickFollowers(const ShipController& shipController);
    void GameOverTest(const ShipController& ship);
};

}  // namespace fleet
