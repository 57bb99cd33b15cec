// The two missions fought at a station: the defence (attackers sent against the giver's station)
// and the intercept (the targets gathered at the enemy's station, two allies jumping in).
#include <gtest/gtest.h>

#include <algorithm>

#include "game/combat/Station.h"
#include "tests/galaxy/MissionKindFixture.h"

namespace fleet::testing {
namespace {

using engine::Vector3;

// ---- defence ------------------------------------------------------------------------------------

class DefenceMissionTest : public MissionKindTest {
protected:
    // Every list has its own name prefix, so the name of a clone tells which list and which
    // template it was drawn from. The lists for the occupation carry the tags of the ordinary
    // factions; the prefix alone tells them apart.
    void SetUp() override {
        MissionKindTest::SetUp();
        defence->faction1Prefabs = Templates("F1", "Faction1", 4);
        defence->faction2Prefabs = Templates("F2", "Faction2", 4);
        defence->piratePrefabs = Templates("P", "Pirate", 4);
        defence->faction1PrefabsVX = Templates("VX1", "Faction1", 4);
        defence->faction2PrefabsVX = Templates("VX2", "Faction2", 4);
        // The two icons get no sprite here, so an icon equal to VXIcon later on shows that the
        // mission swapped it.
        pageManager->iconFaction1 = engine::GameObject::Create("Faction1 Icon")->AddComponent<engine::Image>();
        pageManager->iconFaction2 = engine::GameObject::Create("Faction2 Icon")->AddComponent<engine::Image>();
        pageManager->VXIcon = engine::Asset<engine::Sprite>("sprites/ui/factions/Vorrax");
        // The station exists from the start but isn't tied to the mission until SpawnStation is
        // called. One case leaves that call out to play a sector without a station.
        stationObject = engine::GameObject::Create("Station");
        station = stationObject->AddComponent<Station>();
    }

    // What the station spawner does once the mission is on.
    void SpawnStation() {
        // The link goes both ways: the mission looks at the station when it decides the result,
        // and the station reports its own loss through defenceMission. The tests call this after
        // StartWith.
        defence->stationToDefend = station;
        station->defenceMission = defence;
    }

    // The mission of this difficulty on, its attackers arrived and all brought down.
    void WinTheFight(const MissionInfos& mission) {
        StartWith(mission);
        SpawnStation();
        RunRealSeconds(1.5);
        for (ShipController* attacker : Clones("F2")) Kill(*attacker);
    }

