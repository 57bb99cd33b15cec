/*
 * Checks the life of a pick-up from the wreck to the cargo hold. A wreck drops credits and perhaps
 * a module, which scatter on game time and later glide to a player ship on real time. Contact with
 * the player's hull then pays the credits or puts the module's name into a cargo slot, which leads
 * to a delayed save. Random draws are forced in the order the dropper takes them, so adding or
 * moving a draw there shifts the values these tests rely on.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/sector/LootFixture.h"
#include "tests/state/RecordingDataService.h"

using namespace engine;
using fleet::Saves;
using fleet::UncollectedLoot;
using fleet::testing::LootTest;

namespace {

// The rows fit a rare drop when r is below the ship's class: class 5 with 0.08 gives r = 4 and the
// rare module, while 0.1 gives r = 5 and falls through to the level draw. Class 0 never gets that
// far, as even r = 0 is not below it.
struct Drop {
    int shipClass;
    float rareDraw;   // r = floor(draw × 50)
    float levelDraw;  // a module of the ship's level above 0.6
    const char* module;
};

TEST_F(LootTest, EveryWreckDropsCreditsAndAModuleByClassOrRareList) {
    for (Drop d : {Drop{0, 0.0f, 0.99f, nullptr}, Drop{5, 0.08f, 0.0f, "Rare Beam"}, Drop{5, 0.1f, 0.61f, "Level5 Gun"},
                   Drop{1, 0.5f, 0.6f, nullptr}, Drop{1, 0.5f, 0.9f, "Level1 Gun"}, Drop{7, 0.12f, 0.0f, "Rare Beam"},
                   Drop{7, 0.5f, 0.99f, nullptr}}) {
        // Clears the last row's pick-ups, and the frame lets the removal take effect before the
        // next count. The inactive templates are not found, so they survive.
        for (UncollectedLoot* old : FindObjectsOfType<UncollectedLoot>()) Destroy(&old->gameObject());
        Frames(1);
        GameObject* wreck = GameObject::Create("Wreck");
        // Credit scatter and turn, the rare draw, then the level draw or the list entry, and the module's scatter.
        Random::ForceNext({0.5f, 0.5f, 0.5f, d.rareDraw, d.levelDraw, 0.0f, 0.5f, 0.5f, 0.5f});
        loot->SpawnLoots(wreck, true, d.shipClass);

        const std::string label = "class " + std::to_string(d.shipClass) + " draw " + std::to_string(d.rareDraw);
        ASSERT_EQ(PickUps("Credits").size(), 1u) << label;
        EXPECT_EQ(loot->creditLoot.get(), PickUps("Credits")[0]) << label;
        // Counts all three module kinds, so a row fails on an extra module as well as on a missing
        // or wrong one.
        std::size_t modules = 0;
        for (const char* name : {"Rare Beam", "Level1 Gun", "Level5 Gun"}) {
            const std::size_t found = PickUps(name).size();
            modules += found;
            if (d.module && name == std::string(d.module)) {
                EXPECT_EQ(found, 1u) << label;
            }
        }
        EXPECT_EQ(modules, d.module ? 1u : 0u) << label;
        // Reseeds the generator, so a row does not depend on how many draws the one before it
        // used.
        Random::InitState(8);
    }
}

TEST_F(LootTest, NoLootWhenTheShipDropsNone) {
    // Class 5 could drop a module too, so the false flag alone must hold back both kinds of loot.
    loot->SpawnLoots(GameObject::Create("Wreck"), false, 5);
    EXPECT_TRUE(PickUps("Credits").empty());
    EXPECT_FALSE(loot->creditLoot);
}

// a and b from -10 to 9: draws 0.75 and 0.25 give 5 and -5; the turn draw 0.5 gives 0 degrees.
TEST_F(LootTest, APickUpScattersFromTheWreckOverPointFourSecondsOfGameTime) {
    GameObject* wreck = GameObject::Create("Wreck");
    wreck->transform().SetPosition({30.0f, 40.0f, 0.0f});
    Random::ForceNext({0.75f, 0.25f, 0.5f, 0.99f, 0.0f});
    loot->SpawnLoots(wreck, true, 0);
    GameObject* credit = loot->creditLoot.get();
    ASSERT_TRUE(credit);
    EXPECT_EQ(credit->name(), "Credits");
    // Half of the 0.4 s, so the credit is about midway between (30, 40) and its goal (35, 35). The
    // tolerance covers where the frames happen to fall.
    RunGameSeconds(0.2);
    EXPECT_NEAR(credit->transform().position().x, 32.5f, 0.3f);
    EXPECT_NEAR(credit->transform().position().y, 37.5f, 0.3f);
    RunGameSeconds(0.3);
    EXPECT_FLOAT_EQ(credit->transform().position().x, 35.0f);
    EXPECT_FLOAT_EQ(credit->transform().position().y, 35.0f);
}

struct Glide {
    float timeScale;
    bool targets;
    bool glides;
    // The contact on arrival collects it while the physics runs.
    bool collected;
};

// The first check comes 2 s of real time after the start; the glide takes 0.9 s of real time.
TEST_F(LootTest, PickUpsGlideToTheFirstShipOnceTheSectorIsCalmEvenDuringAPause) {
    for (Glide g : {Glide{1.0f, false, true, true}, Glide{0.0f, false, true, false}, Glide{1.0f, true, false, false}}) {
        fleet::ShipController* ship = FleetShip(1, {90.0f, 0.0f, 0.0f});
        GameObject* credit = DropCreditAndModule();
        // Lets the scatter finish while game time still runs; under a time scale of 0 it would
        // not, and the start point recorded below would be wrong.
        RunGameSeconds(0.5);
        Time::SetTimeScale(g.timeScale);
        fleet::ShipController* enemy = g.targets ? Enemy() : nullptr;
        const Vector3 from = credit->transform().position();
        // Set by hand, so the glide does not depend on when the dropper looks for a ship itself.
        loot->closestPlayerShip = &ship->transform();
        // With the 0.5 s above this makes 2.0 s up to the first check, plus half of the 0.9 s
        // glide, hence the midpoint below.
        RunRealSeconds(1.5 + 0.45);
        if (g.glides) {
            EXPECT_NEAR(credit->transform().position().x, (from.x + 90.0f) / 2.0f, 5.0f) << g.timeScale;
            RunRealSeconds(0.6);
            EXPECT_EQ(credit->activeSelf(), !g.collected) << g.timeScale;
            if (!g.collected) {
                EXPECT_NEAR(credit->transform().position().x, ship->transform().position().x, 1e-3f);
            }
        } else {
            RunRealSeconds(3.0);
            EXPECT_EQ(credit->transform().position().x, from.x);
        }
        // Time has to run again before the next row, whose scatter needs it.
        Time::SetTimeScale(1.0f);
        if (enemy) Calm(*enemy);
        Destroy(&ship->gameObject());
        for (UncollectedLoot* old : FindObjectsOfType<UncollectedLoot>()) Destroy(&old->gameObject());
        Frames(1);
    }
}

TEST_F(LootTest, ThePickUpsFlyToTheLowestLivingSlotNotTheNearest) {
    fleet::ShipController* ship2 = FleetShip(2, {200.0f, 0.0f, 0.0f});
    FleetShip(3, {5.0f, 0.0f, 0.0f});
    // Slot 1 is empty, so slot 2 is the lowest even though slot 3 is far closer. The search has
    // not run at 1.9 s and has by 2.1 s.
    RunGameSeconds(1.9);
    EXPECT_FALSE(loot->closestPlayerShip);
    RunGameSeconds(0.2);
    EXPECT_EQ(loot->closestPlayerShip.get(), &ship2->transform());
}

TEST_F(LootTest, CreditsPayOnceOnTheFirstContact) {
    GameObject* credit = DropCreditAndModule();
    // This draw makes the credits worth 150, so 1000 becomes 1150; a second payment would show in
    // the total.
    Random::ForceNext({0.5f});
    Touch(*credit);
    Touch(*credit);
    EXPECT_FLOAT_EQ(Saves::allSaves.floats["Money"], 1150.0f);
    EXPECT_FALSE(credit->activeSelf());
    EXPECT_TRUE(loot->successSound->isPlaying());
    Random::InitState(8);
}

TEST_F(LootTest, AModuleGoesIntoTheFirstFreeSlotOrWaitsForOne) {
    // The two slots are taken in different ways: the first by a child object, the second by a save
    // entry alone. Either must count as occupied.
    GameObject::Create("Module In Cargo", &slots->transform().GetChild(0)->transform());
    Saves::allSaves.strings["SlotCargo2"] = "Old Gun";
    DropCreditAndModule();
    GameObject* module = Module();
    ASSERT_TRUE(module);

    Touch(*module);
    EXPECT_TRUE(module->activeSelf());
    // A refused module must stay unreceived, or the second touch could not collect it once the
    // slot is free.
    EXPECT_FALSE(module->GetComponent<UncollectedLoot>()->received);
    EXPECT_TRUE(loot->cargoHoldIsFullError->activeSelf());
    EXPECT_TRUE(loot->errorSound->isPlaying());

    Saves::allSaves.strings.erase("SlotCargo2");
    Touch(*module);
    EXPECT_EQ(Saves::GetString("SlotCargo2"), "Rare Beam");
    EXPECT_FALSE(module->activeSelf());
    EXPECT_TRUE(loot->loadoutRedDot->activeSelf());
    EXPECT_FALSE(loot->inventoryPage->activeSelf());
}

TEST_F(LootTest, PressingAPickUpWhileEnemiesTargetTheFleetOnlySoundsAnError) {
    fleet::ShipController* ship = FleetShip(1, {90.0f, 0.0f, 0.0f});
    loot->closestPlayerShip = &ship->transform();
    GameObject* credit = DropCreditAndModule();
    RunGameSeconds(0.5);
    const Vector3 from = credit->transform().position();
    fleet::ShipController* enemy = Enemy();
    credit->GetComponent<UncollectedLoot>()->OnMouseDown();
    EXPECT_TRUE(loot->errorSound->isPlaying());
    RunRealSeconds(0.5);
    EXPECT_EQ(credit->transform().position().x, from.x);

    Calm(*enemy);
    credit->GetComponent<UncollectedLoot>()->OnMouseDown();
    // Long enough for the 0.9 s glide, yet just 2 s after the drop, when the automatic check would
    // first run. The arrival is therefore due to the press.
    RunRealSeconds(1.0);
    EXPECT_FALSE(credit->activeSelf()) << "flown to the ship and collected by the contact";
    EXPECT_GT(Saves::allSaves.floats["Money"], 1000.0f);
}

TEST_F(LootTest, TwoModulesCollectedHalfASecondApartSaveOnceASecondAfterTheSecond) {
    // Declared before the recorder that fills it, so it outlives the recorder.
    std::vector<fleet::testing::RecordingDataService::Write> writes;
    fleet::testing::RecordingDataService::Installed recording{writes};
    fleet::FirstMonoScript::activeSceneName = "Level 65";
    DropCreditAndModule();
    GameObject* first = Module();
    const double start = Time::realtimeSinceStartup();
    Touch(*first);
    RunRealSeconds(0.5);
    DropCreditAndModule();
    // The first module was switched off when collected, so the lookup finds the new one.
    Touch(*Module());
    // This is 1.55 s after the first touch. Had the second touch not restarted the one-second
    // wait, a write would have come at about 1.1 s; restarted at 0.5 s, it comes at 1.5 s plus the
    // page manager's 0.1 s.
    RunRealSeconds(1.05);
    EXPECT_TRUE(writes.empty());
    RunRealSeconds(0.2);
    ASSERT_FALSE(writes.empty());
    // The page manager's own process writes 0.1 s after it is asked.
    EXPECT_NEAR(writes[0].realTime - start, 1.6, 0.05);
    EXPECT_EQ(writes[0].record.strings.at("SlotCargo1"), "Rare Beam");
    EXPECT_EQ(writes[0].record.strings.at("SlotCargo2"), "Rare Beam");
}

}  // namespace
