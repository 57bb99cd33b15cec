/*
 * Starts whatever missions the current sector holds and reports how they end. On start it
 * announces expired missions, then either stages the story's pirate attack or hands each accepted
 * mission to the component that runs it, never both. ShipSpawner::missionInThisScene is the shared
 * switch: set while a local mission or the attack holds the sector, and cleared by every result
 * that is shown. Ordinary results also share a flag that lets only the first one through, while
 * the story's result passes it by. Researched sensor range and link distance are read from the
 * save along the way.
 */
#include "game/galaxy/CheckForMissions.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/PointGraph.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/galaxy/MapNodes.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/MainScript2.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Helper.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"

namespace fleet {

static engine::ResetHook resetCheckForMissionsStatics([] { CheckForMissions::instance.reset(); });

namespace {

const std::string kPirateAttackKey = "PirateAttackSector";
const std::string kWinningFactionKey = "WinningFaction";
const std::string kCompletedKey = "MissionsCompleted";

// The key's presence alone counts; the value stored under it is not looked at.
bool Researched(const char* key) { return Saves::allSaves.bools.count(key) != 0; }

// Adds one to a counter of the ints, which starts at 1.
void CountUp(const std::string& key) { ++Saves::allSaves.ints[key]; }

// Null for a giver outside these three, so the caller must test the result before counting.
const char* GiverCounter(const std::string& giver) {
    if (giver == Helper::faction1) return "MissionsCompletedF1";
    if (giver == Helper::faction2) return "MissionsCompletedF2";
    if (giver == Helper::pirate) return "MissionsCompletedPirate";
    return nullptr;
}

}  // namespace

void CheckForMissions::Awake() {
    instance = this;
    sensorRange = ResearchedSensorRange();
    pageManager = engine::FindObjectOfType<PageManager>(true);
}

void CheckForMissions::Start() {
    // AllMissionInfos fills this list in its Awake, so it is complete by the time any Start runs.
    if (AllMissionInfos* infos = AllMissionInfos::instance.get(); infos && !infos->expiredMissions.empty())
        StartRoutine(AnnounceExpiries(infos->expiredMissions));
    if (IsStoryAttackSector()) StageStoryAttack();
    else DispatchSectorMissions();
    // Outside the branch above, so a running escort keeps its objective on screen during the story
    // attack too.
    if (Saves::allSaves.bools.contains(Escort::kEscortOnKey) && escortMissionObjective) escortMissionObjective->SetActive(true);
    StartRoutine(CheckStoryMissionCompletion());
    WakeResearchPage();
    ApplyLinkDistance();
}

// The best tier is tested first: a save holding the keys for both 2 and 3 gets the range of 3.
// Testing upwards would stop at the lower one.
std::int32_t CheckForMissions::ResearchedSensorRange() {
    if (Researched("SensorRange3Unlocked")) return kSensorRange3;
    if (Researched("SensorRange2Unlocked")) return kSensorRange2;
    return kBaseSensorRange;
}

// Tested from the top tier down, for the same reason as the sensor range.
float CheckForMissions::ResearchedLinkDistance() {
    if (Researched("HyperDrive4Unlocked")) return kHyperDrive4LinkDistance;
    if (Researched("HyperDrive3Unlocked")) return kHyperDrive3LinkDistance;
    if (Researched("HyperDrive2Unlocked")) return kHyperDrive2LinkDistance;
    return kBaseLinkDistance;
}

// ---- missions that ran out ----------------------------------------------------------------------

// The records are gone from the save already; an expired escort's freighter leaves.
engine::Routine CheckForMissions::AnnounceExpiries(std::vector<MissionInfos> expired) {
    // The list was taken by value because the routine lives on after Start returns. The first
    // notice comes after the delay, and each later one replaces its text an interval afterwards.
    co_await engine::WaitForSeconds(kExpiryDelay);
    for (const MissionInfos& mission : expired) {
        const std::string kind = mission.missionType.value_or("");
        // Done before the text is looked at, so an escort ends even when there is nowhere to show
        // the notice.
        if (kind == Helper::escortMission) EndExpiredEscort();
        if (expiredText) {
            expiredText->text = KindName(kind).GetLocalizedString() + " " + missionExpiredLocalized.GetLocalizedString();
            if (engine::Transform* holder = expiredText->transform().parent()) holder->gameObject().SetActive(true);
        } else {
            engine::Log::Error("CheckForMissions: expiredText is null");
        }
        co_await engine::WaitForSeconds(kExpiryInterval);
    }
}

void CheckForMissions::EndExpiredEscort() {
    // The two steps are independent: with the freighter already gone, the escort mission is still
    // closed below.
    if (ShipController* freighter = BuyShipButton::ship4SC.get(); freighter && freighter->mainScript2)
        freighter->mainScript2->JumpToClosestSector();
    if (escort) escort->CompletedOrFailed();
    else engine::Log::Error("CheckForMissions: no escort mission to end");
}

const engine::LocalizedString& CheckForMissions::KindName(const std::string& kind) const {
    if (kind == Helper::pirateHuntMission) return pirateHuntLocalized;
    if (kind == Helper::defendStationMission) return defendLocalized;
    if (kind == Helper::interceptMission) return interceptLocalized;
    // Also the answer for an unknown or empty kind, so a caller always gets a text to show.
    return escortLocalized;
}

// ---- the story's pirate attack ------------------------------------------------------------------

bool CheckForMissions::IsStoryAttackSector() const {
    return Saves::allSaves.strings.contains(kPirateAttackKey) &&
           Saves::GetString(kPirateAttackKey) == FirstMonoScript::activeSceneName;
}

// No accepted mission starts here while the attack is on, not even an escort's arrival.
void CheckForMissions::StageStoryAttack() {
    // Set ahead of the check for the faction lists, so it holds even when the attack cannot be
    // staged.
    ShipSpawner::missionInThisScene = true;
    if (pirateAttackStoryObjective) pirateAttackStoryObjective->SetActive(true);
    EnemyAllyList* lists = EnemyAllyList::instance.get();
    if (!lists) {
        engine::Log::Error("CheckForMissions: no faction lists for the pirate attack");
        return;
    }
    // The winning faction fights beside the player here. Any winner other than faction1 is marked
    // present as faction2.
    const std::string winner = Saves::GetString(kWinningFactionKey);
    lists->MakeHostile(Helper::pirate);
    lists->MakeAlly(winner);
    if (winner == Helper::faction1) lists->isFaction1Present = true;
    else lists->isFaction2Present = true;
    lists->isPiratePresent = true;
    StartRoutine(PirateAttack());
}

// One gathering point for the whole attack; the first pirate always comes. A spawn run never
// places more ships than the spawner's cap, and a pirate worth nothing ends the run.
engine::Routine CheckForMissions::PirateAttack() {
    co_await engine::WaitForSeconds(kAttackDelay);
    if (!shipSpawner || shipSpawner->spawnPositions.empty() || piratePrefabs.empty()) {
        engine::Log::Error("CheckForMissions: no spawner, spawn positions or pirates for the pirate attack");
        co_return;
    }
    // Nothing below waits, so this reference is used up before other code can change the spawner's
    // list, and the whole attack appears in one go.
    const auto& positions = shipSpawner->spawnPositions;
    const auto draw = [&positions] {
        // The upper end of an integer Range is excluded, so the size as bound still yields a valid
        // index.
        return static_cast<float>(positions[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(positions.size())))]);
    };
    // The list holds single coordinates, and x and y are drawn separately. Positions -50 and 80
    // can therefore give (-50, -50), (-50, 80), (80, -50) or (80, 80).
    const float x = draw();
    const float y = draw();
    float value = SpawnPirate({x, y});
    const float threshold = kAttackStrengthShare * ShipSpawner::playerStrenght;
    // The first pirate is already counted, so the cap covers it too. With a threshold of 250 and
    // pirates worth 100 each, the value goes 100, 200, 300 and the attack stops at three. A
    // threshold of 0 leaves the first pirate alone.
    for (int spawned = 1; value < threshold && spawned < ShipSpawner::kMaxShipsPerRun; ++spawned) {
        const float added = SpawnPirate({x, y});
        if (added <= 0.0f) {
            engine::Log::Error("CheckForMissions: a pirate of the attack adds no value; the attack stops growing");
            co_return;
        }
        value += added;
    }
}

