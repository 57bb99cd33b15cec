/*
 * Checks the loader that moves the game between scenes, and the save record it updates on the way.
 * A request first settles the target, notes the sector being left and prepares shared state, then
 * the scene changes some frames later. Tests therefore look at some effects right after the
 * request and at the active scene only after running frames. Further tests cover continuing from
 * the last save and the time shown on the quit page.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>

#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/ShipController.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/GameResources.h"
#include "game/state/Saves.h"
#include "tests/state/ShellFixtures.h"

using namespace fleet;
using engine::GameObject;

namespace {

using Strings = std::map<std::string, std::string>;

class LevelLoaderTest : public fleet::testing::ShellTest {
protected:
    static const std::string kLoadingPage;
    // Looks the key up without the index operator, which would add an empty entry and hide the
    // difference between absent and empty.
    static std::optional<std::string> Stored(const std::string& key) {
        auto it = Saves::allSaves.strings.find(key);
        if (it == Saves::allSaves.strings.end()) return std::nullopt;
        return it->second;
    }
};

const std::string LevelLoaderTest::kLoadingPage = "Interface/Managers/Loading";

// The first scene of the route is entered directly and the rest are travelled to; visited lists
// the sectors in the order they were first left.
struct RouteCase {
    const char* name;
    std::vector<std::string> route;
    std::vector<std::string> visited;
};

TEST_F(LevelLoaderTest, SectorsLeftAreRecordedOnceAndNeverTheMenuOrTheTutorial) {
    // In the first row the sector is reloaded and visited again later, yet appears once. The final
    // trip to the menu leaves it a third time and still adds nothing.
    const RouteCase cases[] = {
        {"from the menu through two sectors and back",
         {"Main Menu", "Shell Sector", "Shell Sector", "Shell Sector B", "Shell Sector", "Main Menu"},
         {"Shell Sector", "Shell Sector B"}},
        {"in and out of the tutorial", {"Tutorial", "Shell Sector", "Tutorial", "Shell Sector"}, {"Shell Sector"}},
        {"menu and tutorial only", {"Main Menu", "Tutorial", "Main Menu"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Saves::allSaves = AllSaves();
        Enter(c.route.front());
        for (std::size_t i = 1; i < c.route.size(); ++i) {
            Travel(c.route[i]);
            ASSERT_EQ(ActiveScene(), c.route[i]);
        }
        EXPECT_EQ(Saves::allSaves.sectorsVisited, c.visited);
    }
}

TEST_F(LevelLoaderTest, OnlyTheFirstRequestOfASceneIsServed) {
    Enter("Shell Sector");
    LevelLoader::instance->LoadLevelUsingString("Shell Sector B");
    // Asked for before a frame has run, while the first request is still pending; it must be
    // dropped and not queued.
    LevelLoader::instance->LoadLevelUsingString("Tutorial");
    Frames(6);
    EXPECT_EQ(ActiveScene(), "Shell Sector B");
}

TEST_F(LevelLoaderTest, AnUnknownSceneIsRefusedBeforeTheLoadingPageShowsAndTheLoaderStaysUsable) {
    Enter("Shell Sector");
    // The loading page stays up for half a second after arrival. Waiting it out means that a page
    // seen later could only come from the refused request.
    RunRealSeconds(0.6);
    ASSERT_FALSE(Object(kLoadingPage).activeSelf());
    LevelLoader::instance->LoadLevelUsingString("Level 999");
    Frames(6);
    EXPECT_TRUE(log.ContainsError("LevelLoader: no scene named \"Level 999\""));
    EXPECT_EQ(ActiveScene(), "Shell Sector");
    EXPECT_FALSE(Object(kLoadingPage).activeSelf());
    // A refused request must not count as leaving the sector.
    EXPECT_TRUE(Saves::allSaves.sectorsVisited.empty());
    // A loader still marked busy by the failed request would ignore this one.
    Travel("Shell Sector B");
    EXPECT_EQ(ActiveScene(), "Shell Sector B");
}

// One request and its result. An empty continueSector means the record must hold no such key at
// all.
struct DetourCase {
    const char* name;
    Strings strings;
    std::string request;
    std::string loaded;
    std::optional<std::string> continueSector;
    int reputationFaction1;
    int reputationFaction2;
};

TEST_F(LevelLoaderTest, TheStorysDetourLeadsIntoTheHostileForcesSector) {
    // With this record a sector request is diverted: the sector asked for is stored to continue in
    // later, and the losing faction's reputation falls to -100.
    const Strings detourAfterFaction2Lost = {{"VorraxSector", "Shell Vorrax"}, {"LosingFaction", "Faction2"}};
    // The first two rows swap the losing faction, to show that only its reputation moves. The
    // others each have a reason not to divert: a target or stage of the story that is exempt, no
    // hostile sector set, or one that cannot be used. A continue sector of Tutorial is replaced by
    // Level 65 while the request itself goes through unchanged.
    const DetourCase cases[] = {
        {"a sector request goes to the hostile force", detourAfterFaction2Lost, "Shell Sector B", "Shell Vorrax",
         "Shell Sector B", 10, -100},
        {"the losing faction's reputation drops",
         {{"VorraxSector", "Shell Vorrax"}, {"LosingFaction", "Faction1"}}, "Shell Sector B", "Shell Vorrax",
         "Shell Sector B", -100, 20},
        {"the tutorial is never detoured", detourAfterFaction2Lost, "Tutorial", "Tutorial", std::nullopt, 10, 20},
        {"the menu stays reachable", detourAfterFaction2Lost, "Main Menu", "Main Menu", std::nullopt, 10, 20},
        {"no detour once the pirate attack has begun",
         {{"VorraxSector", "Shell Vorrax"}, {"PirateAttackSector", "Shell Sector"}}, "Shell Sector B",
         "Shell Sector B", std::nullopt, 10, 20},
        {"a game left in the tutorial goes on in Level 65", {{"AllEnemiesAreDone", "Tutorial"}}, "Shell Sector B",
         "Shell Sector B", "Level 65", 10, 20},
        {"a hostile force's sector that no scene has is not followed", {{"VorraxSector", "Level 999"}},
         "Shell Sector B", "Shell Sector B", std::nullopt, 10, 20},
        {"nor one that is no sector", {{"VorraxSector", "Splash"}}, "Shell Sector B", "Shell Sector B", std::nullopt,
         10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Saves::allSaves = AllSaves();
        Saves::allSaves.strings = c.strings;
        // Different starting values, so a drop applied to the wrong faction is noticed.
        Saves::allSaves.ints = {{"ReputationFaction1", 10}, {"ReputationFaction2", 20}};
        Enter("Shell Sector");
        Travel(c.request);
        EXPECT_EQ(ActiveScene(), c.loaded);
        EXPECT_EQ(Stored("AllEnemiesAreDone"), c.continueSector);
        EXPECT_EQ(Saves::allSaves.ints["ReputationFaction1"], c.reputationFaction1);
        EXPECT_EQ(Saves::allSaves.ints["ReputationFaction2"], c.reputationFaction2);
    }
}

// What leaving does to the ship slots. keysLeft follows the order of the slot names, since the
// result is collected in that order.
struct SlotCase {
    const char* name;
    std::string from;
    bool isGameOver;
    std::vector<std::string> keysLeft;
    float playerStrengthLeft;
};

TEST_F(LevelLoaderTest, LeavingASectorDropsTheSlotKeysOfLostShipsUnlessTheGameIsOver) {
    const std::vector<std::string> allSlots = {"SlotShip1Slot", "SlotShip2Slot", "SlotShip3Slot", "SlotShip4Slot"};
    const SlotCase cases[] = {
        {"ships lost in a sector", "Shell Sector", false, {"SlotShip1Slot"}, 0.0f},
        {"game over keeps them for a load from the last save", "Shell Sector", true, allSlots, 0.0f},
        {"the menu is no sector", "Main Menu", false, allSlots, 300.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(c.from);
        // Slot 1 holds a living ship and slot 2 one that is destroyed. Slots 3 and 4 are given no
        // ship here, so their keys count as lost too.
        BuyShipButton::ship1SC = GameObject::Create("Ship2(Clone)1")->AddComponent<ShipController>();
        GameObject* lost = GameObject::Create("Ship2(Clone)2");
        BuyShipButton::ship2SC = lost->AddComponent<ShipController>();
        engine::Destroy(lost);
        // The destruction needs a frame to take effect before the loader looks at the ship.
        Frames(1);
        for (const auto& key : allSlots) Saves::allSaves.strings[key] = "Ship2";
        // Game over protects the slot keys only; the player's strength is still set to zero, as
        // the second row expects.
        LevelLoader::instance->isGameOver = c.isGameOver;
        ShipSpawner::playerStrenght = 300.0f;
        LevelLoader::instance->LoadLevelUsingString("Shell Sector B");
        // Read before any frame runs, so the reset must happen in the request itself. Leaving the
        // menu keeps the 300.
        EXPECT_EQ(ShipSpawner::playerStrenght, c.playerStrengthLeft);
        Frames(6);
        std::vector<std::string> left;
        for (const auto& key : allSlots)
            if (Saves::allSaves.strings.contains(key)) left.push_back(key);
        EXPECT_EQ(left, c.keysLeft);
    }
}

TEST_F(LevelLoaderTest, ALoadRunsAtTimeScaleOneAndShowsItsProgressEachFrame) {
    Enter("Shell Sector");
    // The page of the arrival has to be hidden first, or seeing it below would prove nothing about
    // the new request.
    RunRealSeconds(0.6);
    // A pause sets the time scale to 0, which the request must lift at once and not only after the
    // scene has changed.
    Pages().PauseGame();
    auto& slider = Get<engine::Slider>(kLoadingPage + "/Slider");
    ShipController::layerAvailable = 18;
    LevelLoader::instance->LoadLevelUsingString("Shell Sector B");
    EXPECT_TRUE(Object(kLoadingPage).activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(ShipController::layerAvailable, 0);
    std::vector<float> progress;
    for (int i = 0; i < 2; ++i) {
        Frames(1);
        progress.push_back(slider.value());
    }
    // Two frames report progress and the third brings the new scene, so the six frames run by
    // other tests leave some room.
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.9f}));
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Shell Sector B");
}

TEST_F(LevelLoaderTest, TheLoadingPageOfANewSceneHidesAfterHalfASecondOfRealTime) {
    Enter("Shell Sector");
    LevelLoader::instance->LoadLevelUsingString("Shell Sector B");
    Frames(3);
    ASSERT_EQ(ActiveScene(), "Shell Sector B");
    // With game time stopped, only a wait on real time can hide the page.
    engine::Time::SetTimeScale(0.0f);
    RunRealSeconds(0.4);
    EXPECT_TRUE(Object(kLoadingPage).activeSelf());
    RunRealSeconds(0.2);
    EXPECT_FALSE(Object(kLoadingPage).activeSelf());
    // Each frame of the arrival adds a fifth of the first frame's length.
    EXPECT_NEAR(Get<engine::Slider>(kLoadingPage + "/Slider").value(), 0.5f * 0.2f, 0.01f);
}

TEST_F(LevelLoaderTest, LoadFromTheLastSaveGoesOnWhereTheRecordSays) {
    struct Case {
        const char* name;
        Strings strings;
        std::string loaded;
    };
    // The hostile sector goes before the stored one, and Level 65 is used when neither is
    // recorded.
    const Case cases[] = {
        {"a new record goes on in Level 65", {}, "Level 65"},
        {"the sector to continue in", {{"AllEnemiesAreDone", "Shell Sector B"}}, "Shell Sector B"},
        {"the hostile force's sector during the detour",
         {{"AllEnemiesAreDone", "Shell Sector B"}, {"VorraxSector", "Shell Vorrax"}}, "Shell Vorrax"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Saves::allSaves.strings = c.strings;
        Enter("Shell Sector");
        // Cleared first, so the next check shows that the load itself raises the flag, and does so
        // before any frame runs.
        GameResources::isFirstScene = false;
        LevelLoader::instance->LoadGameFromLastSave();
        EXPECT_TRUE(GameResources::isFirstScene);
        Frames(6);
        EXPECT_EQ(ActiveScene(), c.loaded);
    }
}

TEST_F(LevelLoaderTest, TimeSinceTheLastSaveIsMinutesAndSecondsWithMinutesUncapped) {
    // The pairs 9 and 10, 59 and 60 sit on either side of a padding or carry. 7507 is 125 * 60 +
    // 7, and the minutes grow to three digits instead of turning into hours.
    const std::pair<int, const char*> cases[] = {{0, "00:00"},    {9, "00:09"},   {10, "00:10"},
                                                 {59, "00:59"},   {60, "01:00"},  {61, "01:01"},
                                                 {600, "10:00"}, {3599, "59:59"}, {7507, "125:07"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(LevelLoader::MinutesAndSeconds(seconds), text) << seconds;
}

TEST_F(LevelLoaderTest, TheQuitPageShowsTheTimeSinceTheLastSaveOutsideTheTutorial) {
    Enter("Shell Sector");
    // Set 61 seconds back, so minutes and seconds are both non-zero and a swap or a missing carry
    // would show.
    PageManager::lastSaveTime = PageManager::Clock::now() - std::chrono::seconds(61);
    LevelLoader::instance->OnClickQuit();
    const std::string lastSaved = "Interface/Managers/Quit/Last Saved";
    EXPECT_TRUE(Object(lastSaved).activeSelf());
    EXPECT_EQ(Get<engine::Text>(lastSaved).text, "01:01");

    Enter("Tutorial");
    LevelLoader::instance->OnClickQuit();
    EXPECT_FALSE(Object(lastSaved).activeSelf());
}

TEST_F(LevelLoaderTest, TheQuitPageWithoutItsTimeTextIsLoggedInsteadOfFailing) {
    Enter("Shell Sector");
    // The loader must name the unset reference in the log and carry on, so that quitting stays
    // possible in a scene without this text.
    LevelLoader::instance->lastSavedTime.reset();
    LevelLoader::instance->OnClickQuit();
    EXPECT_TRUE(log.Contains("LevelLoader: lastSavedTime is null"));
}

}  // namespace
