#pragma once
// The objectives page: a panel for each side that gives the player work, each a chain of rows with
// a tick box. Check re-reads everything from the store and the sector counts, shows the rows a
// chain has reached, ticks what holds and pays each reward the first time, recording it in the
// store's bools so that it is never paid twice.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace fleet {

class MainObjectives : public engine::Component {
    ENGINE_COMPONENT(MainObjectives, engine::Component)
public:
    static constexpr int kMissionsForReward = 10;
    static constexpr int kFriendlyReputation = 25;
    static constexpr int kAlliedReputation = 50;
    static constexpr float kMissionsReward = 5000.0f;
    static constexpr float kRivalBeatenReward = 10000.0f;
    static constexpr float kPirateAttackReward = 5000.0f;
    static constexpr float kHelpDefeatingVXReward = 10000.0f;
    static constexpr float kDefeatPiratesReward = 10000.0f;

    // Completed by the attacked sector's name.
    ENGINE_FIELD(engine::LocalizedString, pirateAttackDesc);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, complete10MissionsF1);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, reachFriendlyReputationF1);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, reachAlliedReputationF1);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, defeatFaction2_Faction1);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, pirateAttack_Faction1);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, helpDefeatingVX_Faction1);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, defeatPirates_Faction1);
    ENGINE_FIELD(engine::Handle<engine::Text>, pirateAttackDescF1);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, complete10MissionsF2);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, reachFriendlyReputationF2);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, reachAlliedReputationF2);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, defeatFaction1_Faction2);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, pirateAttack_Faction2);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, helpDefeatingVX_Faction2);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, defeatPirates_Faction2);
    ENGINE_FIELD(engine::Handle<engine::Text>, pirateAttackDescF2);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, reachFriendlyReputationPirate);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, reachAlliedReputationPirate);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, defeatFaction1_Pirates);
    ENGINE_FIELD(engine::Handle<engine::Toggle>, defeatFaction2_Pirates);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, faction1Panel);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, faction2Panel);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, piratePanel);
    ENGINE_FIELD(engine::Handle<engine::Transform>, mapNodesParent);
    // Marks the objectives button: a reward was paid that the player has not looked at.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, redDotObjectivesButton);
    ENGINE_FIELD(engine::Handle<engine::Text>, missionCompleteCountF1);
    ENGINE_FIELD(engine::Handle<engine::Text>, missionCompleteCountF2);

    void Check(bool enableRedDot);

    void OnEnable() override;

private:
    struct FactionChain {
        const char* side;  // "F1" or "F2", as the store's keys end
        const engine::Handle<engine::GameObject>& panel;
        const engine::Handle<engine::Toggle>& complete10Missions;
        const engine::Handle<engine::Toggle>& reachFriendly;
        const engine::Handle<engine::Toggle>& reachAllied;
        const engine::Handle<engine::Toggle>& defeatRival;
        const engine::Handle<engine::Text>& missionCount;
        const char* reputationKey;
        const char* defeatRivalKey;
        bool rivalBeaten;
    };
    struct StoryChain {
        const engine::Handle<engine::Toggle>& pirateAttack;
        const engine::Handle<engine::Text>& pirateAttackText;
        const engine::Handle<engine::Toggle>& helpDefeatingVX;
        const engine::Handle<engine::Toggle>& defeatPirates;
        const char* side;  // "Faction1" or "Faction2", as the store's keys end
    };

    void HidePanels();
    void CheckFactionChain(const FactionChain& chain, bool enableRedDot);
    void CheckPirateChain(bool enableRedDot);
    void CheckPirateAttack(bool enableRedDot);
    void CheckVorrax(bool enableRedDot);
    StoryChain WinnersStory() const;
    std::string PirateAttackSectorName() const;
    void RewardOnce(const std::string& key, float money, bool enableRedDot);
};

}  // namespace fleet
