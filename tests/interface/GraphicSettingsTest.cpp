// The graphics options: what each stored key, absent or present, applies when the component
// starts and what it stores; the setters; bad stored values; the cursor of the graphics page.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "engine/ui/CanvasScaler.h"
#include "engine/window/Display.h"
#include "tests/interface/SettingsFixture.h"

using namespace engine;

namespace fleet::testing {
namespace {

using G = GraphicSettings;

class GraphicSettingsTest : public SettingsTest {
protected:
    // The cursor and the full-screen flag belong to the window layer and would otherwise carry
    // over into the next test.
    void TearDown() override {
        Display::SetCursor(nullptr, {});
        Screen::SetFullScreenFlag(false);
        SettingsTest::TearDown();
    }

    // The render settings are shared state reached through RenderModule; the reference shows the
    // values at the moment of each check.
    const RenderSettings& Render() const { return RenderModule::Settings(); }
};

TEST_F(GraphicSettingsTest, AtTheFirstStartOnlySendLogsAndFullScreenAreStoredAndTheSceneKeepsItsLook) {
    GraphicSettings* g = MakeGraphics();
    StartScene();
    EXPECT_EQ(Settings::GetInt(G::kSendLogs), 1);
    EXPECT_EQ(Settings::GetInt(G::kFullScreen), 1);
    EXPECT_TRUE(g->fullScreenToggle->isOn());
    // The first start stores full screen as on and shows the toggle so, yet leaves the window
    // alone; only a later use of the toggle changes it.
    EXPECT_FALSE(Display::fullScreen()) << "the window does not jump to full screen in this run";
    // Opening the options must not turn defaults into stored choices, so the keys the player never
    // touched stay absent.
    for (const std::string& key : {G::kScreenResolution, G::kUIScaling, G::kBloom, G::kBloomStrenght,
                                   G::kAntiAliasing, G::kAAStrenght, G::kFPS, G::kPanSensitivity, G::kZoomSensitivity})
        EXPECT_FALSE(Settings::HasKey(key)) << key;
    EXPECT_TRUE(postProcessing->activeSelf());
    EXPECT_TRUE(Render().bloom);
    EXPECT_TRUE(Render().interfaceThroughCamera);
    EXPECT_FLOAT_EQ(Render().bloomStrength, 0.6f);
    EXPECT_EQ(Render().antiAliasing, AntiAliasing::Fast);
    // The strength list has meaning only for the supersampling choice, so it is hidden while the
    // mode is Fast.
    EXPECT_FALSE(g->AAStrenghtDropdown->gameObject().activeSelf());
    EXPECT_EQ(Render().frameCap, 0);
    EXPECT_FLOAT_EQ(dragCamera->dragSpeed, 1.0f);
}

// This fixture attaches no window, so there are no modes to list. That is reported as a plain log
// line and not an error, and the list is made unusable.
TEST_F(GraphicSettingsTest, WithoutADisplayTheResolutionListIsDisabledWithoutAnErrorLine) {
    GraphicSettings* g = MakeGraphics();
    StartScene();
    EXPECT_TRUE(log.Contains("Graphics settings: No resolutions found."));
    EXPECT_FALSE(log.ContainsError("Graphics settings"));
    EXPECT_FALSE(g->resolutionDropdown->interactable);
}

TEST_F(GraphicSettingsTest, OptionTextsComeFromTheStringTable) {
    GraphicSettings* g = MakeGraphics();
    StartScene();
    EXPECT_EQ(g->bloomDropdown->options[2].text, "Disable everywhere");
    EXPECT_EQ(g->antiAliasingDropdown->options[0].text, "None");
    EXPECT_EQ(g->AAStrenghtDropdown->options[1].text, "Medium");
    EXPECT_EQ(g->FPSDropdown->options[0].text, "Display's pace");
    EXPECT_EQ(g->FPSDropdown->options[1].text, "30");
}

// One stored setting with its effects. Both steps are functions, so the key is written inside the
// running test after SetUp, and the checks see the component that has started since.
struct StoredCase {
    const char* name;
    std::function<void()> store;
    std::function<void(GraphicSettings&, const RenderSettings&, GameObject& postProcessing)> expect;
};

class StoredOptions : public GraphicSettingsTest, public ::testing::WithParamInterface<StoredCase> {};

// The order matters: the key has to be stored before StartScene, because the component reads its
// options on starting.
TEST_P(StoredOptions, AreAppliedWhenTheComponentStarts) {
    GetParam().store();
    GraphicSettings* g = MakeGraphics();
    StartScene();
    GetParam().expect(*g, Render(), *postProcessing);
    // A valid value must not be reported as bad, so any error line from the component fails the
    // case.
    EXPECT_FALSE(log.ContainsError("GraphicSettings")) << GetParam().name;
}

// For bloom, 0 keeps the scene's look with the interface drawn through the camera, 1 keeps bloom
// but takes the interface out of that path, and 2 switches the post-processing object off
// altogether.
const StoredCase kStoredCases[] = {
    {"BloomZeroKeepsTheScene", [] { Settings::SetInt(G::kBloom, 0); },
     [](GraphicSettings& g, const RenderSettings& r, GameObject& post) {
         EXPECT_TRUE(post.activeSelf());
         EXPECT_TRUE(r.bloom);
         EXPECT_TRUE(r.interfaceThroughCamera);
         EXPECT_EQ(g.bloomDropdown->value(), 0);
     }},
    {"BloomOneLeavesTheInterfaceOut", [] { Settings::SetInt(G::kBloom, 1); },
     [](GraphicSettings& g, const RenderSettings& r, GameObject& post) {
         EXPECT_TRUE(post.activeSelf());
         EXPECT_TRUE(r.bloom);
         EXPECT_FALSE(r.interfaceThroughCamera);
         EXPECT_EQ(g.bloomDropdown->value(), 1);
         EXPECT_EQ(Settings::GetInt(G::kBloom), 1);
     }},
    {"BloomTwoTurnsPostProcessingOff", [] { Settings::SetInt(G::kBloom, 2); },
     [](GraphicSettings& g, const RenderSettings& r, GameObject& post) {
         EXPECT_FALSE(post.activeSelf());
         EXPECT_FALSE(r.bloom);
         EXPECT_EQ(g.bloomDropdown->value(), 2);
     }},
    {"BloomStrength", [] { Settings::SetFloat(G::kBloomStrenght, 1.5f); },
     [](GraphicSettings& g, const RenderSettings& r, GameObject&) {
         EXPECT_FLOAT_EQ(r.bloomStrength, 1.5f);
         EXPECT_FLOAT_EQ(g.bloomStrenghtSlider->value(), 1.5f);
     }},
    {"AntiAliasingNone", [] { Settings::SetInt(G::kAntiAliasing, 0); },
     [](GraphicSettings& g, const RenderSettings& r, GameObject&) {
         EXPECT_EQ(r.antiAliasing, AntiAliasing::None);
         EXPECT_EQ(g.antiAliasingDropdown->value(), 0);
         EXPECT_FALSE(g.AAStrenghtDropdown->gameObject().activeSelf());
     }},
    {"AntiAliasingOneHidesTheQuality", [] { Settings::SetInt(G::kAntiAliasing, 1); },
     [](GraphicSettings& g, const RenderSettings& r, GameObject&) {
         EXPECT_EQ(r.antiAliasing, AntiAliasing::Fast);
         EXPECT_FALSE(g.AAStrenghtDropdown->gameObject().activeSelf());
     }},
    {"AntiAliasingTwoShowsTheQuality",
     [] {
         // The quality takes effect only together with mode 2, so both keys are stored.
         Settings::SetInt(G::kAntiAliasing, 2);
         Settings::SetInt(G::kAAStrenght, 2);
     },
     [](GraphicSettings& g, const RenderSettings& r, GameObject&) {
         EXPECT_EQ(r.antiAliasing, AntiAliasing::Supersample);
         EXPECT_TRUE(g.AAStrenghtDropdown->gameObject().activeSelf());
         EXPECT_EQ(r.antiAliasingQuality, 2);
         EXPECT_EQ(g.AAStrenghtDropdown->value(), 2);
     }},
    {"FrameRateThirty", [] { Settings::SetInt(G::kFPS, 1); },
     [](GraphicSettings& g, const RenderSettings& r, GameObject&) {
         EXPECT_EQ(r.frameCap, 30);
         EXPECT_EQ(g.FPSDropdown->value(), 1);
     }},
    {"FrameRateSixty", [] { Settings::SetInt(G::kFPS, 2); },
     [](GraphicSettings&, const RenderSettings& r, GameObject&) { EXPECT_EQ(r.frameCap, 60); }},
    {"FrameRateDefault", [] { Settings::SetInt(G::kFPS, 0); },
     [](GraphicSettings&, const RenderSettings& r, GameObject&) { EXPECT_EQ(r.frameCap, 0); }},
    {"SendLogsOff", [] { Settings::SetInt(G::kSendLogs, 0); },
     [](GraphicSettings& g, const RenderSettings&, GameObject&) {
         EXPECT_FALSE(g.sendLogsToggle->isOn());
         EXPECT_EQ(Settings::GetInt(G::kSendLogs), 0);
     }},
    {"FullScreenOff", [] { Settings::SetInt(G::kFullScreen, 0); },
     [](GraphicSettings& g, const RenderSettings&, GameObject&) {
         EXPECT_FALSE(g.fullScreenToggle->isOn());
         EXPECT_EQ(Settings::GetInt(G::kFullScreen), 0);
         EXPECT_FALSE(Display::fullScreen());
     }},
    {"InterfaceScaling", [] { Settings::SetFloat(G::kUIScaling, 0.8f); },
     [](GraphicSettings& g, const RenderSettings&, GameObject&) {
         EXPECT_FLOAT_EQ(g.UIScalingSlider->value(), 0.8f);
     }},
    {"CameraSensitivities",
     [] {
         // The two values differ, so a mix-up between panning and zooming would show in the camera
         // as well as in the sliders.
         Settings::SetFloat(G::kPanSensitivity, 2.5f);
         Settings::SetFloat(G::kZoomSensitivity, 0.4f);
     },
     [](GraphicSettings& g, const RenderSettings&, GameObject&) {
         EXPECT_FLOAT_EQ(g.dragCamera->dragSpeed, 2.5f);
         EXPECT_FLOAT_EQ(g.dragCamera->zoomStep, 0.4f);
         EXPECT_FLOAT_EQ(g.panSlider->value(), 2.5f);
         EXPECT_FLOAT_EQ(g.zoomSlider->value(), 0.4f);
     }},
};

// The case name becomes part of the test name, so it may hold only letters, digits and underscores
// and must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Keys, StoredOptions, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicSettingsTest, ACompleteStoredSetIsAppliedWithoutRewritingTheFile) {
    Settings::SetInt(G::kSendLogs, 1);
    Settings::SetInt(G::kFullScreen, 0);
    Settings::SetInt(G::kBloom, 1);
    Settings::SetFloat(G::kBloomStrenght, 1.25f);
    Settings::SetInt(G::kAntiAliasing, 0);
    Settings::SetInt(G::kFPS, 2);
    Settings::SetFloat(G::kUIScaling, 0.25f);
    // Comparing the whole stored text catches a rewritten value as well as a key added at the
    // start. SendLogs and FullScreen are in the set because the start would store them if they
    // were absent.
    const std::string before = StoredText();
    MakeGraphics();
    StartScene();
    EXPECT_EQ(StoredText(), before);
}

struct ScalingCase {
    int width;
    int height;
    float match;
};

class DefaultScaling : public GraphicSettingsTest, public ::testing::WithParamInterface<ScalingCase> {};

// The width is divided by the height and compared with 2: 2400x1080 is about 2.22 and 2160x1080 is
// exactly 2, so both match halfway. 1920x1080 is about 1.78 and 1024x600 about 1.71, so both get
// 0.
TEST_P(DefaultScaling, MatchesHalfwayOnlyOnScreensTwiceAsWideAsHigh) {
    Screen::SetSize(GetParam().width, GetParam().height);
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // A value that is neither expected result, so the check cannot pass unless the component
    // changes the scaler.
    scaler->matchWidthOrHeight = 0.3f;
    // This second scaler keeps its constant-size mode and has to be passed over.
    auto* fixed = page->AddComponent<CanvasScaler>();
    GraphicSettings* g = MakeGraphics();
    StartScene();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, GetParam().match);
    EXPECT_FLOAT_EQ(fixed->matchWidthOrHeight, 0.0f) << "a constant-size canvas keeps its own";
    EXPECT_FLOAT_EQ(g->UIScalingSlider->value(), GetParam().match);
    // The scale found from the screen is applied and shown but not stored, so another screen can
    // still give another default.
    EXPECT_FALSE(Settings::HasKey(G::kUIScaling));
}

