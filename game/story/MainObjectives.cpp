/*
 * Works out from the saved store and the map's sector counts how far each line of objectives has
 * come, then shows, ticks and pays accordingly. Check is the entry: it hides the panels of beaten
 * sides, then runs the two faction chains, the pirate chain and the two story steps, whose rows
 * belong to the winning faction. No progress is kept in the object itself; the store's strings,
 * ints and bools are the shared state, so a check can be repeated. Every payment goes through
 * RewardOnce, whose entry in the bools prevents a second one.
 */
#include "game/story/MainObjectives.h"

#include "engine/core/Log.h"
#include "game/galaxy/MapNodes.h"
#include "game/state/GameResources.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"

namespace fleet {

namespace {

const std::string kVXDefeatedObjectiveKey = "VXDefeated";
const std::string kWinningFactionObjectiveKey = "WinningFaction";

bool StoreHoldsString(const std::string& key) { return Saves::allSaves.strings.contains(key); }

// A key that is not stored reads as 0, and find, unlike operator[], does not add it to the store
// by reading.
int StoredInt(const std::string& key) {
    auto it = Saves::allSaves.ints.find(key);
    return it == Saves::allSaves.ints.end() ? 0 : it->second;
}

// A faction is beaten when it holds no sector, or once the hostile force has taken its side.
bool FactionBeaten(const std::string& faction, int sectors) {
    // The second case holds even while the faction still has sectors: with 3 left it counts as
    // beaten once it is the stored losing faction and the cinematic key is there.
    return sectors == 0 ||
           (Saves::GetString(kLosingFactionKey) == faction && StoreHoldsString(kVXCinematicOverKey));
}

bool PanelOn(const engine::Handle<engine::GameObject>& panel) { return panel && panel->activeSelf(); }

// The row is the toggle's parent object, so whatever else sits under it appears along with the
// box.
void ShowRow(const engine::Handle<engine::Toggle>& row) {
    if (!row) return;
    if (engine::Transform* parent = row->transform().parent()) parent->gameObject().SetActive(true);
}

void Tick(const engine::Handle<engine::Toggle>& box) {
    if (box) box->SetIsOnWithoutNotify(true);
}

}  // namespace

// The player is looking at the objectives now: the mark on the button has served.
void MainObjectives::OnEnable() {
    if (redDotObjectivesButton) redDotObjectivesButton->SetActive(false);
    Check(false);
}

void MainObjectives::Check(bool enableRedDot) {
    engine::Log::Trace(std::string("MainObjectives: Check with the red dot ") + (enableRedDot ? "on" : "off"));
    // Must come before the chains: they skip a panel that is off, so a faction found beaten here
    // earns nothing more from its own chain.
    HidePanels();
    const bool faction1Beaten = FactionBeaten(Helper::faction1, MapNodes::faction1TotalSectors);
    const bool faction2Beaten = FactionBeaten(Helper::faction2, MapNodes::faction2TotalSectors);
    // Filled by position, in the order of FactionChain's fields. The rival's state goes in last:
    // the first faction's chain asks whether the second is beaten, and the other way round.
    CheckFactionChain({"F1", faction1Panel, complete10MissionsF1, reachFriendlyReputationF1, reachAlliedReputationF1,
                       defeatFaction2_Faction1, missionCompleteCountF1, "ReputationFaction1",
                       "DefeatFaction2_Faction1", faction2Beaten},
                      enableRedDot);
    CheckFactionChain({"F2", faction2Panel, complete10MissionsF2, reachFriendlyReputationF2, reachAlliedReputationF2,
                       defeatFaction1_Faction2, missionCompleteCountF2, "ReputationFaction2",
                       "DefeatFaction1_Faction2", faction1Beaten},
                      enableRedDot);
    CheckPirateChain(enableRedDot);
    CheckPirateAttack(enableRedDot);
    CheckVorrax(enableRedDot);
}

void MainObjectives::HidePanels() {
    if (faction1Panel && FactionBeaten(Helper::faction1, MapNodes::faction1TotalSectors)) {
        engine::Log::Trace("F1 panel :" + std::to_string(MapNodes::faction1TotalSectors));
        faction1Panel->SetActive(false);
    }
    if (faction2Panel && FactionBeaten(Helper::faction2, MapNodes::faction2TotalSectors)) {
        engine::Log::Trace("F2 panel");
        faction2Panel->SetActive(false);
    }
    if (piratePanel && MapNodes::piratesTotalSectors == 0) {
        engine::Log::Trace("Pirate panel");
        piratePanel->SetActive(false);
    }
}

// The chains look at their own panel, not the page: rewards earned while the page is closed are
// paid at once, with the red dot to say so.
void MainObjectives::CheckFactionChain(const FactionChain& chain, bool enableRedDot) {
    const std::string missionsKey = std::string("MissionsCompleted") + chain.side;
    const auto& ints = Saves::allSaves.ints;
    const bool counted = ints.contains(missionsKey);
    // Below the threshold, or with the panel off, only the counter is refreshed and the chain
    // ends. With 7 missions the text reads 7 and nothing is ticked; with 10 and an active panel
    // the chain goes on.
    if (!counted || ints.at(missionsKey) < kMissionsForReward || !PanelOn(chain.panel)) {
        if (counted && chain.missionCount) chain.missionCount->text = std::to_string(ints.at(missionsKey));
        return;
    }
    Tick(chain.complete10Missions);
    // The number in the key is only part of a stored name; the threshold is kMissionsForReward. A
    // changed key would not be found in existing saves, and the reward would be paid again.
    RewardOnce(std::string("Complete20Missions") + chain.side, kMissionsReward, enableRedDot);
    ShowRow(chain.reachFriendly);
    const int reputation = StoredInt(chain.reputationKey);
    if (reputation < kFriendlyReputation) return;
    Tick(chain.reachFriendly);
    RewardOnce(std::string("ReachFriendlyReputation") + chain.side, 0.0f, enableRedDot);
    ShowRow(chain.reachAllied);
    // Falling short here does not end the chain: at a reputation of 30 the friendly row is ticked,
    // the allied row stands open, and the reward for a beaten rival can already be paid.
    if (reputation >= kAlliedReputation) {
        Tick(chain.reachAllied);
        RewardOnce(std::string("ReachAlliedReputation") + chain.side, 0.0f, enableRedDot);
    }
    ShowRow(chain.defeatRival);
    if (chain.rivalBeaten) {
        Tick(chain.defeatRival);
        RewardOnce(chain.defeatRivalKey, kRivalBeatenReward, enableRedDot);
    }
}

void MainObjectives::CheckPirateChain(bool enableRedDot) {
    if (!PanelOn(piratePanel)) return;
    ShowRow(reachFriendlyReputationPirate);
    const int reputation = StoredInt("ReputationPirate");
    if (reputation < kFriendlyReputation) return;
    Tick(reachFriendlyReputationPirate);
    RewardOnce("ReachFriendlyReputationPirate", 0.0f, enableRedDot);
    ShowRow(reachAlliedReputationPirate);
    if (reputation >= kAlliedReputation) {
        Tick(reachAlliedReputationPirate);
        RewardOnce("ReachAlliedReputationPirate", 0.0f, enableRedDot);
    }
    ShowRow(defeatFaction1_Pirates);
    // Both factions are goals for the pirates, each with its own key, so beating the two pays
    // kRivalBeatenReward twice, 20000 in all.
    if (FactionBeaten(Helper::faction1, MapNodes::faction1TotalSectors)) {
        Tick(defeatFaction1_Pirates);
        RewardOnce("DefeatFaction1_Pirates", kRivalBeatenReward, enableRedDot);
    }
    ShowRow(defeatFaction2_Pirates);
    if (FactionBeaten(Helper::faction2, MapNodes::faction2TotalSectors)) {
        Tick(defeatFaction2_Pirates);
        RewardOnce("DefeatFaction2_Pirates", kRivalBeatenReward, enableRedDot);
    }
}

void MainObjectives::CheckPirateAttack(bool enableRedDot) {
    const std::string sector = PirateAttackSectorName();
    if (!StoreHoldsString(kWinningFactionObjectiveKey)) return;
    const StoryChain story = WinnersStory();
    ShowRow(story.pirateAttack);
    if (story.pirateAttackText) story.pirateAttackText->text = pirateAttackDesc.GetLocalizedString() + " " + sector;
    // The attack is open while its sector is stored. The row is ticked once that key is gone and
    // the winning faction's key remains.
    if (StoreHoldsString(kPirateAttackSectorKey)) return;
    Tick(story.pirateAttack);
    RewardOnce(std::string("PirateAttack_") + story.side, kPirateAttackReward, enableRedDot);
}

void MainObjectives::CheckVorrax(bool enableRedDot) {
    if (!StoreHoldsString(kVXCinematicOverKey)) return;
    const StoryChain story = WinnersStory();
    ShowRow(story.helpDefeatingVX);
    if (!StoreHoldsString(kVXDefeatedObjectiveKey)) return;
    Tick(story.helpDefeatingVX);
    RewardOnce(std::string("HelpDefeatingVX_") + story.side, kHelpDefeatingVXReward, enableRedDot);
    ShowRow(story.defeatPirates);
    // Reached only with the VXDefeated key in the store, so pirates who lost their last sector
    // earlier are credited at that point and not before.
    if (MapNodes::piratesTotalSectors != 0) return;
    Tick(story.defeatPirates);
    RewardOnce(std::string("DefeatPirates_") + story.side, kDefeatPiratesReward, enableRedDot);
}

MainObjectives::StoryChain MainObjectives::WinnersStory() const {
    // Any stored winner other than the first faction selects the second one's rows. The result
    // holds references to this object's handles, so it must not outlive the object.
    if (Saves::GetString(kWinningFactionObjectiveKey) == Helper::faction1)
        return {pirateAttack_Faction1, pirateAttackDescF1, helpDefeatingVX_Faction1, defeatPirates_Faction1, "Faction1"};
    return {pirateAttack_Faction2, pirateAttackDescF2, helpDefeatingVX_Faction2, defeatPirates_Faction2, "Faction2"};
}

std::string MainObjectives::PirateAttackSectorName() const {
    if (!StoreHoldsString(kPirateAttackSectorKey) || !mapNodesParent) return {};
    const std::string attacked = Saves::GetString(kPirateAttackSectorKey);
    // The store holds the object's name, while the player is shown the node's sectorName. The
    // search turns one into the other and gives an empty string when no child matches.
    for (engine::Transform* child : mapNodesParent->children())
        if (child->gameObject().name() == attacked)
            if (const auto* node = child->GetComponent<MapNodes>()) return node->sectorName;
    return {};
}

void MainObjectives::RewardOnce(const std::string& key, float money, bool enableRedDot) {
    auto& bools = Saves::allSaves.bools;
    if (bools.contains(key)) return;
    // Recorded only once paid, so that a reward that could not be paid is paid at a later check.
    if (money != 0.0f) {
        if (!GameResources::instance) {
            engine::Log::Error("MainObjectives: no GameResources to pay the reward of " + key);
            return;
        }
        GameResources::instance->ChangeMoney(money);
    }
    bools[key] = true;
    if (enableRedDot && redDotObjectivesButton) redDotObjectivesButton->SetActive(true);
}

}  // namespace fleet
