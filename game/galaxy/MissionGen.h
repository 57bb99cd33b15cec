#pragma once
// One offer card of a station's job board. On its first frame the card checks that its kind suits
// the board and the story (otherwise a card of another kind takes its place), rolls a difficulty
// from the fleet's strength, looks for a target sector that suits its kind, and prices the offer:
// the reward from the route's jump cost and the difficulty, a fee, and a deadline in jumps from the
// distance. Pressed, it fills the board's information panel.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/galaxy/Mission.h"
#include "game/state/LocalizedTexts.h"

namespace fleet {

class MapNodes;
class MissionsPrefabGen;

class MissionGen : public engine::Component {
    ENGINE_COMPONENT(MissionGen, engine::Component)
public:
    // Targets are drawn among the first this many map nodes, this many times at random.
    static constexpr int kTargetNodes = 65;
    static constexpr int kTargetTries = 15;
    // A place on the board whose cards gave way this often in a row stays empty.
    static constexpr int kMaxGiveWays = 8;
    // An intercept may target a faction's sector only while that faction holds this many.
    static constexpr int kMinSectorsToIntercept = 11;
    // Fleet strengths that open the normal and the hard offers.
    static constexpr float kNormalStrength = 10000.0f;
    static constexpr float kHardStrength = 20000.0f;
    // Squared distances up to which an escort is easy, then normal; beyond, hard.
    static constexpr std::int32_t kEasyEscortDistance = 280;
    static constexpr std::int32_t kNormalEscortDistance = 350;
    // The deadline: this many jumps, and one more per this much squared distance.
    static constexpr std::int32_t kBaseDeadline = 15;
    static constexpr std::int32_t kDistancePerExtraJump = 102;
    // Uniform draws, both ends included.
    static constexpr int kFarBaseMin = 500, kFarBaseMax = 699;
    static constexpr int kNearBaseMin = 450, kNearBaseMax = 599;
    static constexpr int kFeeMin = 30, kFeeMax = 69;
    // Shares of a give-way draw: an escort up to the first, the second kind up to the second.
    static constexpr float kEscortShare = 0.33f;
    static constexpr float kSecondKindShare = 0.66f;
    // The offer is priced this long after the card found its target.
    static constexpr float kPricingDelay = 0.2f;

    ENGINE_FIELD(Mission, mission, Mission::Intercept);
    ENGINE_FIELD(std::int32_t, reward, 0);
    ENGINE_FIELD(std::int32_t, missionFee, 0);
    ENGINE_FIELD(std::int32_t, reputation, 0);
    // Jumps left to complete it.
    ENGINE_FIELD(std::int32_t, completeBefor, 0);
    ENGINE_FIELD(std::int32_t, difficulty, 0);
    // The target sector's display name.
    ENGINE_FIELD(std::string, locationName);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, currentMapNode);
    ENGINE_FIELD(engine::Handle<MapNodes>, missionLocationMapNode);
    ENGINE_FIELD(engine::Handle<engine::Button>, missionLocationNodeButton);
    ENGINE_FIELD(std::string, currentSceneName);
    // Squared map distance from the current node to the target.
    ENGINE_FIELD(std::int32_t, distance, 3000);
    ENGINE_FIELD(std::string, missionType);
    // The target's owner.
    ENGINE_FIELD(std::string, locationFaction);
    // The board's side.
    ENGINE_FIELD(std::string, currentFaction);
    ENGINE_FIELD(engine::Handle<engine::Text>, rewardTxt);
    ENGINE_FIELD(engine::Asset<LocalizedTexts>, localizedTexts);
    ENGINE_FIELD(engine::LocalizedString, easy);
    ENGINE_FIELD(engine::LocalizedString, normal);
    ENGINE_FIELD(engine::LocalizedString, hard);
    ENGINE_FIELD(std::int32_t, maxMissionDistance, 400);
    ENGINE_FIELD(std::int32_t, maxDistanceEscort, 400);
    ENGINE_FIELD(std::int32_t, minDistanceEscort, 100);
    ENGINE_FIELD(engine::Handle<engine::Image>, image);

    // The board the card stands on, its parent's; taken when the card starts.
    engine::Handle<MissionsPrefabGen> missionsPrefabGen;
    // How many cards gave way before this one in its place.
    int giveWays = 0;

    // Bound to the card's button.
    void ShowMissionInfo();
    ENGINE_METHOD(ShowMissionInfo);

    // 1 for a weak fleet; 1 or 2 from kNormalStrength on; 1, 2 or 3 above kHardStrength.
    static std::int32_t DifficultyFor(float playerStrength);
    static std::int32_t EscortDifficulty(std::int32_t squaredDistance);
    static std::int32_t Deadline(std::int32_t squaredDistance);
    // Worked out in single precision and cut toward zero.
    static std::int32_t Reward(float jumpCost, int base, std::int32_t difficulty);
    // The price of the route from the current node to the target, as the map panel would ask it
    // of a fleet of the current size, worked out without touching the panel.
    float JumpCostToTarget() const;

    void Start() override;

private:
    bool GivesWayAtStart();
    bool IsOccupation() const;
    bool NoSideToIntercept() const;
    const engine::GameObject* AnotherKind(Mission middleKind) const;
    void GiveWay(const engine::GameObject* next);
    engine::GameObject* FindCurrentMapNode() const;

    bool LocationNameNDistane();
    bool TryTarget(int index);
    bool Suits(const MapNodes& target) const;
    bool DistanceSuits() const;
    bool OwnerSuits() const;
    bool HasStation(const MapNodes& target) const;
    bool IsReachable(const MapNodes& target) const;
    void TakeTarget();

    engine::Routine CalculateReward();
    int DrawBase() const;
    void FillInfoPanel(MissionsPrefabGen& board) const;
};

}  // namespace fleet