    engine::GameObject* stationObject = nullptr;
    Station* station = nullptr;
};

// Checks the start of the defence, then the arrival of the attackers one by one. Their number is
// the difficulty plus one: two, three or four.
TEST_F(DefenceMissionTest, TheAttackersComeFromTheirSidesListByDifficultyOneTenthOfASecondApart) {
    struct Case {
        const char* name;
        int difficulty;
        std::string attacker, giver;
        bool occupation;
        // The template index and the direction index (right, left, up, down) drawn for each attacker.
        std::vector<std::pair<int, int>> draws;
        // Template names without the "(Clone)" that a spawned copy adds, in the order of arrival.
        std::vector<std::string> expected;
        // The faction whose map icon turns into VXIcon; empty when both icons must stay as they
        // were.
        std::string iconChanged;
    };
    // In the normal row the draw {2, 1} reads as the third template from the left: F2 C at {-300,
    // 0, 0}. The occupation rows differ in the stored story key: an attacking faction then draws
    // from its VX list and its icon changes, while pirates keep both their list and the icons.
    const std::vector<Case> cases = {
        {"easy draws from the first two", 1, "Faction2", "Faction1", false, {{1, 0}, {0, 3}}, {"F2 B", "F2 A"}, ""},
        {"normal draws from the first three", 2, "Faction2", "Faction1", false, {{2, 1}, {0, 2}, {1, 0}},
         {"F2 C", "F2 A", "F2 B"}, ""},
        {"hard draws from all four", 3, "Pirate", "Faction2", false, {{3, 2}, {3, 1}, {0, 0}, {2, 3}},
         {"P D", "P D", "P A", "P C"}, ""},
        {"faction 1 during the occupation", 1, "Faction1", "Faction2", true, {{0, 0}, {1, 1}}, {"VX1 A", "VX1 B"},
         "Faction1"},
        {"faction 2 during the occupation", 1, "Faction2", "Pirate", true, {{1, 2}, {1, 3}}, {"VX2 B", "VX2 B"},
         "Faction2"},
        {"pirates during the occupation", 1, "Pirate", "Faction1", true, {{0, 0}, {1, 1}}, {"P A", "P B"}, ""},
    };
    // Indexed by the direction draw; each point lies 300 from the origin.
    const Vector3 arrivals[] = {{300, 0, 0}, {-300, 0, 0}, {0, 300, 0}, {0, -300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Stored after SetUp and before StartWith, so the mission finds the occupation already on
        // when it starts.
        if (c.occupation) Saves::allSaves.strings["VXCinematicOver"] = "1";
        const int listSize = 4;
        // Flattens the row into the order the spawner draws in: template, direction, template,
        // direction. The range of the template draw grows with the difficulty, 2, 3 or 4, so the
        // same index needs a different forced value in each. The draw {2, 1} on normal becomes
        // PickOf(2, 3) and PickOf(1, 4).
        std::vector<float> forced;
        for (auto [pick, direction] : c.draws) {
            forced.push_back(PickOf(pick, c.difficulty == 1 ? 2 : c.difficulty == 2 ? 3 : listSize));
            forced.push_back(PickOf(direction, 4));
        }
        StartWith(Record("Defend", c.difficulty, c.giver, c.attacker));
        EXPECT_TRUE(defence->missionObjective->activeSelf());
        EXPECT_TRUE(EnemyAllyList::Holds(lists->playerEnemies, c.attacker));
        EXPECT_TRUE(EnemyAllyList::Holds(lists->playerAllies, c.giver));
        for (const std::string& side : {c.attacker, c.giver}) {
            const bool present = side == "Faction1" ? lists->isFaction1Present
                                 : side == "Faction2" ? lists->isFaction2Present
                                                      : lists->isPiratePresent;
            EXPECT_TRUE(present) << side;
        }
        // Both icons are checked in every row, so a swap of the wrong one fails as well as a
        // missing swap.
        EXPECT_EQ(pageManager->iconFaction1->sprite == pageManager->VXIcon, c.iconChanged == "Faction1");
        EXPECT_EQ(pageManager->iconFaction2->sprite == pageManager->VXIcon, c.iconChanged == "Faction2");

        // Paused, the real second still runs out.
        engine::Time::SetTimeScale(0.0f);
        RunRealSeconds(0.95);
        EXPECT_EQ(defence->enemyShipsCount, 0);
        // Queued while the game is paused and before the real second is up, as the first attacker
        // takes its two values when it arrives.
        for (float draw : forced) engine::Random::ForceNext({draw});
        engine::Time::SetTimeScale(1.0f);
        RunRealSeconds(0.1);
        EXPECT_EQ(defence->enemyShipsCount, 1) << "one attacker, the next a tenth of a game second later";
        // Gives a tenth of a second for each attacker although the first is already there: three
        // attackers get 0.3 s for the two gaps left.
        RunGameSeconds(0.1 * static_cast<double>(c.draws.size()));
        ASSERT_EQ(defence->enemyShipsCount, static_cast<int>(c.expected.size()));

        const std::string& first = c.expected.front();
        // Keeps the prefix with its space, so "F2 B" becomes "F2 " and the whole batch is found
        // whatever template each ship came from.
        const std::vector<ShipController*> attackers = Clones(first.substr(0, first.find(' ') + 1));
        ASSERT_EQ(attackers.size(), c.expected.size());
        for (std::size_t i = 0; i < attackers.size(); ++i) {
            EXPECT_EQ(attackers[i]->gameObject().name(), c.expected[i] + "(Clone)");
            // Clones must return the ships in the order they arrived, since the index pairs each
            // ship with its own draw.
            EXPECT_EQ(attackers[i]->transform().position(), arrivals[c.draws[i].second]) << i;
            EXPECT_EQ(attackers[i]->defenceMission.get(), defence);
            EXPECT_EQ(attackers[i]->shipSpawner.get(), spawner);
        }
        // The mission keeps the unit direction of its latest attacker, so after the batch it
        // matches the last draw of the row.
        EXPECT_EQ(defence->direction * 300.0f, arrivals[c.draws.back().second]);
    }
}

// Runs the normal difficulty for each possible giver: three attackers, and a reputation gain of 2
// where the easy missions in this document give 1.
TEST_F(DefenceMissionTest, WonThreeSecondsAfterTheLastAttackerFallsAndPaidToTheGiver) {
    struct Case {
        std::string giver, key;
    };
    for (const Case& c : {Case{"Faction1", "ReputationFaction1"}, Case{"Faction2", "ReputationFaction2"},
                          Case{"Pirate", "ReputationPirate"}}) {
        SCOPED_TRACE(c.giver);
        TearDown();
        SetUp();
        // A side can't attack its own station, so a mission given by Faction2 is attacked by
        // Faction1 and the others by Faction2.
        const std::string attacker = c.giver == "Faction2" ? "Faction1" : "Faction2";
        // Gives Faction1's ships the names of the other list, so Clones("F2") finds the attackers
        // whichever side they fight for. Three templates are enough, because normal draws from the
        // first three.
        defence->faction1Prefabs = Templates("F2", "Faction1", 3);
        StartWith(Record("Defend", 2, c.giver, attacker, 700));
        SpawnStation();
        // Covers the real second of waiting and the two gaps of a tenth between three attackers,
        // about 1.2 s in all.
        RunRealSeconds(1.5);
        const std::vector<ShipController*> attackers = Clones("F2");
        ASSERT_EQ(attackers.size(), 3u);
        Kill(*attackers[0]);
        Kill(*attackers[1]);
        // Longer than the three-second delay, so a win wrongly started by the second kill would
        // have been paid by now.
        RunGameSeconds(4.0);
        EXPECT_FLOAT_EQ(Money(), kMoney) << "one attacker still stands";
        Kill(*attackers[2]);
        // The mission is still open at 2.9 s and settled at 3.1 s, which brackets the three
        // seconds.
        RunGameSeconds(2.9);
        EXPECT_FLOAT_EQ(Money(), kMoney);
        EXPECT_TRUE(defence->missionObjective->activeSelf());
        RunGameSeconds(0.2);
        EXPECT_FLOAT_EQ(Money(), kMoney + 700.0f);
        EXPECT_EQ(ReputationOf(c.key), 2);
        EXPECT_FALSE(defence->missionObjective->activeSelf());
        EXPECT_TRUE(complete->activeSelf());
        EXPECT_EQ(Saves::allSaves.ints["MissionsCompleted"], 1);
        EXPECT_TRUE(Saves::allSaves.allMissions.empty());
    }
}

// A failure pays nothing and takes the record; a mission gives one result, so attackers brought
// down after a failure pay nothing either. A station that never came (an old save) is not lost.
TEST_F(DefenceMissionTest, TheStationsLossAGameOverOrAProvocationFailItAndNothingIsPaid) {
    // Names the moment at which the defence is disturbed. The first four must end in failure;
    // NoStation disturbs nothing and shows that a station that was never linked doesn't count as
    // lost.
    enum class Event { StationLostInTheFight, StationGoneAtTheCheck, GameOverDuringTheWait, Provocation, NoStation };
    struct Case {
        const char* name;
        Event event;
        bool paid;
    };
    const std::vector<Case> cases = {
        {"station destroyed just before the last attacker falls", Event::StationLostInTheFight, false},
        {"station inactive at the check", Event::StationGoneAtTheCheck, false},
        {"game over during the three seconds", Event::GameOverDuringTheWait, false},
        {"the player fired on the giver, then won the fight", Event::Provocation, false},
        {"a sector whose station never came", Event::NoStation, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // An easy mission, so there are two attackers: one is killed before the event and one
        // after it. No reward is passed, and the paid row shows that the record then holds 500.
        StartWith(Record("Defend", 1, "Faction1", "Faction2"));
        if (c.event != Event::NoStation) SpawnStation();
        RunRealSeconds(1.5);
        std::vector<ShipController*> attackers = Clones("F2");
        ASSERT_EQ(attackers.size(), 2u);
        Kill(*attackers[0]);
        if (c.event == Event::StationLostInTheFight) {
            // What the station's destruction does while the mission runs.
            station->DefenceMissionFailed();
            // Nearly three seconds before a normal result would be due, so the failure doesn't
            // wait for the last attacker or for the delay.
            RunGameSeconds(0.1);
            EXPECT_TRUE(failed->activeSelf()) << "at once";
            RunGameSeconds(0.3);
        }
        // Nobody tells the mission here; it has to see for itself, after the last kill, that the
        // station is no longer active.
        if (c.event == Event::StationGoneAtTheCheck) stationObject->SetActive(false);
        // Fails the mission directly while an attacker still stands. The kill that follows would
        // normally start the win, and must not bring a second result.
        if (c.event == Event::Provocation) defence->MissionFailed();
        Kill(*attackers[1]);
        RunGameSeconds(1.0);
        // One second into the wait; the 2.5 s that follow end at 3.5 s, past the moment of the
        // result.
        if (c.event == Event::GameOverDuringTheWait) gameOver->SetActive(true);
        RunGameSeconds(2.5);
        // Money, reputation, message and counter must all agree on one outcome. The objective and
        // the record go in either case.
        EXPECT_EQ(Money(), c.paid ? kMoney + 500.0f : kMoney);
        EXPECT_EQ(ReputationOf("ReputationFaction1"), c.paid ? 1 : 0);
        EXPECT_EQ(complete->activeSelf(), c.paid);
        EXPECT_EQ(failed->activeSelf(), !c.paid);
        EXPECT_EQ(Saves::allSaves.ints["MissionsCompleted"], c.paid ? 1 : 0);
        EXPECT_FALSE(defence->missionObjective->activeSelf());
        EXPECT_TRUE(Saves::allSaves.allMissions.empty());
    }
}

// ---- intercept ----------------------------------------------------------------------------------

class InterceptTest : public MissionKindTest {
protected:
    // Away from the origin on both axes, so enemies gathered at the station can't be mistaken for
    // enemies gathered at the origin, which is where they go without a station.
    static constexpr Vector3 kStation{120.0f, 80.0f, 0.0f};
    static constexpr Vector3 kGroup{-350.0f, 0.0f, 0.0f};

    void SetUp() override {
        MissionKindTest::SetUp();
        // A static value that outlives a test, so it is set anew each time. It points to negative
        // x: the allies start on the left of the group and glide to the right.
        TargetMover::targetDirExit = {-1.0f, 0.0f, 0.0f};
        stationObject = engine::GameObject::Create("Enemy Station");
        stationObject->transform().SetPosition(kStation);
    }

    // The sizes of the lists matter, not just their contents: the mission narrows its choice of
    // kinds by how many templates there are.
    void Lists(int enemies, int allies) {
        intercept->faction2Prefabs = Templates("E", "Faction2", enemies);
        intercept->faction1Prefabs = Templates("A", "Faction1", allies);
    }

    // What the fleet spawn and the station spawner do once the mission is on.
    void PlaceFleetAndStation(bool withStation) {
        // The group is at x = -350 and this spawn position at x = -650. The glide itself is
        // measured below from x = -950, 600 behind the group.
        intercept->allyJumpTargetPosition = kGroup;
        intercept->allySpawnPosition = kGroup + TargetMover::targetDirExit * 300.0f;
        if (!withStation) return;
        intercept->station = &stationObject->transform();
        // The station shares the counter with the ships, so the mission isn't won until both the
        // ships and the station are gone.
        ++intercept->enemyShipsCount;
    }

    engine::GameObject* stationObject = nullptr;
};

// Starts the mission, places group and station, queues the draws of all the ships, then follows
// the allies' arrival in game time before checking where everybody stands.
TEST_F(InterceptTest, TwoAlliesJumpInAndTheEnemiesGatherAtTheStationUntilTheTargetsAreReached) {
    struct Case {
        const char* name;
        int difficulty;
        int enemyList, allyList;
        bool station;
        // Indices drawn among the difficulty's templates.
        std::vector<int> allyPicks, enemyPicks;
        std::vector<std::string> allies, enemies;
    };
    // A pick is an index into the kinds allowed, not into the whole list. On normal with four
    // enemy kinds the choice starts at E B, so the picks 2 and 0 give E D and E B. Allies on hard
    // also start at the second kind: 2 and 0 give A D and A B.
    const std::vector<Case> cases = {
        {"easy: the first enemy kind, the first two allies", 1, 4, 4, true, {1, 0}, {0, 0}, {"A B", "A A"}, {"E A", "E A"}},
        {"normal: the second to fourth enemy kinds", 2, 4, 4, true, {0, 1}, {2, 0}, {"A A", "A B"}, {"E D", "E B"}},
        {"normal with three kinds: the second and third", 2, 3, 3, true, {1, 1}, {1, 0}, {"A B", "A B"}, {"E C", "E B"}},
        {"hard: any enemy, the second to fourth allies", 3, 4, 4, true, {2, 0}, {3, 0, 1, 2},
         {"A D", "A B"}, {"E D", "E A", "E B", "E C"}},
        {"hard with three allies: the second and third", 3, 3, 3, true, {1, 0}, {2, 2, 0, 1},
         {"A C", "A B"}, {"E C", "E C", "E A", "E B"}},
        {"no station: the ships alone are the targets", 1, 3, 3, false, {0, 0}, {0, 0, 0}, {"A A", "A A"},
         {"E A", "E A", "E A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Lists(c.enemyList, c.allyList);
        // Repeats the mission's ranges so that PickOf aims at the right index. Hard leaves out the
        // first ally: four templates give three choices and three give two; otherwise the first
        // two allies are used.
        const int allyChoices = c.difficulty == 3 ? std::min(c.allyList, 4) - 1 : 2;
        // Easy has one choice, normal leaves out the first kind (four templates give three
        // choices), and hard takes the whole list.
        const int enemyChoices = c.difficulty == 1 ? 1 : c.difficulty == 2 ? std::min(c.enemyList, 4) - 1 : c.enemyList;
        StartWith(Record("Intercept", c.difficulty, "Faction1", "Faction2"));
        // Comes after StartWith but before any time passes, since the ships use these positions
        // when they arrive.
        PlaceFleetAndStation(c.station);
        EXPECT_TRUE(EnemyAllyList::Holds(lists->playerEnemies, "Faction2"));
        EXPECT_TRUE(EnemyAllyList::Holds(lists->playerAllies, "Faction1"));
        EXPECT_TRUE(lists->isFaction1Present);
        EXPECT_TRUE(lists->isFaction2Present);
        // Each ally: its kind, then its point around the group; each enemy: its kind and its place.
        // The ships land at the corners of their spreads, clear of each other.
        const Vector3 allyPoints[] = {{-30, -30, 0}, {29, 29, 0}};
        const Vector3 enemyPlaces[] = {{-50, -50, 0}, {49, 49, 0}, {-50, 49, 0}, {49, -50, 0}, {0, 0, 0}};
        // Both allies' draws stand in the queue ahead of the first enemy's, so the mission has to
        // draw for the allies first. Each ship takes three values: kind, x and y.
        for (std::size_t i = 0; i < c.allyPicks.size(); ++i)
            engine::Random::ForceNext({PickOf(c.allyPicks[i], allyChoices), ValueOf(static_cast<int>(allyPoints[i].x), -30, 30),
                                       ValueOf(static_cast<int>(allyPoints[i].y), -30, 30)});
        for (std::size_t i = 0; i < c.enemyPicks.size(); ++i)
            engine::Random::ForceNext({PickOf(c.enemyPicks[i], enemyChoices), ValueOf(static_cast<int>(enemyPlaces[i].x), -50, 50),
                                       ValueOf(static_cast<int>(enemyPlaces[i].y), -50, 50)});
        RunGameSeconds(0.3);
        const std::vector<ShipController*> waiting = Clones("A");
        EXPECT_TRUE(waiting.empty()) << "an ally waits half a second behind its jump";
        // Brings the total to 0.6 s, just after the first half-second wait, so one ally is there
        // and the second isn't yet.
        RunGameSeconds(0.3);
        std::vector<ShipController*> allies = Clones("A");
        ASSERT_EQ(allies.size(), 1u);
        // The limit is -350 - 300 = -650: so soon after its arrival the ally has not yet covered
        // the first half of its way.
        EXPECT_LT(allies[0]->transform().position().x, kGroup.x - 600.0f * 0.5f) << "it glides in from 600 behind the group";
        // At 2.2 s in total both allies have come in and their glides are over.
        RunGameSeconds(1.6);
        allies = Clones("A");
        ASSERT_EQ(allies.size(), 2u);
        for (std::size_t i = 0; i < allies.size(); ++i) {
            EXPECT_EQ(allies[i]->gameObject().name(), c.allies[i] + "(Clone)");
            const Vector3 point = kGroup + allyPoints[i];
            EXPECT_EQ(allies[i]->target, point);
            // The rest of the way is 6.5 percent of the whole, within 5 units. The first ally goes
            // from {-950, 0} to {-380, -30}, about 571 units, and so stops some 37 short of its
            // point.
            const Vector3 from = kGroup + Vector3{-600.0f, 0.0f, 0.0f};
            // The glide stops just short of its point.
            EXPECT_NEAR(engine::Vector3::Distance(allies[i]->transform().position(), point),
                        engine::Vector3::Distance(from, point) * 0.065f, 5.0f);
        }
        const std::vector<ShipController*> enemies = Clones("E");
        ASSERT_EQ(enemies.size(), c.enemies.size());
        // Without a station the enemies are placed around the origin.
        const Vector3 centre = c.station ? kStation : Vector3{};
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            EXPECT_EQ(enemies[i]->gameObject().name(), c.enemies[i] + "(Clone)");
            EXPECT_EQ(enemies[i]->transform().position(), centre + enemyPlaces[i]);
            EXPECT_EQ(enemies[i]->interceptMission.get(), intercept);
        }
        // Hard counts four ships and the station, 5. The rest come to 3 in two ways: two ships and
        // the station, or three ships when there is no station.
        EXPECT_EQ(intercept->enemyShipsCount, c.difficulty == 3 ? 5 : 3);
        EXPECT_EQ(intercept->allyShipsCount, 2);
    }
}

// Brings the shared counter from 3 to 0 in both orders, so that either a ship or the station is
// the last target to fall.
TEST_F(InterceptTest, WonThreeSecondsAfterTheStationAndTheShipsFallInAnyOrderUnlessTheGameIsOver) {
    struct Case {
        const char* name;
        bool stationFirst;
        bool gameOver;
    };
    for (const Case c : {Case{"station first", true, false}, Case{"station last", false, false},
                         Case{"game over during the wait", true, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Lists(3, 3);
        StartWith(Record("Intercept", 1, "Faction1", "Faction2", 900));
        PlaceFleetAndStation(true);
        // Time for the ships to arrive; they have to exist before they can be looked up and
        // killed.
        RunGameSeconds(2.0);
        const std::vector<ShipController*> enemies = Clones("E");
        ASSERT_EQ(enemies.size(), 2u);
        // The station's record counts down like a ship's.
        const auto countStation = [this] {
            // Whoever takes the counter to zero reports the win. With the station first it goes 3
            // to 2 here and the second kill ends the mission; with the station last it goes 1 to 0
            // and this line does.
            if (--intercept->enemyShipsCount == 0) intercept->MissionCompleted();
        };
        if (c.stationFirst) countStation();
        Kill(*enemies[0]);
        Kill(*enemies[1]);
        if (!c.stationFirst) countStation();
        // The checks fall at 2.9 s and 3.1 s, on both sides of the delay, with the game over set
        // at 2.0 s while the win is already pending.
        RunGameSeconds(2.0);
        if (c.gameOver) gameOver->SetActive(true);
        RunGameSeconds(0.9);
        EXPECT_FLOAT_EQ(Money(), kMoney) << "three game seconds after the last target";
        RunGameSeconds(0.2);
        EXPECT_FLOAT_EQ(Money(), c.gameOver ? kMoney : kMoney + 900.0f);
        EXPECT_EQ(ReputationOf("ReputationFaction1"), c.gameOver ? 0 : 1);
        EXPECT_EQ(complete->activeSelf(), !c.gameOver);
        EXPECT_EQ(failed->activeSelf(), c.gameOver);
        EXPECT_FALSE(intercept->missionObjective->activeSelf());
        EXPECT_TRUE(Saves::allSaves.allMissions.empty());
    }
}

}  // namespace
}  // namespace fleet::testing
