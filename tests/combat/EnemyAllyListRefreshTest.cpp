/*
 * Checks the periodic refresh of the faction lists: who each side may shoot at, the layer masks
 * that go with it, the saved mark, the option buttons and the pairing of missiles between sides.
 * Relations are set by the tests through MakeHostile and MakeAlly, and mostly show only after the
 * next pass. The first pass waits on real time and later ones come once per second of game time,
 * so the tests use RunRealSeconds up to the first pass and RunGameSeconds after it. Sides count as
 * present only where a test raises their flag.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/combat/ObjectPool.h"
#include "game/sector/NavMenu.h"
#include "tests/combat/EnemyAllyListFixture.h"

using namespace fleet;
using fleet::testing::EnemyAllyListTest;
using fleet::testing::Kind;
using Sides = EnemyAllyList::Sides;
using Ships = EnemyAllyList::Ships;

namespace {

class RefreshTest : public EnemyAllyListTest {
protected:
    // A sector whose relations come from the test, not from reputation.
    void SetUp() override {
        // The base class enters the sector once with the mission flag down. It is entered again
        // with the flag up, which keeps reputation from setting the relations.
        EnemyAllyListTest::SetUp();
        ShipSpawner::missionInThisScene = true;
        EnterSector("Level 7");
        RunRealSeconds(0.05);
        ShipSpawner::missionInThisScene = false;
    }
    static bool Lists(const Ships& ships, const ShipController* ship) {
        for (const auto& s : ships)
            if (s.get() == ship) return true;
        return false;
    }
};

TEST_F(RefreshTest, TheFirstPassComesAfterRealTimeAndTheNextOnesEverySecondOfGameTime) {
    lists->MakeHostile("Pirate");
    ShipController* pirate = Ship("Pirate");
    // SetUp has already used 0.05 s, so this stops 0.03 s short of the first pass. The 0.06 s that
    // follow end 0.03 s after it, with the time scale at zero.
    RunRealSeconds(kFirstRefresh - 0.05 - 0.03);
    EXPECT_TRUE(lists->playerAllTargetsSC.empty());
    engine::Time::SetTimeScale(0.0f);  // the first wait is on real time
    RunRealSeconds(0.06);
    ASSERT_EQ(lists->playerAllTargetsSC.size(), 1u);
    Remove(pirate);
    RunRealSeconds(3.0);
    EXPECT_EQ(lists->playerAllTargetsSC.size(), 1u) << "the later waits are on game time";
    engine::Time::SetTimeScale(1.0f);
    // The second pass is due after 1 s of game time: 0.9 s is too early, and 1.1 s in all is past
    // it.
    RunGameSeconds(0.9);
    EXPECT_EQ(lists->playerAllTargetsSC.size(), 1u);
    RunGameSeconds(0.2);
    EXPECT_TRUE(lists->playerAllTargetsSC.empty());
}

TEST_F(RefreshTest, TheTargetListsFollowTheRelationsFromTheNextPass) {
    lists->isFaction1Present = lists->isFaction2Present = lists->isPiratePresent = true;
    ShipController* player = Ship("Player", Kind::PlayerCarrier);
    ShipController* fighter = Ship("Player", Kind::PlayerFighter);
    ShipController* f1 = Ship("Faction1");
    ShipController* f2 = Ship("Faction2");
    ShipController* pirate = Ship("Pirate");
    lists->MakeHostile("Faction1");
    lists->MakeAlly("Faction2");
    RunRealSeconds(kFirstRefresh);
    EXPECT_EQ(lists->playerAllTargetsSC, (Ships{f1}));
    // The player's ships come first, then the other faction, then the pirates. The list without
    // fighters keeps the same order and drops only the fighter.
    EXPECT_EQ(lists->faction1AllTargetsSC, (Ships{player, fighter, f2, pirate}));
    EXPECT_EQ(lists->faction1AllTargetsSCExcludingFighters, (Ships{player, f2, pirate}));
    EXPECT_EQ(lists->faction2AllTargetsSC, (Ships{f1, pirate})) << "allied sides still fight the others";
    EXPECT_EQ(lists->pirateAllTargetsSC, (Ships{f1, f2})) << "neutral pirates spare the player";

    // Faction 1 stays hostile after this. It therefore remains in the full target list at the next
    // pass and leaves only playerAllTargetsTmpSC, the list of those the player attacks.
    lists->StopAttackByPlayer("Faction1");
    lists->MakeHostile("Faction2");
    EXPECT_EQ(lists->playerAllTargetsTmpSC, (Ships{f1})) << "unchanged until the next pass";
    RunGameSeconds(1.0);
    EXPECT_EQ(lists->playerAllTargetsSC, (Ships{f1, f2}));
    EXPECT_EQ(lists->playerAllTargetsTmpSC, (Ships{f2})) << "the player no longer attacks faction 1";
    EXPECT_EQ(lists->faction2AllTargetsSC, (Ships{player, fighter, f1, pirate}));
}

// The flag alone decides whether a side's list is rebuilt: faction 1 has no ship in this test and
// still gets targets while it is up. The pirate made during its absence is added only once the
// flag is raised again.
TEST_F(RefreshTest, AnAbsentSideKeepsTheTargetsOfItsLastPass) {
    lists->isFaction1Present = true;
    ShipController* f2 = Ship("Faction2");
    RunRealSeconds(kFirstRefresh);
    ASSERT_EQ(lists->faction1AllTargetsSC, (Ships{f2}));
    lists->isFaction1Present = false;
    ShipController* pirate = Ship("Pirate");
    RunGameSeconds(1.0);
    EXPECT_EQ(lists->faction1AllTargetsSC, (Ships{f2}));
    // Faction 2 has a ship but was never marked present, so no list was built for it.
    EXPECT_TRUE(lists->faction2AllTargetsSC.empty());
    lists->isFaction1Present = true;
    RunGameSeconds(1.0);
    EXPECT_EQ(lists->faction1AllTargetsSC, (Ships{f2, pirate}));
}

TEST_F(RefreshTest, AnEscortFreighterIsATargetOfTheOtherSidesWhateverTheirRelation) {
    lists->isFaction1Present = lists->isFaction2Present = lists->isPiratePresent = true;
    lists->MakeAlly("Faction2");
    lists->MakeAlly("Pirate");
    engine::GameObject* object =
        MakeShipObject({.name = "Escort", .tag = "Player", .kind = Kind::PlayerCarrier, .shipNumber = 4});
    // Set while the object is still inactive, so the ship already is an escort when it wakes.
    object->GetComponent<ShipController>()->isEscortFreighterF1 = true;
    object->SetActive(true);
    ShipController* escort = object->GetComponent<ShipController>();
    RunRealSeconds(kFirstRefresh);
    // An F1 escort is spared by faction 1 itself, while faction 2 and the pirates list it even
    // though both are allied with the player.
    EXPECT_FALSE(Lists(lists->faction1AllTargetsSC, escort));
    EXPECT_TRUE(Lists(lists->faction2AllTargetsSC, escort));
    EXPECT_TRUE(Lists(lists->faction2AllTargetsSCExcludingFighters, escort));
    EXPECT_TRUE(Lists(lists->pirateAllTargetsSC, escort));
    EXPECT_TRUE(escort->enemyPresentForEscortFreighter);
    // The mark is worked out anew at each pass, so it falls once no present side lists the escort.
    lists->isFaction2Present = lists->isPiratePresent = false;
    RunGameSeconds(1.0);
    EXPECT_FALSE(escort->enemyPresentForEscortFreighter) << "no present side listed it";
}

// The sides the player fights, then the expected masks: four for attack and four for defence, in
// the order player, faction 1, faction 2, pirates.
struct MaskCase {
    Sides enemies;
    std::int32_t player, faction1, faction2, pirates;
    std::int32_t playerDefence, faction1Defence, faction2Defence, piratesDefence;
};

// The factions and the pirates always fight each other, so only the player's bits depend on the
// case. With faction 1 hostile the player's mask is 1536, and faction 1's grows from 6144 + 24576
// = 30720 by 72 to 30792. For defence the player's bit is 128, as in 32768 + 65536 + 128 = 98432.
TEST_F(RefreshTest, TheTargetMasksAddTheLayersOfTheSidesEachSideFights) {
    const MaskCase cases[] = {
        {{}, 0, 6144 + 24576, 1536 + 24576, 1536 + 6144, 0, 32768 + 65536, 256 + 65536, 256 + 32768},
        {{"Faction1"}, 1536, 30792, 26112, 7680, 256, 98432, 65792, 33024},
        {{"Faction2"}, 6144, 30720, 26184, 7680, 32768, 98304, 65920, 33024},
        {{"Pirate"}, 24576, 30720, 26112, 7752, 65536, 98304, 65792, 33152},
        {{"Faction1", "Pirate"}, 26112, 30792, 26112, 7752, 65792, 98432, 65792, 33152},
        {{"Faction1", "Faction2"}, 7680, 30792, 26184, 7680, 33024, 98432, 65920, 33024},
        {{"Faction2", "Pirate"}, 30720, 30720, 26184, 7752, 98304, 98304, 65920, 33152},
        {{"Faction1", "Faction2", "Pirate"}, 32256, 30792, 26184, 7752, 98560, 98432, 65920, 33152},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.enemies));
        // The same lists serve all cases, so each call must build the masks afresh; bits left over
        // from the case before would show up as a wrong sum.
        lists->playerEnemies = c.enemies;
        lists->SetTargetShipLayers();
        EXPECT_EQ(lists->playerTargetShipLayerAttack, c.player);
        EXPECT_EQ(lists->faction1TargetShipLayerAttack, c.faction1);
        EXPECT_EQ(lists->faction2TargetShipLayerAttack, c.faction2);
        EXPECT_EQ(lists->pirateTargetShipLayerAttack, c.pirates);
        EXPECT_EQ(lists->playerTargetShipLayerDefence, c.playerDefence);
        EXPECT_EQ(lists->faction1TargetShipLayerDefence, c.faction1Defence);
        EXPECT_EQ(lists->faction2TargetShipLayerDefence, c.faction2Defence);
        EXPECT_EQ(lists->pirateTargetShipLayerDefence, c.piratesDefence);
    }
}

TEST_F(RefreshTest, TheRefreshWritesTheMasks) {
    lists->MakeHostile("Faction1");
    RunRealSeconds(kFirstRefresh);
    EXPECT_EQ(lists->playerTargetShipLayerAttack, 1536);
    EXPECT_EQ(lists->faction1TargetShipLayerAttack, 6144 + 24576 + 72);
    // The ally's mask loses the 72 again at the next pass, and the player's mask goes back to 0.
    lists->MakeAlly("Faction1");
    RunGameSeconds(1.0);
    EXPECT_EQ(lists->playerTargetShipLayerAttack, 0);
    EXPECT_EQ(lists->faction1TargetShipLayerAttack, 6144 + 24576);
}

struct SaveRequestCase {
    const char* name;
    bool mission, cinematic, pursuers, hostileShip;
    bool asked;
};

// Each of the last four cases changes one condition, and each is enough to stop the mark. The
// pirates are hostile in all five, so a hostile relation without a ship still leaves the sector
// calm.
TEST_F(RefreshTest, ACalmSectorIsMarkedSavedAtTheFirstPass) {
    const SaveRequestCase cases[] = {
        {"calm", false, false, false, false, true},
        {"a hostile ship", false, false, false, true, false},
        {"a mission", true, false, false, false, false},
        {"the cinematic", false, true, false, false, false},
        {"pursuers entering", false, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShipSpawner::missionInThisScene = true;
        EnterSector("Level 7");
        RunRealSeconds(0.05);
        lists->MakeHostile("Pirate");
        // Set after the relations have settled, so the case's own mission flag is what the first
        // pass sees.
        ShipSpawner::missionInThisScene = c.mission;
        lists->isCinematicScene = c.cinematic;
        lists->hostileShipEnteringSector = c.pursuers;
        if (c.hostileShip) Ship("Pirate");
        // Ends 0.02 s after the first pass, before a second one can run.
        RunRealSeconds(kFirstRefresh - 0.05 + 0.02);
        EXPECT_EQ(lists->savedInStart, c.asked);
    }
}

TEST_F(RefreshTest, TheOptionButtonsShowInACalmSectorAndHideWhileThePlayerHasTargets) {
    lists->navMenu = engine::GameObject::Create("Navigation")->AddComponent<NavMenu>();
    lists->MakeHostile("Pirate");
    ShipController* pirate = Ship("Pirate");
    RunRealSeconds(kFirstRefresh);
    EXPECT_FALSE(lists->navMenu->isOptionButtonsVisible);
    Remove(pirate);
    RunGameSeconds(1.0);
    EXPECT_TRUE(lists->navMenu->isOptionButtonsVisible);
    Ship("Pirate");
    RunGameSeconds(1.0);
    EXPECT_FALSE(lists->navMenu->isOptionButtonsVisible);
    ShipSpawner::missionInThisScene = true;
    // The last pirate ship is still there, but without enemies the player has no targets. Only the
    // mission is left to keep the buttons hidden.
    lists->playerEnemies.clear();
    RunGameSeconds(1.0);
    EXPECT_FALSE(lists->navMenu->isOptionButtonsVisible) << "never during a mission";
}

// The pool is given no items to copy, so its list holds just the missiles added by hand, in a
// known order: one for each side and one untagged, which no list should ever take.
class MissileListsTest : public EnemyAllyListTest {
protected:
    void SetUp() override {
        EnemyAllyListTest::SetUp();
        ShipSpawner::missionInThisScene = true;
        EnterSector("Level 7");
        ShipSpawner::missionInThisScene = false;
        engine::GameObject* poolObject = engine::GameObject::Create("Pool");
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<ObjectPool>();
        poolObject->SetActive(true);
        for (const char* tag : {"PlayerMissile", "Faction1Missile", "Faction2Missile", "PirateMissile", "Untagged"})
            AddToPool(tag);
    }
    engine::GameObject* AddToPool(const std::string& tag) {
        engine::GameObject* missile = engine::GameObject::Create(tag + " " + std::to_string(pool->pooledObjects.size()),
                                                                 &pool->transform());
        missile->SetTag(tag);
        missile->SetActive(false);
        pool->pooledObjects.emplace_back(missile);
        return missile;
    }
    static std::vector<std::string> Tags(const EnemyAllyList::Missiles& missiles) {
        std::vector<std::string> tags;
        for (const auto& m : missiles) tags.push_back(m->tag());
        return tags;
    }
    ObjectPool* pool = nullptr;
};

// When two sides pair, each gets the other's missiles that are in the pool at that moment.
// Factions and pirates pair by being present, the player by being hostile to a present side. A
// pairing is made once and is not undone by a later alliance.
TEST_F(MissileListsTest, SidesPairOnceAfterTwoSecondsAndThePairingsOnlyGrow) {
    using Tags_ = std::vector<std::string>;
    lists->isFaction1Present = lists->isPiratePresent = true;
    Ship("Faction1");
    Ship("Pirate");  // present sides that are not beaten
    lists->MakeHostile("Pirate");
    RunGameSeconds(1.9);
    EXPECT_TRUE(lists->allMissilesToTargetF1.empty());
    // Pairing is due at 2 s: nothing has happened at 1.9 s, and it is done at 2.1 s.
    RunGameSeconds(0.2);
    EXPECT_EQ(Tags(lists->allMissilesToTargetF1), (Tags_{"PirateMissile"}));
    EXPECT_EQ(Tags(lists->allMissilesToTargetPirate), (Tags_{"Faction1Missile", "PlayerMissile"}));
    EXPECT_EQ(Tags(lists->allMissilesToTargetPlayer), (Tags_{"PirateMissile"}));
    EXPECT_TRUE(lists->allMissilesToTargetF2.empty()) << "faction 2 is not present";

    lists->MakeAlly("Pirate");
    lists->MakeHostile("Faction1");
    // The pirates have already paired with both faction 1 and the player, so this second pirate
    // missile appears in neither list.
    AddToPool("PirateMissile");
    RunGameSeconds(3.0);
    EXPECT_EQ(Tags(lists->allMissilesToTargetPlayer), (Tags_{"PirateMissile", "Faction1Missile"}))
        << "the pirates stay paired; faction 1 pairs now";
    EXPECT_EQ(Tags(lists->allMissilesToTargetF1), (Tags_{"PirateMissile", "PlayerMissile"}));
    EXPECT_EQ(Tags(lists->allMissilesToTargetPirate), (Tags_{"Faction1Missile", "PlayerMissile"}))
        << "a missile made after a pairing reaches only later pairings";
}

}  // namespace
