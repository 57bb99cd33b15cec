/*
 * Builds a complete scene around one mission and lets a test play it through. SetUp makes the
 * money, the reputation and the controller while their objects are off, and StartWith saves a
 * record and wakes the controller, which hands it to the matching kind. Tests then find spawned
 * ships with Clones, end them with Kill, and read the outcome from the save through Money and
 * ReputationOf. Random choices are steered with PickOf, which aims at the middle of a slot: index
 * 1 of 4 gives 0.375, and times 4 that is 1.5, which rounds down to 1.
 */
#pragma once
// A sector for the mission kinds: the spawner's sector with the money, the reputation bars, a
// game-over page and the mission controller with its four kinds, each off until the controller
// starts the record of this sector ("Stillwater"). Ship templates of the kinds' lists have no
// kind flags, so that they draw nothing of their own and each forced draw goes to the mission.
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/MarkMissionsMap.h"
#include "game/state/Reputation.h"
#include "tests/sector/SpawnerFixture.h"

namespace fleet::testing {

// A forced draw that Range(0, count) turns into `index`.
inline float PickOf(int index, int count) { return (static_cast<float>(index) + 0.5f) / static_cast<float>(count); }
// A forced draw that Range(low, highExcluded) turns into `value`.
inline float ValueOf(int value, int low, int highExcluded) { return PickOf(value - low, highExcluded - low); }

// Ship lists and other settings of a kind are filled in by the test between SetUp and StartWith.
// The pointers to the four kinds are kept here so that this needs no lookup.
class MissionKindTest : public SpawnerTest {
protected:
    static inline const std::string kSector = "Stillwater";
    static constexpr float kMoney = 1000.0f;

    // Order matters: the starting money is saved before the money object wakes, the spawner exists
    // before the controller refers to it, and the reputation is made before MakeController hands
    // it over.
    void SetUp() override {
        SpawnerTest::SetUp();
        ShipSpawner::missionInThisScene = false;
        AllMissionInfos::totalLastJumps = 0;
        GameResources::isFirstScene = false;
        FirstMonoScript::activeSceneName = "Level 2";
        node->sectorName = kSector;
        Saves::allSaves.floats["Money"] = kMoney;
        MakeSpawner();
        MakeMoneyAndReputation();
        gameOver = engine::GameObject::Create("Game Over Page");
        gameOver->SetActive(false);
        pageManager->gameOverPage = gameOver;
        MakeController();
    }

    // Both objects stay off until they are complete, because their components may look for the
    // text or the bars as soon as they wake.
    void MakeMoneyAndReputation() {
        engine::GameObject* moneyObject = engine::GameObject::Create("Money");
        moneyObject->SetActive(false);
        moneyObject->AddComponent<engine::Text>();
        moneyObject->AddComponent<GameResources>();
        moneyObject->SetActive(true);
        engine::GameObject* bars = engine::GameObject::Create("Reputation");
        bars->SetActive(false);
        reputation = bars->AddComponent<Reputation>();
        reputation->mainObjectives = bars->AddComponent<MainObjectives>();
        // The same three sides have one set of bars for PC and one for touch. Each of the six
        // fields gets a slider of its own, with its range set while the parent is still off, so
        // Reputation finds the full range when it wakes.
        for (auto* slider : {&reputation->sliderFaction1PC, &reputation->sliderFaction2PC, &reputation->sliderPiratePC,
                             &reputation->sliderFaction1Touch, &reputation->sliderFaction2Touch, &reputation->sliderPirateTouch}) {
            auto* made = engine::GameObject::Create("Bar", &bars->transform())->AddComponent<engine::Slider>();
            made->SetMinValue(static_cast<float>(Reputation::kLowest));
            made->SetMaxValue(static_cast<float>(Reputation::kHighest));
            *slider = made;
        }
        bars->SetActive(true);
    }

