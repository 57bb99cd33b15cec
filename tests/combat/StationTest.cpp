// The sector's station: made 0.01 s of game time after the scene starts by the sector's owner
// and station level, not where the owner was last beaten unless a defence or intercept mission
// runs here, and linked to those missions.
#include "game/combat/Station.h"
#include "game/combat/StationSpawner.h"
#include "game/galaxy/MapNodes.h"
#include "game/state/Saves.h"
#include "tests/combat/CombatFixture.h"

namespace fleet::testing {
namespace {

// None stands for a sector without an owner: SetOwner then leaves all three area flags of the node
// false.
enum class Owner { Faction1, Faction2, Pirate, None };
enum class Mission { None, Defence, Intercept };

class StationTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        BuildSpawner();
    }

    // Overwrites spawner, button and node, so it can be called again after a scene reload, as the
    // tutorial test does.
    void BuildSpawner() {
        engine::GameObject* object = engine::GameObject::Create("Managers");
        // The object is switched off before the component is added, so the spawner does not start
        // until a test has set the owner, the saves and the missions and turns it on.
        object->SetActive(false);
        spawner = object->AddComponent<StationSpawner>();
        const std::pair<StationSpawner::Templates*, std::string> sides[] = {
            {&spawner->stationsFaction1, "F1"}, {&spawner->stationsFaction2, "F2"}, {&spawner->stationsPirate, "P"}};
        for (const auto& [templates, prefix] : sides)
            for (int level = 1; level <= 4; ++level) templates->emplace_back(StationTemplate(prefix + " Station" + std::to_string(level)));
        spawner->defenceMission = MissionObject("Defence")->AddComponent<DefenceMission>();
        spawner->intercept = MissionObject("Intercept")->AddComponent<Intercept>();
        button = engine::GameObject::Create("Battle Station Button");
        spawner->battleStationButton = button;
        node = engine::GameObject::Create("Node")->AddComponent<MapNodes>();
        anchor->currentMapNode = node;
    }

    engine::GameObject* StationTemplate(const std::string& name) {
        ShipDesign design;
        design.name = name;
        design.kind = Kind::Station;
        engine::GameObject* station = MakeShipObject(design);
        station->AddComponent<Station>();
        return station;
    }

