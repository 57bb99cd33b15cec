/*
 * Follows a ship's record through its life: side, speed and sorting order as it wakes, its place
 * in the side lists and strength totals while enabled, and its state through death and reuse.
 * Ships come from the fixture either awake, through MakeShip, or as sleeping objects whose fields
 * a test changes before SetActive. Much of the outcome lands in shared state, namely the strength
 * totals and layerAvailable, which are static, and the fixture's faction lists. Timing matters:
 * some results are there at once, others after a frame or a set delay, so the tests step the clock
 * before they look.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/galaxy/PirateHunt.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"
#include "tests/combat/CombatFixture.h"

using namespace fleet;
using engine::Vector3;
using fleet::testing::Kind;
using fleet::testing::ShipSpec;

namespace {

class ShipRecordTest : public fleet::testing::CombatTest {};

TEST_F(ShipRecordTest, AShipWakesWithItsSideFromItsTagAndItsOwnStatCanvas) {
    struct Case {
        std::string tag;
        bool player, faction1, faction2, pirate;
    };
    const Case cases[] = {{"Player", true, false, false, false}, {"Faction1", false, true, false, false},
                          {"Faction2", false, false, true, false}, {"Pirate", false, false, false, true},
                          {"Untagged", false, false, false, false}};
    // The ships of earlier rounds stay in the scene with the same name and number. A ship that
    // looked for its canvas or effects outside its own hierarchy could pick up theirs, and the
    // count of two effects would grow.
    for (const Case& c : cases) {
        ShipController& ship = *MakeShip({.name = "Warship", .tag = c.tag, .shipNumber = 3});
        EXPECT_EQ(ship.isPlayer, c.player) << c.tag;
        EXPECT_EQ(ship.isFaction1, c.faction1) << c.tag;
        EXPECT_EQ(ship.isFaction2, c.faction2) << c.tag;
        EXPECT_EQ(ship.isPirate, c.pirate) << c.tag;
        ASSERT_TRUE(ship.shipStats) << c.tag;
        EXPECT_EQ(ship.shipStats->gameObject().parentObject()->parentObject(), &ship.gameObject());
        // The key joins the name and the ship number, here Warship and 3.
        EXPECT_EQ(ship.shipStats->key, "Warship3");
        EXPECT_EQ(ship.shieldCollider->gameObject().name(), "Shield");
        EXPECT_EQ(ship.sparkNSmokesParent.get(), &ship.shieldCollider->gameObject());
        EXPECT_EQ(ship.shipStats->sparkNSmokes.size(), 2u) << "the ship's own effects";
        EXPECT_FLOAT_EQ(ship.speed, 3.0f);
    }
}

TEST_F(ShipRecordTest, InTheHostileForcesSectorEveryShipButAProtectedOneFliesAtSpeedTwo) {
    // Makes the active scene the saved sector. It has to be written before the ships are made,
    // since they settle their speed as they wake; the usual speed here is 3, which the ship with
    // cantKilled keeps.
    Saves::allSaves.strings["VorraxSector"] = engine::SceneManager::GetActiveScene().name();
    EXPECT_FLOAT_EQ(MakeShip({.kind = Kind::EnemyCarrier})->speed, 2.0f);
    EXPECT_FLOAT_EQ(MakeShip({.tag = "Player", .kind = Kind::PlayerCarrier})->speed, 2.0f);
    EXPECT_FLOAT_EQ(MakeShip({.kind = Kind::EnemyCarrier, .cantKilled = true})->speed, 3.0f);
}

TEST_F(ShipRecordTest, ShipsTakeBandsOfSixSortingOrdersInStartOrderAfreshInEachScene) {
    ShipController* a = MakeShip({.name = "A"});
    ShipController* fighter = MakeShip({.name = "F", .kind = Kind::EnemyFighter});
    ShipController* b = MakeShip({.name = "B", .kind = Kind::Station});
    ShipController* c = MakeShip({.name = "C", .tag = "Player", .kind = Kind::PlayerCarrier});
    // Sorting orders are handed out at the ships' start, so a frame has to pass before they can be
    // read.
    Frames(1);
    // The fighter was made between A and B but uses up no band and stays at 0, so B gets 6 and C
    // gets 12. The next free order is then 12 + 6 = 18.
    EXPECT_EQ(a->orderInLayer, 0);
    EXPECT_EQ(b->orderInLayer, 6);
    EXPECT_EQ(c->orderInLayer, 12);
    EXPECT_EQ(c->spriteRenderer->sortingOrder, 12);
    EXPECT_EQ(fighter->orderInLayer, 0);
    EXPECT_EQ(ShipController::layerAvailable, 18);
    // Sparks are drawn one order below their own ship, 12 - 1 = 11, which is still above the
    // band's start for B at 6.
    for (auto& ps : c->shipStats->sparkPS) EXPECT_EQ(ps->sortingOrder, 11);

    // The counter is static and would otherwise carry 18 over into the next scene; a reload has to
    // bring it back to 0 before new ships start.
    Reload("Next Sector");
    EXPECT_EQ(ShipController::layerAvailable, 0);
    ShipController* again = MakeShip({.name = "A"});
    Frames(1);
    EXPECT_EQ(again->orderInLayer, 0);
}

TEST_F(ShipRecordTest, EachEnableAddsTheValueToItsSideAfterAFiftiethOfASecond) {
    struct Case {
        std::string tag;
        Kind kind;
        float* strength;
    };
    // The rows point at four different totals, so the zero expected at first is not disturbed by
    // ships of earlier rows.
    const Case cases[] = {{"Player", Kind::PlayerCarrier, &ShipSpawner::playerStrenght},
                          {"Faction1", Kind::EnemyCarrier, &ShipSpawner::faction1Strenght},
                          {"Faction2", Kind::EnemyCarrier, &ShipSpawner::faction2Strenght},
                          {"Pirate", Kind::Station, &ShipSpawner::pirateStrenght}};
    for (const Case& c : cases) {
        engine::GameObject* object = MakeShipObject({.tag = c.tag, .kind = c.kind});
        // Set while the ship still sleeps, so the value is in place when enabling starts the
        // delayed addition.
        object->GetComponent<ShipController>()->totalValue = 500;
        object->SetActive(true);
        // The addition is due after 0.02 seconds: at 0.015 the total is still 0, at 0.025 it holds
        // 500.
        RunGameSeconds(0.015);
        EXPECT_EQ(*c.strength, 0.0f) << c.tag;
        RunGameSeconds(0.01);
        EXPECT_EQ(*c.strength, 500.0f) << c.tag;
        // Disabling takes nothing back and the second enable adds again, so the total reaches 500
        // + 500 = 1000. Switching a ship off and on therefore counts it twice.
        object->SetActive(false);
        object->SetActive(true);
        RunGameSeconds(0.03);
        EXPECT_EQ(*c.strength, 1000.0f) << c.tag;
    }
}

// Unlike the ships above, a fighter works out its own totalValue as it wakes: 30 + 6 x 20 = 150,
// times 10 gives 1500. Its death takes that amount off the side's total again.
TEST_F(ShipRecordTest, AFighterAddsItsOwnValueAtWakeAndNothingAfterItsDeath) {
    ShipController& fighter = *MakeShip({.tag = "Faction2", .kind = Kind::EnemyFighter, .hull = 30, .speed = 3});
    // (hull + (speed + rotateSpeed + 1) x 20) x 10
    EXPECT_FLOAT_EQ(fighter.totalValue, (30 + (3 + 2 + 1) * 20) * 10.0f);
    RunGameSeconds(0.05);
    EXPECT_FLOAT_EQ(ShipSpawner::faction2Strenght, 1500.0f);
    // Chooses the short death, in which Killed switches the object off at once instead of running
    // a destruction.
    fighter.deathWithoutExplosion = true;
    fighter.Killed();
    EXPECT_FALSE(fighter.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ShipSpawner::faction2Strenght, 0.0f);
    // A fighter that died can be enabled again, as a pooled one would be. It returns with isKilled
    // cleared and its side's tag restored, but the total stays at 0, because the value is not
    // added a second time.
    fighter.gameObject().SetActive(true);
    RunGameSeconds(0.05);
    EXPECT_FLOAT_EQ(ShipSpawner::faction2Strenght, 0.0f);
    EXPECT_FALSE(fighter.isKilled);
    EXPECT_TRUE(fighter.CompareTag("Faction2"));
}

TEST_F(ShipRecordTest, ShipsJoinTheirSidesListsWhenEnabledAndLeaveThemWhenDisabled) {
    ShipController* carrier = MakeShip({.tag = "Player", .kind = Kind::PlayerCarrier});
    ShipController* fighter = MakeShip({.tag = "Player", .kind = Kind::PlayerFighter});
    ShipController* pirate = MakeShip({.tag = "Pirate", .kind = Kind::EnemyCarrier});
    ShipController* station = MakeShip({.tag = "Pirate", .kind = Kind::Station});
    // The flags are changed before the object is switched on, because joining the lists reads them
    // at that moment. This ship carries the player's tag and the carrier flag, yet it belongs in
    // the escort slot.
    engine::GameObject* escortObject = MakeShipObject({.tag = "Player", .kind = Kind::Freighter});
    auto* escort = escortObject->GetComponent<ShipController>();
    escort->isEnemyFreighter = false;
    escort->isPlayerCarrier = true;
    escort->isEscortFreighterF2 = true;
    escortObject->SetActive(true);

    // Three enabled ships have the player's tag, but the escort is left out, so the full list
    // holds the carrier and the fighter. The fighter list stores transforms where the others store
    // controllers.
    EXPECT_EQ(lists->allPlayerSC.size(), 2u);
    EXPECT_EQ(lists->allPlayerCarriersSC.size(), 1u);
    EXPECT_EQ(lists->allPlayerSCExcludingFighters.size(), 1u);
    ASSERT_EQ(lists->allPlayerFighters.size(), 1u);
    EXPECT_EQ(lists->allPlayerFighters[0].get(), &fighter->transform());
    EXPECT_EQ(lists->escortFreighterF2SC.get(), escort);
    // The station counts as a ship other than a fighter but not as a carrier, hence two, two and
    // one.
    EXPECT_EQ(lists->allPirateSC.size(), 2u);
    EXPECT_EQ(lists->allPirateSCExcludingFighters.size(), 2u);
    ASSERT_EQ(lists->allPirateCarriersSC.size(), 1u);
    EXPECT_EQ(lists->allPirateCarriersSC[0].get(), pirate);

    // Disabling alone, without a death, has to remove the ships and clear the escort slot, so that
    // no list still refers to a sleeping ship.
    for (ShipController* ship : {carrier, fighter, pirate, station, escort}) ship->gameObject().SetActive(false);
    EXPECT_TRUE(lists->allPlayerSC.empty());
    EXPECT_TRUE(lists->allPlayerFighters.empty());
    EXPECT_TRUE(lists->allPlayerCarriersSC.empty());
    EXPECT_TRUE(lists->allPirateSC.empty());
    EXPECT_TRUE(lists->allPirateCarriersSC.empty());
    EXPECT_FALSE(lists->escortFreighterF2SC);
}

TEST_F(ShipRecordTest, ARelationChangeRecoloursOnlyTheShipsOfThatSide) {
    ShipController* f1 = MakeShip({.tag = "Faction1"});
    ShipController* f2 = MakeShip({.tag = "Faction2"});
    // A selected ship wears its outline on the sprite, so a change of relation has to reach the
    // renderer as well as the stored material.
    f2->isSelected = true;
    Frames(1);
    EXPECT_EQ(f1->shipStats->circleImage->color, Helper::neutralColor);

    // A one-sided attack splits the two signs: the circle keeps the neutral colour while the
    // outline already turns to the enemy one.
    lists->playerEnemiesTmp = {"Faction2"};  // the player attacks faction 2, which does not attack back
    lists->enemyAddedOrRemoved.Invoke("Faction2");
    EXPECT_EQ(f2->shipStats->circleImage->color, Helper::neutralColor);
    EXPECT_EQ(f2->selectedOutlineMaterial.name(), "materials/Outline Enemy");
    EXPECT_EQ(f2->spriteRenderer->material.name(), "materials/Outline Enemy");

    lists->playerEnemies = {"Faction2"};
    lists->playerAllies = {"Faction1"};
    // The event names a single side. Faction1 is already in the ally list here, yet its circle
    // stays neutral until its own name is sent.
    lists->enemyAddedOrRemoved.Invoke("Faction2");
    EXPECT_EQ(f2->shipStats->circleImage->color, Helper::enemyColor);
    EXPECT_EQ(f1->shipStats->circleImage->color, Helper::neutralColor);
    lists->enemyAddedOrRemoved.Invoke("Faction1");
    EXPECT_EQ(f1->shipStats->circleImage->color, Helper::allyColor);
    EXPECT_EQ(f1->selectedOutlineMaterial.name(), "materials/Outline Ally");
    // For a ship that is not selected the new outline is stored but not put on the sprite.
    EXPECT_NE(f1->spriteRenderer->material.name(), "materials/Outline Ally") << "not selected";

    // While disabled the ship does not hear the event, so its circle keeps the ally colour even
    // though the alliance is gone.
    f1->gameObject().SetActive(false);
    lists->playerAllies.clear();
    lists->enemyAddedOrRemoved.Invoke("Faction1");
    EXPECT_EQ(f1->shipStats->circleImage->color, Helper::allyColor) << "a disabled ship is not subscribed";
}

TEST_F(ShipRecordTest, OnlyADeathCountsDownTheMissionThatBroughtTheShip) {
    auto* hunt = engine::GameObject::Create("Hunt")->AddComponent<PirateHunt>();
    hunt->pirateCount = 2;
    hunt->numberOfWaypoints = 1;
    ShipController* jumper = MakeShip({.tag = "Pirate"});
    ShipController* victim = MakeShip({.tag = "Pirate"});
    jumper->pirateHunt = hunt;
    victim->pirateHunt = hunt;
    // Leaving without isKilled set, as in a jump away, does not lower the count; the victim below
    // is flagged first, so its disabling takes the count from 2 to 1.
    jumper->gameObject().SetActive(false);
    EXPECT_EQ(hunt->pirateCount, 2);
    victim->isKilled = true;
    victim->gameObject().SetActive(false);
    EXPECT_EQ(hunt->pirateCount, 1);

    ShipController* last = MakeShip({.tag = "Pirate"});
    last->pirateHunt = hunt;
    last->isKilled = true;
    last->gameObject().SetActive(false);
    EXPECT_EQ(hunt->pirateCount, 0);
    // With numberOfWaypoints at 1, reaching zero pirates asks for the next spawn and does not
    // complete the mission.
    EXPECT_TRUE(log.Contains("PirateHunt: SpawnNext"));
    EXPECT_FALSE(log.Contains("PirateHunt: MissionCompleted"));
}

TEST_F(ShipRecordTest, KilledTwiceStartsOneDestructionAndTheShipCoastsDown) {
    ShipController& ship = *MakeShip({.speed = 3.0f});
    ShipController& station = *MakeShip({.name = "Station", .kind = Kind::Station, .speed = 0.0f});
    Frames(1);
    ship.Killed();
    // The second call must change nothing; the log count at the end would show a second
    // destruction.
    ship.Killed();
    station.Killed();
    // The tag goes at once, before any time has passed, so a dying ship no longer answers to its
    // side.
    EXPECT_TRUE(ship.CompareTag("Untagged"));
    RunGameSeconds(1.0);
    // The speed falls evenly from 3 to 0.5 over two seconds: halfway it is 3 - 1.25 = 1.75. A
    // station that starts at 0 must stay there and not be lifted to the final 0.5.
    EXPECT_NEAR(ship.speed, 1.75f, 0.15f);
    RunGameSeconds(1.1);
    EXPECT_FLOAT_EQ(ship.speed, 0.5f);
    EXPECT_FLOAT_EQ(station.speed, 0.0f);
    RunGameSeconds(7.0);
    EXPECT_FALSE(ship.gameObject().activeSelf());
    EXPECT_TRUE(ship.isKilled);
    int sequences = 0;
    // The ships have no destroyedPrefab, so the message serves as a marker for a destruction that
    // ran. Its single appearance also covers the station, whose death adds no such line.
    for (const auto& line : log.Lines()) sequences += line.text.find("Ship has no destroyedPrefab") != std::string::npos;
    EXPECT_EQ(sequences, 1);
}

TEST_F(ShipRecordTest, TheJumpInSlideStopsAtNinetyFourPercentOfTheWay) {
    ShipController& ship = *MakeShip();
    auto* host = engine::GameObject::Create("Spawner")->AddComponent<ShipSpawner>();
    // The slide is a routine and needs an object to run it, here a spawner. Its first step runs at
    // once, which is why target already holds the full 100 before any time has passed.
    host->StartRoutine(ship.AllyExitHyperJumpIntercept({100, 0, 0}));
    EXPECT_EQ(ship.target, (Vector3{100, 0, 0}));
    RunGameSeconds(0.6);
    // The ship stops at 0.94 x 100 = 94, short of its target, with one unit allowed for the size
    // of the last step.
    EXPECT_NEAR(ship.transform().position().x, 94.0f, 1.0f);
}

TEST_F(ShipRecordTest, AFighterRedrawsItsSpeedEveryFiveSecondsUnlessItsRotationIsHeld) {
    ShipController& fighter = *MakeShip({.kind = Kind::EnemyFighter});
    fighter.disableRotation = true;
    const float speed = fighter.speed;
    // Passes the redraw due at 5 seconds while rotation is held, so the old speed must survive it.
    // The next run ends at 10.1, just after the following redraw, whose result is random and is
    // therefore checked against its bounds of 2 and 4.
    RunGameSeconds(5.1);
    EXPECT_FLOAT_EQ(fighter.speed, speed);

    fighter.disableRotation = false;
    RunGameSeconds(5.0);
    EXPECT_GE(fighter.speed, 2.0f);
    EXPECT_LE(fighter.speed, 4.0f);
}

}  // namespace