INSTANTIATE_TEST_SUITE_P(Screens, DefaultScaling,
                         ::testing::Values(ScalingCase{2400, 1080, 0.5f}, ScalingCase{2160, 1080, 0.5f},
                                           ScalingCase{1920, 1080, 0.0f}, ScalingCase{1024, 600, 0.0f}));

TEST_F(GraphicSettingsTest, TheSettersApplyAndStoreTheirValues) {
    GraphicSettings* g = MakeGraphics();
    StartScene();
    // The steps move the controls, so each also passes through the control's binding. Bloom goes
    // from 2 back to 1 and 0 to show that switching it off can be undone.
    g->bloomDropdown->SetValue(2);
    EXPECT_FALSE(postProcessing->activeSelf());
    EXPECT_FALSE(Render().bloom);
    EXPECT_EQ(Settings::GetInt(G::kBloom), 2);
    g->bloomDropdown->SetValue(1);
    EXPECT_TRUE(Render().bloom);
    EXPECT_FALSE(Render().interfaceThroughCamera);
    g->bloomDropdown->SetValue(0);
    EXPECT_TRUE(Render().interfaceThroughCamera);
    g->bloomStrenghtSlider->SetValue(1.75f);
    EXPECT_FLOAT_EQ(Render().bloomStrength, 1.75f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(G::kBloomStrenght), 1.75f);

    g->antiAliasingDropdown->SetValue(2);
    EXPECT_EQ(Render().antiAliasing, AntiAliasing::Supersample);
    // The strength list appears with choice 2, and its own value is set while it shows; choosing 0
    // afterwards hides it again.
    EXPECT_TRUE(g->AAStrenghtDropdown->gameObject().activeSelf());
    g->AAStrenghtDropdown->SetValue(0);
    EXPECT_EQ(Render().antiAliasingQuality, 0);
    EXPECT_EQ(Settings::GetInt(G::kAAStrenght), 0);
    g->antiAliasingDropdown->SetValue(0);
    EXPECT_EQ(Render().antiAliasing, AntiAliasing::None);
    EXPECT_FALSE(g->AAStrenghtDropdown->gameObject().activeSelf());

    g->FPSDropdown->SetValue(1);
    EXPECT_EQ(Render().frameCap, 30);
    EXPECT_EQ(Settings::GetInt(G::kFPS), 1);
    g->panSlider->SetValue(2.0f);
    EXPECT_FLOAT_EQ(dragCamera->dragSpeed, 2.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(G::kPanSensitivity), 2.0f);
    g->zoomSlider->SetValue(1.5f);
    EXPECT_FLOAT_EQ(dragCamera->zoomStep, 1.5f);
    g->sendLogsToggle->SetIsOn(false);
    EXPECT_EQ(Settings::GetInt(G::kSendLogs), 0);
    g->UIScalingSlider->SetValue(1.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(G::kUIScaling), 1.0f);
    g->fullScreenToggle->SetIsOn(false);
    EXPECT_EQ(Settings::GetInt(G::kFullScreen), 0);
    // Turning the toggle off and then on makes the last step a real change, and unlike the start
    // of the component it does move the display to full screen.
    g->fullScreenToggle->SetIsOn(true);
    EXPECT_TRUE(Display::fullScreen());
}

