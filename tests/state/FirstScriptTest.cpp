/*
 * Checks the full-screen fade that a scene runs on game time, by reading the alpha of its image
 * after stretches of simulated frames. The splash ends by loading the main menu, while another
 * scene clears from black and holds still under a pause. The last test builds a second script by
 * hand, after a first one has already run, to see the later behaviour.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/state/FirstScript.h"
#include "game/state/GPSave.h"
#include "tests/state/ShellFixtures.h"

using namespace fleet;
using engine::GameObject;

namespace {

class FirstScriptTest : public fleet::testing::ShellTest {
protected:
    static float FadeAlpha() { return Get<engine::Image>("Fade/Fade Image").color.a; }
};

TEST_F(FirstScriptTest, TheSplashWaitsFadesToBlackOnGameTimeAndLoadsTheMainMenu) {
    engine::Time::SetTimeScale(2.0f);
    Enter("Shell Splash");
    RunGameSeconds(2.9);
    EXPECT_EQ(FadeAlpha(), 0.0f);
    RunGameSeconds(1.1);
    EXPECT_NEAR(FadeAlpha(), 0.5f, 0.05f);
    EXPECT_EQ(ActiveScene(), "Shell Splash");
    // Now 5.1 game seconds in. Alpha 0.5 at 4.0 fits a wait of 3 and a fade of 2; at time scale 2
    // that is 2.55 real seconds.
    RunGameSeconds(1.1);
    EXPECT_EQ(ActiveScene(), "Main Menu");
    EXPECT_NEAR(engine::Time::unscaledTime(), 2.55f, 0.1f);
}

TEST_F(FirstScriptTest, OtherScenesFadeInFromBlackAndTheFadeStopsDuringAPause) {
    Enter("Shell Sector");
    EXPECT_NEAR(FadeAlpha(), 1.0f, 0.01f);
    RunGameSeconds(1.0);
    EXPECT_NEAR(FadeAlpha(), 0.5f, 0.02f);
    Pages().PauseGame();
    RunRealSeconds(3.0);
    EXPECT_NEAR(FadeAlpha(), 0.5f, 0.02f);
    Pages().ResumeGame();
    RunGameSeconds(1.1);
    EXPECT_EQ(FadeAlpha(), 0.0f);
}

TEST_F(FirstScriptTest, TheFirstSceneAsksForASignInAndLaterScenesShowTheCloudButton) {
    Enter("Shell Sector");
    Frames(1);
    EXPECT_TRUE(GPSave::instance->isLoggedIn);

    GameObject* fade = GameObject::Create("Fade");
    // Inactive until its fields are set, so the script does not start without its image and
    // button.
    fade->SetActive(false);
    GameObject* cloudButton = GameObject::Create("Cloud Button");
    cloudButton->SetActive(false);
    auto* script = fade->AddComponent<FirstScript>();
    script->img = fade->AddComponent<engine::Image>();
    script->cloudSaveButton = cloudButton;
    fade->SetActive(true);
    Frames(1);
    EXPECT_TRUE(cloudButton->activeSelf());
}

}  // namespace
