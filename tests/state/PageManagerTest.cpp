/*
 * Drives the page manager through its named operations in shell scenes and checks what they do to
 * time, sound, buttons and pages. A test enters a scene, runs a list of operations in order and
 * reads the result from the engine's global time values, the mixer or the scene's objects. Pauses,
 * game speed and the physics step affect one another, so most tables spell out whole sequences
 * rather than single calls. Scenes are entered anew for each row, which keeps a pause or speed
 * from leaking into the next one.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizedString.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/sector/ShipSpawner.h"
#include "tests/state/ShellFixtures.h"

using namespace fleet;
using engine::GameObject;

namespace {

constexpr float kBaseStep = 0.02f;
// Differs from both 0 dB and the muted -80 dB, so reading it back proves that the stored setting
// was restored.
constexpr float kStoredEffectsDb = -6.0f;

class PageManagerTest : public fleet::testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Stored before any test enters a scene, so the setting is already there when the page
        // manager starts.
        engine::Settings::SetFloat("SFXUIVol", kStoredEffectsDb);
    }
    // A sector scene entered at speed 1 with the base physics step.
    void EnterSector() {
        // Time scale and physics step belong to the engine, not to the scene, so what an earlier
        // row left is reset before entering.
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetFixedDeltaTime(kBaseStep);
        Enter("Shell Sector");
    }
    static void Run(const std::vector<std::string>& operations) {
        // Operations are called by name, and an unknown name fails here. The assertion leaves just
        // this helper, so the calling test still goes on to its own checks.
        for (const auto& operation : operations) ASSERT_TRUE(Pages().CallMethod(operation)) << operation;
    }
    static float EffectsDb() {
        float dB = 0.0f;
        engine::AudioMixer::Instance().GetFloat("SFXVol", dB);
        return dB;
    }
    static std::string M(const std::string& path) { return std::string(kManagers) + "/" + path; }
};

struct PauseCase {
    const char* name;
    std::vector<std::string> operations;
    // Whether time runs after the last operation; the expected scale and effects volume both
    // follow from it.
    bool running;
};

// The rows show how the three pauses depend on one another. The page resume respects the in-game
// pause but not the pause page, the pause page's resume respects both others, and the second
// in-game press resumes regardless of the page pause.
TEST_F(PageManagerTest, ThreePausesStopTimeAndMuteTheEffectsUntilTheirResumesAllow) {
    const PauseCase cases[] = {
        {"page pause", {"PauseGame"}, false},
        {"page pause and its resume", {"PauseGame", "ResumeGame"}, true},
        {"closing a page keeps the in-game pause", {"InGamePauseNResume", "PauseGame", "ResumeGame"}, false},
        {"the in-game resume runs whatever the page pause says", {"PauseGame", "InGamePauseNResume", "InGamePauseNResume"}, true},
        {"the pause page waits for the page pause", {"OnClickPause", "PauseGame", "ResumeFromPausePage"}, false},
        {"the pause page and its resume", {"OnClickPause", "ResumeFromPausePage"}, true},
        {"the pause page waits for the in-game pause", {"InGamePauseNResume", "OnClickPause", "ResumeFromPausePage"}, false},
        {"a page's resume does not look at the pause page", {"OnClickPause", "ResumeGame"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnterSector();
        // Doubling the speed first tells a resume at the kept speed, scale 2, from a plain reset
        // to 1.
        Run({"IncreaseSpeed"});
        Run(c.operations);
        EXPECT_EQ(engine::Time::timeScale(), c.running ? 2.0f : 0.0f);
        EXPECT_EQ(EffectsDb(), c.running ? kStoredEffectsDb : -80.0f);
        // Expected at 0.04 in paused rows too: a pause stops the time scale and leaves the physics
        // step alone.
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 2.0f * kBaseStep);
    }
}

TEST_F(PageManagerTest, TheInGamePauseButtonShowsWhetherTheGameRuns) {
    EnterSector();
    auto& state = Get<engine::Image>(M("In Game/Pause Button/State"));
    Run({"InGamePauseNResume"});
    // The icon names what the next press will do: Play while the game is stopped, Pause while it
    // runs.
    EXPECT_EQ(state.sprite.name(), "sprites/ui/icons/Play");
    Run({"InGamePauseNResume"});
    EXPECT_EQ(state.sprite.name(), "sprites/ui/icons/Pause");
}

struct SaveButtonCase {
    const char* name;
    std::string scene;
    bool hostileShips;
    bool cinematic;
    bool pursuersEntering;
    bool mission;
    bool interactable;
    // The key of the text beside the grey button; none while it takes presses.
    const char* refusal;
};

// When several reasons hold at once one text is chosen: with hostile ships during a mission, the
// hostiles are named.
TEST_F(PageManagerTest, ThePausePagesSaveButtonTakesPressesOnlyInACalmSectorAndSaysWhyNot) {
    const SaveButtonCase cases[] = {
        {"a calm sector", "Shell Sector", false, false, false, false, true, nullptr},
        {"hostile ships", "Shell Sector", true, false, false, false, false, "SaveRefusedWithHostiles"},
        {"the cinematic", "Shell Sector", false, true, false, false, false, "SaveRefusedInCinematic"},
        {"pursuers entering", "Shell Sector", false, false, true, false, false, "SaveRefusedWhileShipsEnter"},
        {"a mission", "Shell Sector", false, false, false, true, false, "SaveRefusedDuringMission"},
        {"hostile ships during a mission", "Shell Sector", true, false, false, true, false, "SaveRefusedWithHostiles"},
        {"the tutorial", "Tutorial", false, false, false, false, false, "SaveRefusedInTutorial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(c.scene);
        EnemyAllyList& lists = *EnemyAllyList::instance;
        if (c.hostileShips) {
            GameObject* ship = GameObject::Create("Pirate Ship");
            // The ship stays inactive, yet its entry in the list of a faction made hostile is
            // enough to refuse the save.
            ship->SetActive(false);
            lists.MakeHostile("Pirate");
            lists.allPirateSC.emplace_back(ship->AddComponent<ShipController>());
        }
        // These flags are written in every row, false included, so that none carries over from the
        // row before.
        lists.isCinematicScene = c.cinematic;
        lists.hostileShipEnteringSector = c.pursuersEntering;
        ShipSpawner::missionInThisScene = c.mission;
        // The button starts in the opposite state and the text with a leftover, so both checks
        // pass only if opening the pause page sets them.
        Pages().saveButton->interactable = !c.interactable;
        Pages().saveRefusedText->text = "left from before";
        Run({"OnClickPause"});
        EXPECT_EQ(Pages().saveButton->interactable, c.interactable);
        const std::string refusal = c.refusal ? engine::LocalizedString{"Saving", c.refusal}.GetLocalizedString() : "";
        EXPECT_EQ(Pages().saveRefusedText->text, refusal);
        // A missing translation would give an empty text and could match an equally empty label;
        // this makes sure that a refusal really has words.
        EXPECT_EQ(refusal.empty(), !c.refusal);
        // The pause page stops time whether or not saving is allowed.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    }
}

struct SpeedCase {
    const char* name;
    std::vector<std::string> operations;
    // The chosen speed, which is kept during a pause, unlike the time scale below that drops to 0.
    int speed;
    float timeScale;
    float fixedStep;
    bool increaseInteractable;
    bool decreaseInteractable;
};

TEST_F(PageManagerTest, GameSpeedsDoubleAndHalveWithThePhysicsStep) {
    const SpeedCase cases[] = {
        {"one step up", {"IncreaseSpeed"}, 2, 2.0f, 0.04f, true, true},
        {"up to the top", {"IncreaseSpeed", "IncreaseSpeed", "IncreaseSpeed"}, 8, 8.0f, 0.16f, false, true},
        {"no further than 8", {"IncreaseSpeed", "IncreaseSpeed", "IncreaseSpeed", "IncreaseSpeed"}, 8, 8.0f, 0.16f,
         false, true},
        {"back to the bottom", {"IncreaseSpeed", "DecreaseSpeed"}, 1, 1.0f, 0.02f, true, false},
        {"no lower than 1", {"DecreaseSpeed", "DecreaseSpeed"}, 1, 1.0f, 0.02f, true, true},
        {"while paused only kept", {"PauseGame", "IncreaseSpeed", "IncreaseSpeed"}, 4, 0.0f, 0.02f, true, true},
        {"resumed at the kept speed", {"PauseGame", "IncreaseSpeed", "IncreaseSpeed", "ResumeGame"}, 4, 4.0f, 0.08f,
         true, true},
        {"resumed from the pause page", {"OnClickPause", "IncreaseSpeed", "ResumeFromPausePage"}, 2, 2.0f, 0.04f, true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnterSector();
        Run(c.operations);
        PageManager& pages = Pages();
        EXPECT_EQ(pages.timeSpeed, c.speed);
        // The label shows the chosen speed even while paused, for example 4x at a time scale of 0.
        EXPECT_EQ(Get<engine::Text>(M("In Game/Speed Text")).text, std::to_string(c.speed) + "x");
        EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), c.fixedStep);
        EXPECT_EQ(pages.increaseSpeedButton->interactable, c.increaseInteractable);
        EXPECT_EQ(pages.decreaseSpeedButton->interactable, c.decreaseInteractable);
    }
}

TEST_F(PageManagerTest, ANewSceneRunsAtSpeedOneWithTheBasePhysicsStep) {
    EnterSector();
    // Leaves the engine at scale 8 and step 0.16, values that would outlast the scene if the next
    // one did not reset them.
    Run({"IncreaseSpeed", "IncreaseSpeed", "IncreaseSpeed"});
    Travel("Shell Sector B");
    ASSERT_EQ(ActiveScene(), "Shell Sector B");
    EXPECT_EQ(Pages().timeSpeed, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), kBaseStep);
}

TEST_F(PageManagerTest, SectorScenesAreCountedSinceTheMenuOrTheTutorial) {
    // The order matters because the count carries on from scene to scene. A sector entered again
    // counts again, so the third visit gives 3, and the tutorial sets the count back to 0.
    const std::pair<const char*, int> route[] = {{"Main Menu", 0},      {"Shell Sector", 1}, {"Shell Sector B", 2},
                                                 {"Shell Sector", 3},   {"Tutorial", 0},     {"Shell Sector", 1}};
    for (const auto& [scene, count] : route) {
        Enter(scene);
        EXPECT_EQ(PageManager::gameScene, count) << scene;
    }
}

TEST_F(PageManagerTest, ThePauseCameraSizeIsKeptAndPutBack) {
    EnterSector();
    engine::Camera* camera = engine::Camera::main();
    // Any size other than the pause size of 25 will do; with 25 the last check could not tell a
    // restored size from an unchanged one.
    camera->orthographicSize = 40.0f;
    Run({"PauseCamSize"});
    EXPECT_EQ(camera->orthographicSize, 25.0f);
    Run({"ResumeCamSize"});
    EXPECT_EQ(camera->orthographicSize, 40.0f);
}

TEST_F(PageManagerTest, APageShowsAloneAmongThePages) {
    EnterSector();
    Pages().GoToSelectedPage(&Object(M("Pause")));
    std::vector<std::string> shown;
    // Goes through the manager's own list of pages, so objects outside that list do not affect the
    // result.
    for (auto& page : Pages().pages)
        if (page->activeSelf()) shown.push_back(page->name());
    EXPECT_EQ(shown, std::vector<std::string>{"Pause"});
}

struct NavigationCase {
    const char* name;
    // Paths made visible directly, without the manager, so they bring no pause with them.
    std::vector<std::string> shownFirst;
    std::string operation;
    // Pages whose Back button was pressed, in order. Closing goes through that button, so whatever
    // is bound to it runs as well.
    std::vector<std::string> backsPressed;
    std::vector<std::string> shownAfter;
    bool paused;
};

// A button for an open page closes it, while a button for another page first closes the map or
// formation view in its way and then opens its own page with a pause. With the map open, the
// research button presses the map's Back and then shows Research.
TEST_F(PageManagerTest, NavigationButtonsCloseWhatIsInTheWayAndToggleTheirPages) {
    const std::string map = "Galaxy Map", formationView = "Formation View";
    const NavigationCase cases[] = {
        {"research opens with a pause", {}, "OnClickResearch", {}, {M("Research")}, true},
        {"research again closes it", {M("Research")}, "OnClickResearch", {"Research"}, {}, false},
        {"research over the open map closes the map first", {map}, "OnClickResearch", {"Map"}, {M("Research")}, true},
        {"the formation view goes before the station", {formationView}, "OnClickStation", {"Formation"},
         {M("Station")}, true},
        {"formation over the open map", {map}, "OnClickFormation", {"Map"}, {M("Formation"), formationView}, true},
        {"the map goes through its opener", {formationView}, "OnClickMap", {"Formation"}, {M("Map"), map}, true},
        {"the map again closes it", {map, M("Map")}, "OnClickMap", {"Map"}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnterSector();
        // The listeners below hold a reference to this list, so it has to outlive the operation
        // that presses the buttons.
        std::vector<std::string> pressed;
        for (const char* page : {"Map", "Formation", "Research", "Loadouts", "Missions", "Station"})
            Get<engine::Button>(M(std::string(page) + "/Back")).onClick.AddListener([&pressed, page] {
                pressed.push_back(page);
            });
        for (const auto& path : c.shownFirst) Object(path).SetActive(true);
        Run({c.operation});
        EXPECT_EQ(pressed, c.backsPressed);
        // Rows that close a page list nothing here; for them the recorded Back press is the
        // evidence.
        for (const auto& path : c.shownAfter) EXPECT_TRUE(Object(path).activeSelf()) << path;
        EXPECT_EQ(Pages().isPaused, c.paused);
    }
}

}  // namespace