TEST_F(GraphicSettingsTest, AnOptionOutsideItsListIsRefusedAndNotStored) {
    GraphicSettings* g = MakeGraphics();
    StartScene();
    // The setters are called directly, because the controls could not offer these values. With
    // bloom at 5 and frame rate at -1 both sides of a list are tried.
    g->SetBloom(5);
    g->SetFPS(-1);
    g->SetAntiAliasing(3);
    // Even index 0 is outside the resolution list here, since the list is empty without a window.
    g->SetResolution(0);
    EXPECT_FALSE(Settings::HasKey(G::kBloom));
    EXPECT_FALSE(Settings::HasKey(G::kFPS));
    EXPECT_FALSE(Settings::HasKey(G::kAntiAliasing));
    EXPECT_FALSE(Settings::HasKey(G::kScreenResolution));
    EXPECT_TRUE(postProcessing->activeSelf());
    EXPECT_TRUE(log.ContainsError("GraphicSettings: no bloom option 5"));
}

// Five values are bad, one of them a text in place of a number, and two are good. Each is judged
// alone, so one bad value does not discard its neighbours.
TEST_F(GraphicSettingsTest, EachBadStoredValueFallsBackToItsDefaultAndTheOthersAreKept) {
    Settings::SetInt(G::kBloom, 7);
    Settings::SetString(G::kFPS, "fast");
    Settings::SetFloat(G::kUIScaling, 3.0f);
    Settings::SetInt(G::kFullScreen, 4);
    Settings::SetFloat(G::kPanSensitivity, 50.0f);
    Settings::SetInt(G::kAntiAliasing, 0);
    Settings::SetFloat(G::kBloomStrenght, 1.5f);
    GraphicSettings* g = MakeGraphics();
    StartScene();
    for (const char* key : {"\"Bloom\"", "\"FPS\"", "\"UIScaling\"", "\"FullScreen\"", "\"PanSensitivity\""})
        EXPECT_TRUE(log.ContainsError(std::string("GraphicSettings: the stored ") + key)) << key;
    EXPECT_TRUE(Render().bloom);
    EXPECT_EQ(Render().frameCap, 0);
    // The fallback is the scale worked out from the screen, here the 0 given to screens less than
    // twice as wide as high, and not the stored 3 cut down to a limit.
    EXPECT_FLOAT_EQ(g->UIScalingSlider->value(), 0.0f);
    // Once refused, the 4 is treated like an absent key, so the first-start rule stores 1.
    EXPECT_EQ(Settings::GetInt(G::kFullScreen), 1) << "absent: on and stored";
    EXPECT_FLOAT_EQ(dragCamera->dragSpeed, 1.0f);
    EXPECT_EQ(Render().antiAliasing, AntiAliasing::None) << "the good ones are kept";
    EXPECT_FLOAT_EQ(Render().bloomStrength, 1.5f);
}

