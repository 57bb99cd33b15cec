/*
 * Checks how PageManager shows the player's relations to the factions: the warning panel, the side
 * icons, the attack orders and the popup that offers them. The relations live in the lists of
 * EnemyAllyList::instance, which tests fill directly after Enter. Changing a list does not
 * recolour an icon by itself; that follows the enemyAddedOrRemoved event. Tests with several cases
 * enter the scene again for each one, so that every case starts from a new scene.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/combat/EnemyAllyList.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"
#include "tests/state/ShellFixtures.h"

using namespace fleet;
using engine::GameObject;

namespace {

class PageManagerFactionsTest : public fleet::testing::ShellTest {
protected:
    static GameObject& Warning() { return Object("Interface/Warning"); }
    static float WarningAlpha() { return Warning().GetComponent<engine::CanvasGroup>()->alpha; }
    static EnemyAllyList& Lists() { return *EnemyAllyList::instance; }
    static engine::Image& Icon(const std::string& side) { return Get<engine::Image>("Interface/Faction Icons/" + side); }
    static void StartWarning(const std::string& faction) {
        PageManager& pages = Pages();
        // The routine runs up to its first wait at once, so the panel, line and icon can be
        // checked without a frame in between.
        pages.StartRoutine(pages.LerpWarningMessage1(faction));
    }
};

TEST_F(PageManagerFactionsTest, TheWarningFadesInHoldsAndFadesOutOnRealTimeDuringAPause) {
    Enter("Shell Sector");
    // The pause holds game time still, so a fade that ran on game time would never get past its
    // start.
    Pages().PauseGame();
    // Fixes the random pick of the line; it has to be set before the routine starts, which is when
    // the line is chosen.
    engine::Random::ForceNext({0.9f});
    StartWarning("Pirate");
    EXPECT_TRUE(Warning().activeSelf());
    EXPECT_EQ(Get<engine::Text>("Interface/Warning/Line").text,
              "Your guns are striking a side at peace with you. Keep this up and they will answer.");
    EXPECT_EQ(Get<engine::Image>("Interface/Warning/Icon").sprite.name(), "sprites/ui/factions/Pirate");
    // The checks fall at 0.5, 1.1, 5.9, 6.5 and 7.1 seconds: half way up a fade of one second,
    // full, still full after a hold of about five, half way down, and hidden.
    RunRealSeconds(0.5);
    EXPECT_NEAR(WarningAlpha(), 0.5f, 0.05f);
    RunRealSeconds(0.6);
    EXPECT_EQ(WarningAlpha(), 1.0f);
    RunRealSeconds(4.8);
    EXPECT_EQ(WarningAlpha(), 1.0f);
    RunRealSeconds(0.6);
    EXPECT_NEAR(WarningAlpha(), 0.5f, 0.05f);
    EXPECT_TRUE(Warning().activeSelf());
    RunRealSeconds(0.6);
    EXPECT_FALSE(Warning().activeSelf());
    EXPECT_EQ(WarningAlpha(), 0.0f);
}

TEST_F(PageManagerFactionsTest, AWarningWithoutLinesShowsThePanelWithoutALine) {
    Enter("Shell Sector");
    // With no lines there is nothing to pick from; the panel must still open, with an empty text
    // and no error.
    Pages().warningDialogs.clear();
    StartWarning("Faction1");
    EXPECT_TRUE(Warning().activeSelf());
    EXPECT_EQ(Get<engine::Text>("Interface/Warning/Line").text, "");
    EXPECT_EQ(log.ErrorCount(), 0);
}

struct HostileForceIconCase {
    const char* name;
    std::map<std::string, std::string> strings;
    std::string scene;
    bool faction1HasIt;
    bool faction2HasIt;
};

TEST_F(PageManagerFactionsTest, TheFactionThatLostTheStorysTurnBearsTheHostileForcesIcon) {
    // Both entries are needed: the losing side alone, without the finished cinematic, changes no
    // icon.
    const std::map<std::string, std::string> faction2Lost = {{"VXCinematicOver", "True"}, {"LosingFaction", "Faction2"}};
    const HostileForceIconCase cases[] = {
        {"faction 2 lost", faction2Lost, "Shell Sector", false, true},
        {"faction 1 lost", {{"VXCinematicOver", "True"}, {"LosingFaction", "Faction1"}}, "Shell Sector", true, false},
        {"not in the tutorial", faction2Lost, "Tutorial", false, false},
        {"not before the cinematic", {{"LosingFaction", "Faction2"}}, "Shell Sector", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Enter, because the icons are chosen while the scene starts.
        Saves::allSaves.strings = c.strings;
        Enter(c.scene);
        const std::string vorrax = "sprites/ui/factions/Vorrax";
        EXPECT_EQ(Get<engine::Image>("Interface/Faction Icons/Faction1").sprite.name() == vorrax, c.faction1HasIt);
        EXPECT_EQ(Get<engine::Image>("Interface/Faction Icons/Faction2").sprite.name() == vorrax, c.faction2HasIt);
    }
}

struct IconCase {
    const char* name;
    std::vector<std::string> enemies;
    std::vector<std::string> allies;
    engine::Color color;
};

TEST_F(PageManagerFactionsTest, ASidesIconTakesTheColourOfItsRelationOnTheRelationEvent) {
    // The last case has the side in both lists, and the enemy colour wins over the ally colour.
    const IconCase cases[] = {
        {"hostile", {"Faction1"}, {}, Helper::enemyColor},
        {"allied", {}, {"Faction1"}, Helper::allyColor},
        {"neutral", {}, {}, Helper::neutralColor},
        {"an ally that starts attacking", {"Faction1"}, {"Faction1"}, Helper::enemyColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enter("Shell Sector");
        Lists().playerEnemies = c.enemies;
        Lists().playerAllies = c.allies;
        // The event names one side, so the other icon must keep whatever colour it had.
        const engine::Color before = Icon("Faction2").color;
        Lists().enemyAddedOrRemoved.Invoke("Faction1");
        EXPECT_EQ(Icon("Faction1").color, c.color);
        EXPECT_EQ(Icon("Faction2").color, before);
    }
}

struct AttackCase {
    const char* name;
    std::vector<std::string> allies;
    std::string missionType;
    std::string taskFrom;
    // The log line that shows which mission or task was told of the failure; nullptr checks for
    // none.
    const char* traced;
    bool missionGoesOn;
};

TEST_F(PageManagerFactionsTest, AttackingASideMakesItHostileAndFailsWhatItsAllianceCarried) {
    const AttackCase cases[] = {
        {"an ally during a pirate hunt", {"Faction1"}, "PirateHunt", "", "PirateHunt: MissionFailed", false},
        {"an ally during a defence", {"Faction1"}, "Defend", "", "DefenceMission: MissionFailed", false},
        {"an ally during an intercept", {"Faction1"}, "Intercept", "", "Intercept: MissionFailed", false},
        {"a neutral side during a mission", {}, "PirateHunt", "", nullptr, true},
        {"the side that asked for help", {"Faction1"}, "", "Faction1", "ShipSpawner: TaskFailed", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enter("Shell Sector");
        // Drops the lines of earlier cases and of the scene's start, so that only the attack can
        // supply the traced one.
        log.Clear();
        Lists().playerAllies = c.allies;
        ShipSpawner::missionInThisScene = !c.missionType.empty();
        CheckForMissions::instance->missionType = c.missionType;
        auto& spawner = Get<ShipSpawner>("Sector");
        spawner.taskFrom = c.taskFrom;
        Pages().AttackFaction("Faction1");
        EXPECT_TRUE(EnemyAllyList::Holds(Lists().playerEnemies, "Faction1"));
        // An attack enters the side in both lists: playerEnemies holds the hostility, and
        // playerEnemiesTmp the order that can be taken back.
        EXPECT_TRUE(EnemyAllyList::Holds(Lists().playerEnemiesTmp, "Faction1"));
        EXPECT_FALSE(EnemyAllyList::Holds(Lists().playerAllies, "Faction1"));
        EXPECT_EQ(Icon("Faction1").color, Helper::enemyColor);
        if (c.traced) {
            EXPECT_TRUE(log.Contains(c.traced)) << c.traced;
        }
        // The help case has no mission type, so the flag was false from the start and stays false
        // although missionGoesOn is true.
        EXPECT_EQ(ShipSpawner::missionInThisScene, c.missionGoesOn && !c.missionType.empty());
        EXPECT_TRUE(spawner.taskFrom.empty());
    }
}

TEST_F(PageManagerFactionsTest, StoppingAnAttackLeavesTheSideAttacking) {
    Enter("Shell Sector");
    Pages().AttackFaction("Pirate");
    Pages().StopAttackFaction("Pirate");
    // Stopping withdraws only the player's order. The side was provoked and remains an enemy.
    EXPECT_TRUE(EnemyAllyList::Holds(Lists().playerEnemies, "Pirate"));
    EXPECT_FALSE(EnemyAllyList::Holds(Lists().playerEnemiesTmp, "Pirate"));
}

TEST_F(PageManagerFactionsTest, APopupOffersTheOrderTheSideOfThePressedButtonNeeds) {
    Enter("Shell Sector");
    // The object's name is the faction's name, and the popup hangs below it; this is how the
    // popup's side is known.
    GameObject* sideButton = GameObject::Create("Faction2");
    GameObject* popup = GameObject::Create("Popup", &sideButton->transform());
    popup->SetActive(false);
    GameObject* attack = GameObject::Create("Attack", &popup->transform());
    GameObject* stop = GameObject::Create("Stop Attack", &popup->transform());
    // Stands in for the press, which would leave the button selected.
    engine::EventSystem::current()->SetSelectedGameObject(sideButton);

    Lists().playerEnemiesTmp = {"Faction2"};
    Pages().OpenClosePopup(popup);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(attack->activeSelf());
    EXPECT_TRUE(stop->activeSelf());
    // ClosePopUp hides the orders but leaves the popup active, so the OpenClosePopup that follows
    // closes it instead of opening it.
    Pages().ClosePopUp(popup);
    EXPECT_FALSE(stop->activeSelf());
    Pages().OpenClosePopup(popup);
    EXPECT_FALSE(popup->activeSelf());

    // Without a standing order against the side, the same popup now offers the attack.
    Lists().playerEnemiesTmp.clear();
    Pages().OpenClosePopup(popup);
    EXPECT_TRUE(attack->activeSelf());
    EXPECT_FALSE(stop->activeSelf());
}

}  // namespace