// Returns the value the new pirate adds to the attack. Zero means an empty prefab slot, a prefab
// without a ShipController or a ship worth nothing; PirateAttack tolerates that for the first
// pirate and stops growing on any later one.
float CheckForMissions::SpawnPirate(engine::Vector2 gatheringPoint) {
    const auto& drawn = piratePrefabs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(piratePrefabs.size())))];
    if (!drawn) return 0.0f;
    const float a = static_cast<float>(engine::Random::Range(-kAttackSpread, kAttackSpread));
    const float b = static_cast<float>(engine::Random::Range(-kAttackSpread, kAttackSpread));
    engine::GameObject* pirate = engine::Instantiate(*drawn, {gatheringPoint.x + a, gatheringPoint.y + b, 0.0f},
                                                     engine::Quaternion::identity());
    // Kept inactive while its heading, spawner and value are set, then switched on complete. One
    // without a ShipController is left inactive.
    pirate->SetActive(false);
    pirate->transform().Rotate({0.0f, 0.0f, static_cast<float>(engine::Random::RangeInclusive(0, 359))});
    auto* ship = pirate->GetComponent<ShipController>();
    if (!ship) {
        engine::Log::Error("CheckForMissions: " + pirate->name() + " has no ShipController");
        return 0.0f;
    }
    ship->shipSpawner = shipSpawner;
    // Added to the value the ship already carries, so a prefab's own worth counts as well.
    if (ship->shipData) ship->totalValue += BuyShipButton::GetShipValue(*ship->shipData);
    pirate->SetActive(true);
    return ship->totalValue;
}