TEST_F(GraphicSettingsTest, AsAMobileDeviceTheSupersamplingChoiceIsRemoved) {
    // The device kind is set before the component starts, because that is when the list of choices
    // is cut down.
    Saves::isMobile = true;
    Settings::SetInt(G::kAntiAliasing, 2);
    GraphicSettings* g = MakeGraphics();
    StartScene();
    // With two choices left the valid values are 0 and 1, so the stored 2 is now out of range. It
    // is reported, and the mode falls back to Fast with the strength list hidden.
    EXPECT_EQ(g->antiAliasingDropdown->options.size(), 2u);
    EXPECT_TRUE(log.ContainsError("GraphicSettings: the stored \"AntiAliasing\""));
    EXPECT_EQ(Render().antiAliasing, AntiAliasing::Fast);
    EXPECT_FALSE(g->AAStrenghtDropdown->gameObject().activeSelf());
}

// A screen width and the side, in pixels, of the cursor picture it should select.
struct CursorCase {
    int screenWidth;
    int pictureSize;
};

class PageCursor : public GraphicSettingsTest, public ::testing::WithParamInterface<CursorCase> {};

// The two widths stand on either side of the limit: 1799 takes the picture of 32 and 1800 already
// takes the one of 64.
TEST_P(PageCursor, IsTheSmallOneBelowEighteenHundredPixelsDrawnInSoftware) {
    Screen::SetSize(GetParam().screenWidth, 1000);
    GraphicSettings* g = MakeGraphics();
    g->cursor32 = Asset<Sprite>("sprites/ui/cursors/Cursor32");
    g->cursor64 = Asset<Sprite>("sprites/ui/cursors/Cursor64");
    // Called directly without StartScene, so the result depends only on the screen width and the
    // two pictures.
    g->SetCursor();
    EXPECT_TRUE(Display::softwareCursor());
    const float size = static_cast<float>(GetParam().pictureSize);
    // The hotspot scales with the picture and is rounded to whole pixels. For 32 it is 5.44 and
    // 0.32, giving (5, 0); for 64 it is 10.88 and 0.64, giving (11, 1). The hotspot therefore also
    // tells which picture was chosen.
    EXPECT_EQ(Display::cursorHotspot(), (Vector2{std::round(0.17f * size), std::round(0.01f * size)}));
}

