/*
 * Sets up a fixed 1280 by 720 screen with an event system and a raycasting canvas, and drives the
 * world frame by frame with a simulated mouse. Tests place images with Element, find a point on
 * them with CentreOf and pass it to Step or StayFor. The screen size and time scale are global
 * state, so TearDown puts both back for the next test.
 */
#pragma once
// A screen-sized canvas with an event system, and a mouse to move and press over it.
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {

class InterfaceTest : public EngineTest {
protected:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 720;

    void SetUp() override {
        EngineTest::SetUp();
        widthBefore_ = engine::Screen::width();
        heightBefore_ = engine::Screen::height();
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        engine::GameObject::Create("Event System")->AddComponent<engine::EventSystem>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
    }

    void TearDown() override {
        // A test may have paused or slowed the game, and the time scale would carry over into the
        // next one.
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
        engine::Screen::SetSize(widthBefore_, heightBefore_);
    }

    engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                                engine::Vector2 size) {
        engine::GameObject* o = engine::GameObject::Create(name, &parent->transform());
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        // The image gives the element a graphic for the pointer to hit.
        o->AddComponent<engine::Image>();
        return o;
    }

    // One frame with the mouse at a screen point (origin bottom-left).
    void Step(engine::Vector2 at, int pressChange = 0, double realDelta = 1.0 / 60.0) {
        // The input frame must begin before the mouse is fed, and the world runs last so that it
        // sees this frame's input. A pressChange of 1 presses the button, -1 releases it, and 0
        // leaves it as it was.
        engine::Input::BeginFrame();
        engine::Input::FeedMouseMove(at);
        if (pressChange != 0) engine::Input::FeedMouseButton(0, pressChange > 0);
        engine::World::Get().Frame(realDelta);
    }

    void StayFor(engine::Vector2 at, double realSeconds) {
        // The small margin keeps rounding from adding a frame: 0.1 seconds at 1/60 per step is six
        // frames, even if their sum falls a hair short.
        const double end = engine::Time::unscaledTimeAsDouble() + realSeconds;
        while (engine::Time::unscaledTimeAsDouble() + 1e-9 < end) Step(at);
    }

    static engine::Vector2 CentreOf(const engine::GameObject& o) {
        return engine::RectTransform::Of(o)->ScreenRect().center();
    }

    engine::GameObject* canvas = nullptr;

private:
    int widthBefore_ = 0;
    int heightBefore_ = 0;
};

}  // namespace fleet::testing
