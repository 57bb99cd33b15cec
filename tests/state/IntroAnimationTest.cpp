/*
 * Checks the opening text crawl, which pauses the game, scrolls on real time and gives back the
 * former speed at its end. The fixture enters a sector at speed 8, so a return to plain speed 1
 * would be noticed. Further tests cover the saved ships that suppress the crawl, the skip button,
 * and which shortcuts react while the crawl is up.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/state/IntroAnimation.h"
#include "game/state/KeyShortcuts.h"
#include "game/state/Saves.h"
#include "tests/state/ShellFixtures.h"

using namespace fleet;
using engine::GameObject;
using engine::Vector3;

namespace {

class IntroAnimationTest : public fleet::testing::ShellTest {
protected:
    const Vector3 kStart{0.0f, -300.0f, 0.0f};

    // The crawl's page, its mask and the scrolling text, shown once the fields are set.
    void MakeCrawl() {
        page = GameObject::Create("Crawl");
        // Inactive until the script has its page manager and skip button, because activation
        // starts the crawl.
        page->SetActive(false);
        GameObject* mask = GameObject::Create("Mask", &page->transform());
        GameObject* text = GameObject::Create("Text", &mask->transform());
        text->transform().SetLocalPosition(kStart);
        skip = GameObject::Create("Skip", &page->transform());
        skip->SetActive(false);
        crawl = text->AddComponent<IntroAnimation>();
        crawl->pageManager = &Pages();
        crawl->skipIntroButton = skip;
        page->SetActive(true);
    }
    // As the scene loader leaves a new scene: running at speed 1; then speed 8.
    void EnterAtSpeed8() {
        // A crawl shown in an earlier case leaves the time scale at 0, which must not carry over
        // into the next scene.
        engine::Time::SetTimeScale(1.0f);
        Enter("Shell Sector");
        for (int i = 0; i < 3; ++i) Pages().IncreaseSpeed();
    }

    GameObject* page = nullptr;
    GameObject* skip = nullptr;
    IntroAnimation* crawl = nullptr;
};

TEST_F(IntroAnimationTest, AGameWithAFleetNeverShowsTheCrawl) {
    // The empty key stands for a record without ships. Any one of slots 1 to 3 suppresses the
    // crawl, while slot 4 alone does not.
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {"SlotShip1Slot", false}, {"SlotShip2Slot", false}, {"SlotShip3Slot", false}, {"SlotShip4Slot", true}};
    for (const auto& [key, shown] : cases) {
        SCOPED_TRACE(key);
        Saves::allSaves.strings.clear();
        if (*key) Saves::allSaves.strings[key] = "Ship2";
        EnterAtSpeed8();
        MakeCrawl();
        Frames(1);
        EXPECT_EQ(page->activeSelf(), shown);
        EXPECT_EQ(Pages().isPaused, shown);
        // A crawl that does not show must leave the speed alone, so 8 is expected and not 0.
        EXPECT_EQ(engine::Time::timeScale(), shown ? 0.0f : 8.0f);
    }
}

TEST_F(IntroAnimationTest, TheCrawlScrollsOverFifteenRealSecondsWithTheSkipButtonAtHalfTime) {
    EnterAtSpeed8();
    MakeCrawl();
    RunRealSeconds(7.4);
    EXPECT_FALSE(skip->activeSelf());
    RunRealSeconds(0.2);
    EXPECT_TRUE(skip->activeSelf());
    // 7.6 of 15 seconds puts the text at about y = 57.2. It moves 47 units a second, so the
    // tolerance of 2 allows roughly 0.04 seconds, a few frames.
    EXPECT_NEAR(crawl->transform().localPosition().y, -300.0f + 705.0f * 7.6f / 15.0f, 2.0f);
    RunRealSeconds(7.3);
    // At 14.9 seconds the page is still up; at 15.1 it has closed.
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    RunRealSeconds(0.2);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(crawl->transform().localPosition(), IntroAnimation::kEndPosition);
    EXPECT_FALSE(Pages().isPaused);
    EXPECT_EQ(engine::Time::timeScale(), 8.0f);
}

TEST_F(IntroAnimationTest, SkippingEndsTheCrawlAsItsEndDoes) {
    EnterAtSpeed8();
    MakeCrawl();
    RunRealSeconds(8.0);
    crawl->SkipIntro();
    EXPECT_FALSE(page->activeSelf());
    EXPECT_FALSE(Pages().isPaused);
    EXPECT_EQ(engine::Time::timeScale(), 8.0f);
    // The fixed step has to come back together with the time scale: 0.16 is 8 times 0.02.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.16f);
}

// Space behind the crawl would toggle the sector's pause unseen.
TEST_F(IntroAnimationTest, WhileTheCrawlRunsOnlyItsOwnPageTakesKeys) {
    EnterAtSpeed8();
    MakeCrawl();
    std::vector<std::string> pressed;
    // Makes a button pressed by Space that records its own name. The name is captured by copy
    // because the listener is called after this lambda has returned.
    auto shortcut = [&](const std::string& name, engine::Transform* parent) {
        GameObject* object = GameObject::Create(name, parent);
        object->AddComponent<engine::Button>()->onClick.AddListener([&pressed, name] { pressed.push_back(name); });
        object->AddComponent<KeyShortcuts>()->keyCode = engine::KeyCode::Space;
    };
    shortcut("Sector Pause", nullptr);
    // Shown early by hand, since a child of an inactive button would not be active and could not
    // take the key.
    skip->SetActive(true);
    shortcut("Crawl Control", &skip->transform());
    auto press = [&] {
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::KeyCode::Space, true);
        Frames(1);
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::KeyCode::Space, false);
        Frames(1);
    };
    // One frame lets the new components start before the first key arrives.
    Frames(1);
    press();
    EXPECT_EQ(pressed, std::vector<std::string>{"Crawl Control"});
    // The page closes and takes its own control with it, so the same key now reaches the sector's
    // button.
    crawl->SkipIntro();
    pressed.clear();
    press();
    EXPECT_EQ(pressed, std::vector<std::string>{"Sector Pause"});
}

}  // namespace