INSTANTIATE_TEST_SUITE_P(Widths, PageCursor, ::testing::Values(CursorCase{1799, 32}, CursorCase{1800, 64}));

// With a window (SDL's display-less driver) the display lists its modes.
class WithAWindow : public GraphicSettingsTest {
protected:
    // Builds the window after the base fixture and reads the modes only once it is attached. The
    // assertions stop the setup at the first failure, so a test does not go on to use a missing
    // window or an empty list.
    void SetUp() override {
        GraphicSettingsTest::SetUp();
        // The last argument, 0, keeps a driver already chosen in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("Test", 0, 0, 640, 480, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        Display::AttachWindow(window);
        modes = Display::Resolutions();
        ASSERT_FALSE(modes.empty());
    }
    // The display lets go of the window before the window is destroyed, and the video system
    // closes after both; otherwise Display would hold a pointer to a dead window.
    void TearDown() override {
        Display::AttachWindow(nullptr);
        // TearDown also runs when SetUp stopped early, so the window may still be null.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GraphicSettingsTest::TearDown();
    }
    SDL_Window* window = nullptr;
    std::vector<DisplayMode> modes;
};

TEST_F(WithAWindow, TheListNamesEachModeAndShowsTheScreensOwnWithoutStoringIt) {
    const DisplayMode last = modes.back();
    // The window takes the size of the last mode so that the list has to show its last entry; an
    // untouched list would stay at 0.
    SDL_SetWindowSize(window, last.width, last.height);
    GraphicSettings* g = MakeGraphics();
    StartScene();
    ASSERT_EQ(g->resolutionDropdown->options.size(), modes.size());
    EXPECT_EQ(g->resolutionDropdown->options.back().text, std::to_string(last.width) + "x" +
                                                              std::to_string(last.height) + " @" +
                                                              std::to_string(last.refreshRate) + "Hz");
    // Indices start at 0, so the last of n modes is n - 1.
    EXPECT_EQ(g->resolutionDropdown->value(), static_cast<int>(modes.size()) - 1);
    // Showing the current mode is not a choice by the player, so nothing is stored.
    EXPECT_FALSE(Settings::HasKey(G::kScreenResolution));
}

