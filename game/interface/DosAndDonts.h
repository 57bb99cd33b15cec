#pragma once
// The advice panel: up to three cards of things to do and one of a thing not to do, chosen once
// when it starts from the fleet's strength, the money and the number of ships.
#include <vector>

#include "engine/core/GameObject.h"

namespace fleet {

class DosAndDonts : public engine::Component {
    ENGINE_COMPONENT(DosAndDonts, engine::Component)
public:
    using Places = std::vector<engine::Handle<engine::Transform>>;

    // Below this fleet strength the player is told to take missions and build reputation.
    static constexpr float kWeakFleet = 10000.0f;
    // Above this money, with one ship, the player is told to build another.
    static constexpr float kMoneyForAShip = 10000.0f;
    // Below this fleet strength the player is warned off big ships.
    static constexpr float kSmallFleet = 12000.0f;

    ENGINE_FIELD(engine::Handle<engine::GameObject>, acceptNCompleteMissions);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, startBuildingReputation);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, buildANewShip);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, dontMessWithBigShips);
    ENGINE_FIELD(Places, dosPositions);
    ENGINE_FIELD(Places, dontsPositions);

    void Start() override;

private:
    // Makes the card under the place and at its position.
    void Place(const engine::Handle<engine::GameObject>& card, const Places& places, std::size_t index);
};

}  // namespace fleet