    void MakeController() {
        controllerObject = engine::GameObject::Create("Mission Controller");
        controllerObject->SetActive(false);
        controller = controllerObject->AddComponent<CheckForMissions>();
        controllerObject->AddComponent<AllMissionInfos>();
        defence = Kind("Defence Mission")->AddComponent<DefenceMission>();
        intercept = Kind("Intercept")->AddComponent<Intercept>();
        hunt = Kind("Pirate Hunt")->AddComponent<PirateHunt>();
        escort = Kind("Escort")->AddComponent<Escort>();
        controller->defenceMission = defence;
        controller->intercept = intercept;
        controller->pirateHunt = hunt;
        controller->escort = escort;
        controller->shipSpawner = spawner;
        controller->enemyAllyList = lists;
        controller->reputation = reputation;
        controller->mainObjectives = engine::GameObject::Create("Objectives")->AddComponent<MainObjectives>();
        engine::GameObject* marks = engine::GameObject::Create("Map Nodes");
        // The map marks stay off throughout, so the controller can refer to the component without
        // its waking in a scene that has no map.
        marks->SetActive(false);
        controller->markMissionsMap = marks->AddComponent<MarkMissionsMap>();
        complete = Inactive("Mission Complete");
        failed = Inactive("Mission Failed");
        controller->missionCompleteMessage = complete;
        controller->missionFailMessage = failed;
        // Every kind gets a separate objective object, all with the same name. Compare them by
        // pointer, since a search by name could return another kind's.
        for (auto* objective : {&defence->missionObjective, &intercept->missionObjective, &hunt->missionObjective,
                                &escort->missionObjective})
            *objective = Inactive("Objective");
    }

    // Starts off, so a kind runs only once the controller has switched it on.
    engine::GameObject* Kind(const std::string& name) const {
        engine::GameObject* kind = engine::GameObject::Create(name, &controllerObject->transform());
        kind->SetActive(false);
        return kind;
    }

    static engine::GameObject* Inactive(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    // Templates named `prefix` + " A", " B", … of a side, as many as asked.
    std::vector<engine::Handle<engine::GameObject>> Templates(const std::string& prefix, const std::string& side, int count) {
        std::vector<engine::Handle<engine::GameObject>> list;
        for (int i = 0; i < count; ++i) {
            // The letter is counted up from 'A': a count of 3 with the prefix "Raider" gives
            // "Raider A", "Raider B" and "Raider C". Past 26 the names would leave the alphabet.
            engine::GameObject* object = Warship(prefix + " " + std::string(1, static_cast<char>('A' + i)), side);
            // This flag is cleared so that the template counts as no special kind and takes no
            // random draw of its own, which would shift the draws a test has forced.
            object->GetComponent<ShipController>()->isEnemyCarrier = false;
            list.emplace_back(object);
        }
        return list;
    }

    // The reputation at stake equals the difficulty, so a mission of difficulty 3 moves reputation
    // by a figure based on 3. The deadline of 10 jumps cannot run out, as SetUp leaves the hops at
    // 0.
    static MissionInfos Record(const std::string& kind, int difficulty, const std::string& giver,
                               const std::string& opposite, int reward = 500) {
        MissionInfos m;
        m.missionLocation = kSector;
        m.missionType = kind;
        m.completeBefore = 10;
        m.reward = reward;
        m.difficulty = difficulty;
        m.reputation = difficulty;
        m.faction = giver;
        m.oppositeFaction = opposite;
        return m;
    }

    // The scene starts with the record held: the controller switches its kind on.
    void StartWith(const MissionInfos& mission) {
        // Replaces the whole list, so exactly one record is held. The controller wakes only the
        // first time it is switched on, so use this once per test.
        Saves::allSaves.allMissions = {mission};
        controllerObject->SetActive(true);
        Frames(1);
    }

    // The clones of a template name that are active in the scene.
    static std::vector<ShipController*> Clones(const std::string& prefix) {
        // The "(Clone)" ending tells spawned ships from their templates, which carry the same
        // beginning. "Raider" finds clones of all its templates, "Raider B" those of one. Ships
        // ended with Kill are inactive and no longer appear.
        std::vector<ShipController*> found;
        for (ShipController* ship : engine::FindObjectsOfType<ShipController>())
            if (ship->gameObject().activeInHierarchy() && ship->gameObject().name().starts_with(prefix) &&
                ship->gameObject().name().ends_with("(Clone)"))
                found.push_back(ship);
        return found;
    }

    // The flag is set before the object goes off, so code that reacts to the switch already sees
    // the ship as killed. The object is not destroyed, and pointers from Clones stay usable.
    static void Kill(ShipController& ship) {
        ship.isKilled = true;
        ship.gameObject().SetActive(false);
    }

    // A missing entry reads as 0 and is created by the reading; a test for absence has to use
    // contains.
    static float Money() { return Saves::allSaves.floats["Money"]; }
    static int ReputationOf(const std::string& key) { return Saves::allSaves.ints[key]; }

    engine::GameObject* controllerObject = nullptr;
    CheckForMissions* controller = nullptr;
    DefenceMission* defence = nullptr;
    Intercept* intercept = nullptr;
    PirateHunt* hunt = nullptr;
    Escort* escort = nullptr;
    Reputation* reputation = nullptr;
    engine::GameObject* complete = nullptr;
    engine::GameObject* failed = nullptr;
    engine::GameObject* gameOver = nullptr;
};

}  // namespace fleet::testing