    // A mission on an inactive object exists but does not run; Run switches on the one a case asks
    // for.
    static engine::GameObject* MissionObject(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    void SetOwner(Owner owner, int level) {
        node->isFaction1Area = owner == Owner::Faction1;
        node->isFaction2Area = owner == Owner::Faction2;
        node->isPirateArea = owner == Owner::Pirate;
        node->stationLevel = level;
    }

    // The mission is switched on before the spawner, so that the spawner finds it running when it
    // starts. The 0.05 s then carry the game past the 0.01 s delay, after which a test can judge
    // whether a station came.
    void Run(Mission mission = Mission::None) {
        if (mission == Mission::Defence) spawner->defenceMission->gameObject().SetActive(true);
        if (mission == Mission::Intercept) spawner->intercept->gameObject().SetActive(true);
        spawner->gameObject().SetActive(true);
        RunGameSeconds(0.05);
    }

    // Cuts the name at the first bracket, which drops the suffix a copy gets; a name without one
    // is returned whole, since substr accepts npos as a length. Gives an empty string when there
    // is no station.
    std::string Made() const { return spawner->station ? spawner->station->name().substr(0, spawner->station->name().find('(')) : ""; }

    StationSpawner* spawner = nullptr;
    MapNodes* node = nullptr;
    engine::GameObject* button = nullptr;
};

struct ChoiceCase {
    Owner owner;
    int level;
    const char* beatenKey;  // the key naming this scene, or ""
    Mission mission;
    std::string expected;
};

class StationChoice : public StationTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(StationChoice, ByOwnerLevelAndWhereTheOwnerWasBeaten) {
    const ChoiceCase c = GetParam();
    SetOwner(c.owner, c.level);
    if (*c.beatenKey) Saves::allSaves.strings[c.beatenKey] = "Test";
    Run(c.mission);
    // Searching backwards from position 0 tests for a prefix. The empty prefix matches any name,
    // so the next line is what catches a station where none is expected.
    EXPECT_EQ(Made().rfind(c.expected, 0), 0u) << Made();
    EXPECT_EQ(Made().empty(), c.expected.empty());
    EXPECT_EQ(button->activeSelf(), !c.expected.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sectors, StationChoice,
    ::testing::Values(ChoiceCase{Owner::Faction1, 1, "", Mission::None, "F1 Station1"},
                      ChoiceCase{Owner::Faction2, 4, "", Mission::None, "F2 Station4"},
                      ChoiceCase{Owner::Pirate, 3, "", Mission::None, "P Station3"},
                      ChoiceCase{Owner::None, 1, "", Mission::None, ""},
                      ChoiceCase{Owner::Faction1, 2, "Faction1Done", Mission::None, ""},
                      ChoiceCase{Owner::Faction2, 2, "Faction2Done", Mission::None, ""},
                      ChoiceCase{Owner::Pirate, 2, "PirateDone", Mission::None, ""},
                      // Another side's defeat here does not matter.
                      ChoiceCase{Owner::Faction1, 2, "Faction2Done", Mission::None, "F1 Station2"},
                      ChoiceCase{Owner::Faction1, 2, "Faction1Done", Mission::Defence, "F1 Station2"},
                      ChoiceCase{Owner::Pirate, 1, "PirateDone", Mission::Intercept, "P Station1"}));

TEST_F(StationTest, ComesAHundredthOfASecondAfterTheStartWithTheShipsValue) {
    SetOwner(Owner::Pirate, 1);
    spawner->gameObject().SetActive(true);
    // After this frame the delay must still be running; the 0.02 s below then carry the game past
    // it.
    Frames(1);
    EXPECT_FALSE(spawner->station);
    RunGameSeconds(0.02);
    ASSERT_TRUE(spawner->station);
    const auto* record = spawner->station->GetComponent<ShipController>();
    EXPECT_GT(record->totalValue, 0.0f);
    EXPECT_FALSE(spawner->station->GetComponent<Station>()->defenceMission);
}

// A running defence mission brings back the station of an owner beaten here, as the Faction1Done
// case with Mission::Defence shows, but it does not help the side named by LosingFaction once the
// cinematic is over.
TEST_F(StationTest, TheLosingFactionKeepsNoStationAfterTheCinematic) {
    Saves::allSaves.strings["VXCinematicOver"] = "1";
    Saves::allSaves.strings["LosingFaction"] = "Faction2";
    SetOwner(Owner::Faction2, 1);
    Run(Mission::Defence);
    EXPECT_FALSE(spawner->station);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(StationTest, ADefenceMissionGuardsTheStationThatFailsItWhenDestroyed) {
    SetOwner(Owner::Faction1, 1);
    Run(Mission::Defence);
    ASSERT_TRUE(spawner->station);
    auto* station = spawner->station->GetComponent<Station>();
    EXPECT_EQ(spawner->defenceMission->stationToDefend.get(), station);
    EXPECT_EQ(station->defenceMission.get(), spawner->defenceMission.get());
    station->DefenceMissionFailed();
    EXPECT_TRUE(log.Contains("DefenceMission: MissionFailed"));
    // Switching the station off stands in for its destruction; its button must go with it.
    spawner->station->SetActive(false);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(StationTest, AnInterceptCountsTheStationAmongItsTargets) {
    SetOwner(Owner::Faction2, 2);
    // Set before Run because the spawner adds its station to the count already there: 3 ships and
    // 1 station give 4.
    spawner->intercept->enemyShipsCount = 3;
    Run(Mission::Intercept);
    ASSERT_TRUE(spawner->station);
    EXPECT_EQ(spawner->intercept->enemyShipsCount, 4);
    EXPECT_EQ(spawner->intercept->station.get(), &spawner->station->transform());
    EXPECT_EQ(spawner->station->GetComponent<ShipController>()->interceptMission.get(), spawner->intercept.get());
}

TEST_F(StationTest, TheTutorialHasNoStationAndKeepsItsButton) {
    Reload("Tutorial");
    BuildSpawner();
    SetOwner(Owner::Faction1, 1);
    Run();
    EXPECT_FALSE(spawner->station);
    // The button was created active and must stay so here, whereas elsewhere a sector that gets no
    // station turns it off.
    EXPECT_TRUE(button->activeSelf());
}

}  // namespace
}  // namespace fleet::testing