TEST_F(WithAWindow, AStoredResolutionIsAppliedAndOneOutsideTheListIsIgnored) {
    Settings::SetInt(G::kScreenResolution, 0);
    GraphicSettings* g = MakeGraphics();
    StartScene();
    EXPECT_EQ(Display::CurrentResolution().width, modes[0].width);
    EXPECT_EQ(g->resolutionDropdown->value(), 0);

    // The bad values are one below zero and the first index past the end, the nearest that a check
    // against the size could let through.
    for (int bad : {-3, static_cast<int>(modes.size())}) {
        Settings::SetInt(G::kScreenResolution, bad);
        // Clearing the log makes each error line belong to the current bad value and not to the
        // previous round.
        log.Clear();
        // A second component is needed because stored options are read at the start. It shares the
        // first one's list and is given only the objects this check needs.
        GraphicSettings* again = settings->AddComponent<GraphicSettings>();
        again->resolutionDropdown = g->resolutionDropdown;
        again->postProcessingObject = postProcessing;
        Frames(1);
        EXPECT_TRUE(log.ContainsError("GraphicSettings: the stored \"ScreenResolution\"")) << bad;
        // Unlike a bad FullScreen value, a bad resolution index is neither deleted nor replaced.
        EXPECT_EQ(Settings::GetInt(G::kScreenResolution), bad) << "left as it was";
    }
}

TEST_F(WithAWindow, ChoosingAResolutionStoresItsIndex) {
    GraphicSettings* g = MakeGraphics();
    StartScene();
    g->SetResolution(0);
    // What is stored is the place in the list, not the size, so the number has meaning only
    // against the modes of the present display.
    EXPECT_EQ(Settings::GetInt(G::kScreenResolution), 0);
    EXPECT_EQ(Display::CurrentResolution().width, modes[0].width);
    EXPECT_EQ(Display::CurrentResolution().height, modes[0].height);
}

}  // namespace
}  // namespace fleet::testing