// ---- dispatching this sector's missions ---------------------------------------------------------

// A mission of this sector decides the kind and stops the sector's own spawning, whatever its
// order beside an escort.
void CheckForMissions::DispatchSectorMissions() {
    AllMissionInfos* infos = AllMissionInfos::instance.get();
    // No instance exists in the tutorial, so nothing is dispatched there.
    if (!infos) return;
    const std::optional<std::vector<MissionInfos>> missions = infos->CurrentSectorMissions();
    if (!missions) return;
    bool local = false;
    bool escorted = false;
    for (const MissionInfos& mission : *missions) {
        if (mission.completeBefore < 0) continue;
        // Only what really started is noted, and the decision waits until the loop is over. If two
        // local missions start, missionType keeps the kind of the later one.
        const Dispatched started = Dispatch(mission);
        local = local || started == Dispatched::Local;
        escorted = escorted || started == Dispatched::Escort;
    }
    if (local) {
        ShipSpawner::missionInThisScene = true;
    } else if (escorted) {
        // An escort alone names the kind but leaves the sector's own spawning on. If nothing
        // started, neither value is touched.
        missionType = Helper::escortMission;
        ShipSpawner::missionInThisScene = false;
    }
}

CheckForMissions::Dispatched CheckForMissions::Dispatch(const MissionInfos& mission) {
    const std::string kind = mission.missionType.value_or("");
    // Generic because each kind is run by a component of a different type. A missing component is
    // logged and reported as not started, so it cannot hold the sector.
    const auto start = [&mission](auto& handle) {
        if (!handle) {
            engine::Log::Error("CheckForMissions: no component to run " + DescribeMission(mission));
            return false;
        }
        engine::Log::Trace("CheckForMissions: starting " + DescribeMission(mission));
        // Handed over before activation, so the component already has its mission when it wakes.
        handle->saveObject = mission;
        handle->gameObject().SetActive(true);
        return true;
    };
    if (kind == Helper::escortMission) {
        if (!start(escort)) return Dispatched::Nothing;
        const MapNodes* node = FirstMonoScript::instance ? FirstMonoScript::instance->currentMapNode.get() : nullptr;
        // The freighter has arrived at its target. This must follow start, which gives the escort
        // the mission it completes.
        if (node && mission.missionLocation == node->sectorName) escort->MissionCompleted();
        return Dispatched::Escort;
    }
    bool started = false;
    if (kind == Helper::pirateHuntMission) {
        isPirateHuntMission = true;
        started = start(pirateHunt);
    } else if (kind == Helper::defendStationMission) {
        started = start(defenceMission);
    } else if (kind == Helper::interceptMission) {
        started = start(intercept);
    }
    // An unknown kind or a missing component ends here, leaving missionType as it was.
    if (!started) return Dispatched::Nothing;
    missionType = kind;
    return Dispatched::Local;
}

