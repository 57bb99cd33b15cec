#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/state/Saves.h"
#include "tests/state/ShellFixtures.h"

using namespace fleet;
using engine::GameObject;

namespace {

class PageManagerFactionsTest : public fleet::testing::ShellTest {
protected:
    static GameObject& Warning() { return Object("Interface/Warning"); }
    static float WarningAlpha() { return Warning().GetComponent<engine::CanvasGroup>()->alpha; }
    static void StartWarning(const std::string& faction) {
        PageManager& pages = Pages();
        pages.StartRoutine(pages.LerpWarningMessage1(faction));
    }
};

TEST_F(PageManagerFactionsTest, TheWarningFadesInHoldsAndFadesOutOnRealTimeDuringAPause) {
    Enter("Shell Sector");
    Pages().PauseGame();
    engine::Random::ForceNext({0.9f});
    StartWarning("Pirate");
    EXPECT_TRUE(Warning().activeSelf());
    EXPECT_EQ(Get<engine::Text>("Interface/Warning/Line").text,
              "Your guns are striking a side at peace with you. Keep this up and they will answer.");
    EXPECT_EQ(Get<engine::Image>("Interface/Warning/Icon").sprite.name(), "sprites/ui/factions/Pirate");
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
    const std::map<std::string, std::string> faction2Lost = {{"VXCinematicOver", "True"}, {"LosingFaction", "Faction2"}};
    const HostileForceIconCase cases[] = {
        {"faction 2 lost", faction2Lost, "Shell Sector", false, true},
        {"faction 1 lost", {{"VXCinematicOver", "True"}, {"LosingFaction", "Faction1"}}, "Shell Sector", true, false},
        {"not in the tutorial", faction2Lost, "Tutorial", false, false},
        {"not before the cinematic", {{"LosingFaction", "Faction2"}}, "Shell Sector", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Saves::allSaves.strings = c.strings;
        Enter(c.scene);
        const std::string vorrax = "sprites/ui/factions/Vorrax";
        EXPECT_EQ(Get<engine::Image>("Interface/Faction Icons/Faction1").sprite.name() == vorrax, c.faction1HasIt);
        EXPECT_EQ(Get<engine::Image>("Interface/Faction Icons/Faction2").sprite.name() == vorrax, c.faction2HasIt);
    }
}

TEST_F(PageManagerFactionsTest, APopupOpensAndClosesAndItsSecondOptionCanBeClosed) {
    Enter("Shell Sector");
    GameObject* popup = GameObject::Create("Popup");
    popup->SetActive(false);
    GameObject::Create("Attack", &popup->transform());
    GameObject* stop = GameObject::Create("Stop Attack", &popup->transform());
    Pages().OpenClosePopup(popup);
    EXPECT_TRUE(popup->activeSelf());
    Pages().ClosePopUp(popup);
    EXPECT_FALSE(stop->activeSelf());
    Pages().OpenClosePopup(popup);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
