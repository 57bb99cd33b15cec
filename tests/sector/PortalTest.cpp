/*
 * Steps game time over a Portal sitting beside a sprite renderer and reads its effect back from
 * that renderer's material instance. Enabling the object starts a three-second opening, while
 * Close() runs the values the other way and then deactivates the object. The object is built
 * inactive, so each test decides when the opening starts.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sector/Portal.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using fleet::Portal;

namespace {

class PortalTest : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gate = GameObject::Create("Portal");
        gate->SetActive(false);
        renderer = gate->AddComponent<SpriteRenderer>();
        portal = gate->AddComponent<Portal>();
    }
    float Twirl() { return renderer->materialInstance().GetFloat(Material::kTwirl); }
    float Dissolve() { return renderer->materialInstance().GetFloat(Material::kDissolve); }

    GameObject* gate = nullptr;
    SpriteRenderer* renderer = nullptr;
    Portal* portal = nullptr;
};

struct Sample {
    double seconds;
    float twirl;
    float dissolve;
};

// Frames of 1/60 s: the values follow the elapsed game time, linearly, and stay at the end values.
TEST_F(PortalTest, OpeningTurnsTheSwirlUpAndTheDissolveDownOverThreeSeconds) {
    gate->SetActive(true);
    double elapsed = 0;
    // Twirl runs from 10 to 40 and dissolve from 5 to 0.15, so at 0.5 s they are 10 + 30/6 = 15
    // and 5 - 4.85/6 = 4.1917.
    for (Sample s : {Sample{0.5, 15.0f, 4.1917f}, Sample{1.5, 25.0f, 2.575f}, Sample{3.0, 40.0f, 0.15f},
                     Sample{4.0, 40.0f, 0.15f}}) {
        RunGameSeconds(s.seconds - elapsed);
        elapsed = s.seconds;
        EXPECT_NEAR(Twirl(), s.twirl, 0.2f) << s.seconds;
        EXPECT_NEAR(Dissolve(), s.dissolve, 0.03f) << s.seconds;
    }
    EXPECT_TRUE(gate->activeSelf());
}

TEST_F(PortalTest, ClosingWindsItDownThenSwitchesItOffAndEnablingOpensItAgain) {
    gate->SetActive(true);
    RunGameSeconds(3.5);
    portal->Close();
    RunGameSeconds(1.5);
    // Halfway through closing: 40 towards 0 gives 20, and 0.15 towards 5 gives 2.575.
    EXPECT_NEAR(Twirl(), 20.0f, 0.3f);
    EXPECT_NEAR(Dissolve(), 2.575f, 0.03f);
    EXPECT_TRUE(gate->activeSelf());
    RunGameSeconds(1.6);
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_FLOAT_EQ(Twirl(), 0.0f);
    EXPECT_FLOAT_EQ(Dissolve(), 5.0f);

    gate->SetActive(true);
    // Closing ends at twirl 0 but opening starts at 10, and enabling must set that before a frame
    // has run.
    EXPECT_NEAR(Twirl(), 10.0f, 0.2f);
    EXPECT_NEAR(Dissolve(), 5.0f, 0.03f);
}

TEST_F(PortalTest, TheGameSpeedAndPauseApply) {
    gate->SetActive(true);
    Time::SetTimeScale(0.0f);
    RunRealSeconds(2.0);
    EXPECT_NEAR(Twirl(), 10.0f, 0.01f);
    Time::SetTimeScale(2.0f);
    RunRealSeconds(0.75);
    // 0.75 real seconds at double speed are 1.5 game seconds, half the opening.
    EXPECT_NEAR(Twirl(), 25.0f, 0.3f);
}

TEST_F(PortalTest, TwoPortalsOfOneMaterialKeepTheirOwnValues) {
    auto shared = Material::LoadAsset("materials/Portal");
    ASSERT_TRUE(shared);
    renderer->material = Asset<Material>("materials/Portal", shared);
    // Copied while the original is inactive, so the copy does not open until it is enabled 1.5 s
    // later.
    GameObject* other = Instantiate(*gate);
    gate->SetActive(true);
    RunGameSeconds(1.5);
    other->SetActive(true);
    EXPECT_NEAR(Twirl(), 25.0f, 0.3f);
    EXPECT_NEAR(other->GetComponent<SpriteRenderer>()->materialInstance().GetFloat(Material::kTwirl), 10.0f, 0.2f);
    // The asset keeps its own 40, which shows the animation writes to instances and not to the
    // shared material.
    EXPECT_FLOAT_EQ(shared->GetFloat(Material::kTwirl), 40.0f);
}

TEST_F(PortalTest, WithoutARendererItSaysSo) {
    GameObject* bare = GameObject::Create("Bare Portal");
    bare->SetActive(false);
    bare->AddComponent<Portal>();
    bare->SetActive(true);
    RunGameSeconds(0.5);
    EXPECT_TRUE(log.ContainsError("Portal: no renderer on Bare Portal"));
}

}  // namespace