// ---- after the missions -------------------------------------------------------------------------

engine::Routine CheckForMissions::CheckStoryMissionCompletion() {
    // Waits in real time, so a slowed or paused game does not hold the check back.
    co_await engine::WaitForSecondsRealtime(kObjectivesDelay);
    if (mainObjectives) mainObjectives->Check(true);
    else engine::Log::Error("CheckForMissions: mainObjectives is null");
}

// Waking the research page counts the running research down by one jump.
void CheckForMissions::WakeResearchPage() {
    if (!researchPage) return;
    // Switched off again at once: the page runs its waking code without staying open.
    researchPage->SetActive(true);
    researchPage->SetActive(false);
}

// The graph takes the distance at its next scan; a scene without the galaxy map has no links.
void CheckForMissions::ApplyLinkDistance() {
    auto* graph = engine::FindObjectOfType<engine::PointGraph>(true);
    if (!graph) {
        engine::Log::Trace("CheckForMissions: no path-finding graph in this scene");
        return;
    }
    graph->maxDistance = ResearchedLinkDistance();
}

// ---- results ------------------------------------------------------------------------------------

engine::Routine CheckForMissions::MissionCompMessage(MissionInfos mission) {
    // Shared with MissionFailMessage: whichever result comes first in this scene is shown, and
    // later ones return without counting anything.
    if (missionFailedOrCompletedAlready) co_return;
    missionFailedOrCompletedAlready = true;
    // Counted before the objectives are checked, so the check sees the new totals, and before the
    // wait, so leaving the scene during the message loses nothing.
    CountCompletion(mission);
    if (mainObjectives) mainObjectives->Check(true);
    ShowResult(missionCompleteMessage.get());
    co_await engine::WaitForSeconds(kMessageSeconds);
    // Tested again because the message may have been destroyed during the wait.
    if (missionCompleteMessage) missionCompleteMessage->SetActive(false);
}

// The total rises for every completion and the giver's counter only when the giver is known. A
// mission given by the pirates raises both MissionsCompleted and MissionsCompletedPirate.
void CheckForMissions::CountCompletion(const MissionInfos& mission) {
    CountUp(kCompletedKey);
    if (const char* giver = GiverCounter(mission.faction.value_or(""))) CountUp(giver);
    else engine::Log::Error("CheckForMissions: " + DescribeMission(mission) + " has no giver to count it for");
}

void CheckForMissions::ShowResult(engine::GameObject* message) {
    ShipSpawner::missionInThisScene = false;
    // Raised for completed and failed missions as well, despite its name.
    if (markMissionsMap) markMissionsMap->isNewMissionAccepted = true;
    if (message) message->SetActive(true);
}

// A failure raises no counter and does not check the objectives again.
engine::Routine CheckForMissions::MissionFailMessage() {
    if (missionFailedOrCompletedAlready) co_return;
    missionFailedOrCompletedAlready = true;
    ShowResult(missionFailMessage.get());
    co_await engine::WaitForSeconds(kMessageSeconds);
    if (missionFailMessage) missionFailMessage->SetActive(false);
}

// Counted even after another result of this scene; the caller pays and ends the attack.
engine::Routine CheckForMissions::MissionCompMessageStory() {
    // Only the total rises, with no counter for a giver. The shared result flag is neither read
    // nor set, so an ordinary result can still be reported afterwards.
    CountUp(kCompletedKey);
    ShowResult(missionCompleteMessage.get());
    co_await engine::WaitForSeconds(kMessageSeconds);
    if (missionCompleteMessage) missionCompleteMessage->SetActive(false);
}

}  // namespace fleet
