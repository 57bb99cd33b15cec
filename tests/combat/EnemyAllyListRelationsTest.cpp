/*
 * Checks how the lists of the player's enemies and allies are filled at a sector's start and how
 * later calls change them. A test seeds the saved reputations and the mission flag, enters a
 * sector, and then lets real time pass, because the relations are set only some moments after
 * entry. Tests of the writer calls raise the mission flag, so reputation adds nothing and the
 * lists hold just what the calls put there. The last tests follow the announcement of a changed
 * side to its subscribers and to a ship's colour.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/platform/Settings.h"
#include "game/state/Helper.h"
#include "tests/combat/EnemyAllyListFixture.h"

using namespace fleet;
using fleet::testing::EnemyAllyListTest;
using Sides = EnemyAllyList::Sides;

namespace {

enum class Stance { Hostile, Allied, Neutral };

struct ThresholdCase {
    std::string side;
    std::string key;
    int standing;
    Stance stance;
};

class RelationsTest : public EnemyAllyListTest {
protected:
    // Reads the stance from the two player lists. A side in both is reported as a failure but
    // still returns Hostile, so this does not suit the state where an ally starts attacking, which
    // leaves the side in both lists.
    Stance StanceOf(const std::string& side) const {
        const bool hostile = EnemyAllyList::Holds(lists->playerEnemies, side);
        const bool allied = EnemyAllyList::Holds(lists->playerAllies, side);
        EXPECT_FALSE(hostile && allied) << side;
        return hostile ? Stance::Hostile : allied ? Stance::Allied : Stance::Neutral;
    }
    // Any name other than the two factions yields the pirate icon, so a misspelt side is not
    // caught here.
    engine::Image& IconOf(const std::string& side) const {
        return side == "Faction1" ? *lists->faction1Icon : side == "Faction2" ? *lists->faction2Icon : *lists->pirateIcon;
    }
};

TEST_F(RelationsTest, TheSectorsStartTakesEachSidesStanceFromReputation) {
    // The limits themselves belong to the stance: a faction is hostile at -25 and allied at 25,
    // with -24 to 24 neutral. Pirates are judged on a shifted scale, hostile up to 25 and allied
    // from 50.
    const ThresholdCase cases[] = {
        {"Faction1", "ReputationFaction1", -100, Stance::Hostile},
        {"Faction1", "ReputationFaction1", -25, Stance::Hostile},
        {"Faction1", "ReputationFaction1", -24, Stance::Neutral},
        {"Faction1", "ReputationFaction1", 24, Stance::Neutral},
        {"Faction1", "ReputationFaction1", 25, Stance::Allied},
        {"Faction2", "ReputationFaction2", -25, Stance::Hostile},
        {"Faction2", "ReputationFaction2", 0, Stance::Neutral},
        {"Faction2", "ReputationFaction2", 25, Stance::Allied},
        {"Pirate", "ReputationPirate", 25, Stance::Hostile},
        {"Pirate", "ReputationPirate", 26, Stance::Neutral},
        {"Pirate", "ReputationPirate", 49, Stance::Neutral},
        {"Pirate", "ReputationPirate", 50, Stance::Allied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side + " at " + std::to_string(c.standing));
        // All three keys are reset on each pass so that no earlier case leaks in. Pirates rest at
        // 40 because 0 would make them hostile.
        Saves::allSaves.ints = {{"ReputationFaction1", 0}, {"ReputationFaction2", 0}, {"ReputationPirate", 40}};
        Saves::allSaves.ints[c.key] = c.standing;
        EnterSector("Level 7");
        // A marker colour, painted after entry and before the relations are set, shows whether
        // that step touches the icon. At -24 Faction1's icon turns neutral; at -25 it keeps the
        // marker.
        IconOf(c.side).color = engine::Color::From8Bit(1, 2, 3);
        EXPECT_EQ(StanceOf(c.side), Stance::Neutral) << "every side is neutral until the relations are set";
        RunRealSeconds(0.02);
        EXPECT_EQ(StanceOf(c.side), c.stance);
        EXPECT_EQ(EnemyAllyList::Holds(lists->playerEnemiesTmp, c.side), c.stance == Stance::Hostile);
        const engine::Color icon = c.stance == Stance::Neutral ? Helper::neutralColor : engine::Color::From8Bit(1, 2, 3);
        EXPECT_EQ(IconOf(c.side).color, icon) << "a side that takes a stance is recoloured by the event's handlers";
    }
}

// The reputation component creates the keys first; a store without them reads 0 instead of
// stopping the lists before their refresh begins.
TEST_F(RelationsTest, AReputationMissingFromTheStoreReadsAsZero) {
    EnterSector("Level 7");
    // Clearing after entry removes whatever keys entry created, just before the lists read them.
    Saves::allSaves.ints.clear();
    RunRealSeconds(0.02);
    // Zero is neutral for the factions but below the pirates' hostile limit of 25, so Pirate is
    // the one enemy.
    EXPECT_EQ(lists->playerEnemies, (Sides{"Pirate"}));
    // The read must also leave the key in the store, since at() throws for a missing one.
    EXPECT_EQ(Saves::allSaves.ints.at("ReputationFaction1"), 0);
    EXPECT_FALSE(log.ContainsError("EnemyAllyList")) << "the fixture's bare map may complain; the lists may not";
    // Faction1 is neutral at 0, so it is made hostile first for its ship to count as a target.
    lists->MakeHostile("Faction1");
    Ship("Faction1");
    RunRealSeconds(kFirstRefresh);
    EXPECT_EQ(lists->playerAllTargetsSC.size(), 1u) << "the refresh runs";
}

TEST_F(RelationsTest, RelationsWaitForRealTimeDuringAPause) {
    Saves::allSaves.ints = {{"ReputationFaction1", -50}, {"ReputationFaction2", 0}, {"ReputationPirate", 0}};
    EnterSector("Level 7");
    // With the scale at zero game time stands still, so only a wait measured in real time can end.
    // The scale is global and is put back at the end for the tests that follow.
    engine::Time::SetTimeScale(0.0f);
    RunRealSeconds(0.05);
    EXPECT_EQ(lists->playerEnemies, (Sides{"Faction1", "Pirate"}));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RelationsTest, AMissionInTheSectorSetsNoRelationFromReputation) {
    // Without the mission these values would give every side a stance: hostile, allied and
    // hostile. Empty lists therefore show the flag at work.
    Saves::allSaves.ints = {{"ReputationFaction1", -100}, {"ReputationFaction2", 100}, {"ReputationPirate", -100}};
    ShipSpawner::missionInThisScene = true;
    EnterSector("Level 7");
    RunRealSeconds(0.1);
    EXPECT_TRUE(lists->playerEnemies.empty());
    EXPECT_TRUE(lists->playerAllies.empty());
}

TEST_F(RelationsTest, TheTutorialAlliesFaction2AndFightsThePiratesWhateverTheReputations) {
    // Each reputation argues against the expected result: by the normal limits Faction1 and
    // Faction2 would be hostile and the pirates allied.
    Saves::allSaves.ints = {{"ReputationFaction1", -100}, {"ReputationFaction2", -100}, {"ReputationPirate", 100}};
    ShipSpawner::missionInThisScene = true;
    // The key is removed first so that the "True" read below must have been written during this
    // test.
    engine::Settings::DeleteKey("TutorialCompleted");
    EnterSector("Tutorial");
    lists->faction1Icon->color = engine::Color::From8Bit(1, 2, 3);
    RunRealSeconds(0.05);
    EXPECT_EQ(engine::Settings::GetString("TutorialCompleted"), "True");
    EXPECT_EQ(StanceOf("Faction1"), Stance::Neutral);
    EXPECT_EQ(StanceOf("Faction2"), Stance::Allied);
    EXPECT_EQ(StanceOf("Pirate"), Stance::Hostile);
    // Unlike a side found neutral by its reputation, Faction1 keeps its icon colour here.
    EXPECT_EQ(lists->faction1Icon->color, engine::Color::From8Bit(1, 2, 3));
}

// The attacked list is compared with playerEnemiesTmp. Events are the announced sides in order,
// repeats included.
struct WriterCase {
    const char* name;
    std::function<void(EnemyAllyList&)> calls;
    Sides enemies;
    Sides attacked;
    Sides allies;
    Sides faction1Allies;
    std::vector<std::string> events;
};

TEST_F(RelationsTest, EachWriterChangesItsListsAndAnnouncesTheSide) {
    // Repeating a call adds no second list entry but announces the side again. StopAttackByPlayer
    // empties only the attacked list and announces nothing, while StartAttackOnlyByFaction adds an
    // enemy without touching the attacked or ally lists. Only an alliance with Faction1 puts
    // "Player" among faction1Allies, and turning hostile takes it out again.
    const WriterCase cases[] = {
        {"hostile", [](EnemyAllyList& l) { l.MakeHostile("Faction1"); }, {"Faction1"}, {"Faction1"}, {}, {},
         {"Faction1"}},
        {"hostile twice", [](EnemyAllyList& l) { l.MakeHostile("Faction1"), l.MakeHostile("Faction1"); },
         {"Faction1"}, {"Faction1"}, {}, {}, {"Faction1", "Faction1"}},
        {"allied", [](EnemyAllyList& l) { l.MakeAlly("Faction1"); }, {}, {}, {"Faction1"}, {"Player"}, {"Faction1"}},
        {"allied twice", [](EnemyAllyList& l) { l.MakeAlly("Faction1"), l.MakeAlly("Faction1"); }, {}, {},
         {"Faction1"}, {"Player"}, {"Faction1", "Faction1"}},
        {"an ally turned hostile", [](EnemyAllyList& l) { l.MakeAlly("Faction1"), l.MakeHostile("Faction1"); },
         {"Faction1"}, {"Faction1"}, {}, {}, {"Faction1", "Faction1"}},
        {"an enemy turned ally", [](EnemyAllyList& l) { l.MakeHostile("Faction1"), l.MakeAlly("Faction1"); }, {},
         {}, {"Faction1"}, {"Player"}, {"Faction1", "Faction1"}},
        {"the player stops attacking",
         [](EnemyAllyList& l) { l.MakeHostile("Faction1"), l.StopAttackByPlayer("Faction1"); }, {"Faction1"}, {}, {},
         {}, {"Faction1"}},
        {"an ally starts attacking",
         [](EnemyAllyList& l) { l.MakeAlly("Faction1"), l.StartAttackOnlyByFaction("Faction1"); }, {"Faction1"}, {},
         {"Faction1"}, {"Player"}, {"Faction1", "Faction1"}},
        {"a neutral side starts attacking", [](EnemyAllyList& l) { l.StartAttackOnlyByFaction("Faction1"); },
         {"Faction1"}, {}, {}, {}, {"Faction1"}},
        {"another side's ally", [](EnemyAllyList& l) { l.MakeAlly("Faction2"); }, {}, {}, {"Faction2"}, {},
         {"Faction2"}},
        {"a name that is no side", [](EnemyAllyList& l) { l.MakeAlly("Vorrax"); }, {}, {}, {"Vorrax"}, {},
         {"Vorrax"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShipSpawner::missionInThisScene = true;  // no relations from reputation
        EnterSector("Level 7");
        RunRealSeconds(0.05);
        std::vector<std::string> events;
        // Subscribing after the wait keeps anything announced during the sector's start out of the
        // record.
        lists->enemyAddedOrRemoved.Subscribe([&](const std::string& side) { events.push_back(side); });
        c.calls(*lists);
        EXPECT_EQ(lists->playerEnemies, c.enemies);
        EXPECT_EQ(lists->playerEnemiesTmp, c.attacked);
        EXPECT_EQ(lists->playerAllies, c.allies);
        EXPECT_EQ(lists->faction1Allies, c.faction1Allies);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(RelationsTest, HandlersRunInSubscriptionOrderAndSeeTheNewRelation) {
    ShipSpawner::missionInThisScene = true;
    EnterSector("Level 7");
    std::vector<std::string> calls;
    auto first = lists->enemyAddedOrRemoved.Subscribe([&](const std::string& side) {
        // The suffix appears only if MakeAlly changes the list before it announces the side.
        calls.push_back("first " + side + (EnemyAllyList::Holds(lists->playerAllies, side) ? " allied" : ""));
    });
    lists->enemyAddedOrRemoved.Subscribe([&](const std::string& side) { calls.push_back("second " + side); });
    lists->MakeAlly("Pirate");
    // Subscribe returns the token needed here; the second handler must go on receiving events.
    lists->enemyAddedOrRemoved.Unsubscribe(first);
    lists->MakeHostile("Faction2");
    EXPECT_EQ(calls, (std::vector<std::string>{"first Pirate allied", "second Pirate", "second Faction2"}));
}

TEST_F(RelationsTest, AShipRecoloursItselfWhenItsSideIsAnnounced) {
    ShipSpawner::missionInThisScene = true;
    EnterSector("Level 7");
    ShipController* ship = Ship("Faction2");
    Frames(1);
    // No frame runs between either call and its check, so the ship has to recolour within the
    // announcement itself.
    lists->MakeHostile("Faction2");
    EXPECT_EQ(ship->shipStats->circleImage->color, Helper::enemyColor);
    lists->MakeAlly("Faction2");
    EXPECT_EQ(ship->shipStats->circleImage->color, Helper::allyColor);
}

}  // namespace
