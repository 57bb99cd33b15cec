/*
 * Hand-built SDL events go through one SdlEventFeed, and the tests then read the result it
 * returned and the state it left in Input. Key, button, wheel, finger and text events are checked
 * through Input, while window and quit events are checked by the result alone. Input and Screen
 * are static and shared by all tests, so the fixture fixes the screen at 800 by 600, starts an
 * input frame before each test and puts the old size back afterwards. Several expected positions
 * are worked out from that size.
 */
#include <gtest/gtest.h>

#include "engine/window/SdlEvents.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SdlEvents : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        widthBefore = Screen::width();
        heightBefore = Screen::height();
        // The position checks depend on this height and width: a mouse y of 100 from the top reads
        // as 600 - 100 = 500 from the bottom.
        Screen::SetSize(800, 600);
        Input::BeginFrame();
    }
    void TearDown() override {
        Screen::SetSize(widthBefore, heightBefore);
        EngineTest::TearDown();
    }
    int widthBefore = 0;
    int heightBefore = 0;
    SdlEventFeed feed;
};

// The event starts zeroed, so a test controls the symbol and the scancode separately and can make
// them disagree, as another keyboard layout does.
SDL_Event Key(SDL_Keycode sym, SDL_Scancode scan, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    return e;
}

struct KeyCase {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scan;
    KeyCode expected;
};

TEST_F(SdlEvents, KeysMapByMeaningForLettersAndByPlaceForTheRest) {
    // Two rows have a symbol and a scancode that disagree. SDLK_a on the Q key must give A, so
    // letters follow the symbol; an ampersand on the 1 key must give Alpha1, so digits follow the
    // place.
    const KeyCase cases[] = {
        {"letter", SDLK_q, SDL_SCANCODE_Q, KeyCode::Q},
        {"letter on another layout", SDLK_a, SDL_SCANCODE_Q, KeyCode::A},
        {"main-row digit", SDLK_1, SDL_SCANCODE_1, KeyCode::Alpha1},
        {"main-row digit typed as a symbol", SDLK_AMPERSAND, SDL_SCANCODE_1, KeyCode::Alpha1},
        {"keypad digit", SDLK_KP_4, SDL_SCANCODE_KP_4, KeyCode::Keypad4},
        {"modifier", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {"control", SDLK_RCTRL, SDL_SCANCODE_RCTRL, KeyCode::RightControl},
        {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows expect Alpha1, so a press left over from the first could let the second pass
        // without being mapped.
        Input::Reset();
        EXPECT_EQ(feed.Feed(Key(c.sym, c.scan)), SdlEventFeed::Result::Handled);
        EXPECT_TRUE(Input::GetKeyDown(c.expected));
        feed.Feed(Key(c.sym, c.scan, false));
        EXPECT_FALSE(Input::GetKey(c.expected));
    }
    EXPECT_EQ(feed.Feed(Key(SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP)), SdlEventFeed::Result::Ignored);
}

TEST_F(SdlEvents, MouseCountsFromTheBottomAndNumbersButtonsLeftRightMiddle) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_MIDDLE;
    e.button.x = 30;
    e.button.y = 100;
    feed.Feed(e);
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_EQ(Input::mousePosition(), (Vector2{30, 500}));
    // The event is reused with its position. SDL numbers the buttons left 1, middle 2, right 3,
    // while Input expects left 0, right 1, middle 2, so the last two swap order.
    e.button.button = SDL_BUTTON_RIGHT;
    feed.Feed(e);
    EXPECT_TRUE(Input::GetMouseButton(1));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    // A flipped wheel reports its amounts reversed, so the feed has to turn 2 into -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    feed.Feed(wheel);
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, -2}));
}

TEST_F(SdlEvents, FingersBecomeTouchesInPixelsAndTheirMouseCopiesAreDropped) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL's finger ids are arbitrary; Input numbers touches from 0, so 77 becomes 0 and 78 below
    // becomes 1.
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.25f;
    feed.Feed(f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Finger coordinates are fractions from the top left: 0.25 * 800 = 200 and (1 - 0.25) * 600 =
    // 450.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{200, 450}));

    SDL_Event copy{};
    copy.type = SDL_MOUSEMOTION;
    copy.motion.which = SDL_TOUCH_MOUSEID;
    copy.motion.x = 700;
    copy.motion.y = 10;
    EXPECT_EQ(feed.Feed(copy), SdlEventFeed::Result::Ignored);
    // The mouse still stands where the finger is. Had the copy been accepted, it would read (700,
    // 590).
    EXPECT_EQ(Input::mousePosition(), (Vector2{200, 450}));

    SDL_Event second = f;
    second.tfinger.fingerId = 78;
    feed.Feed(second);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // This is still finger 77, so its release must end touch 0 and not the second finger's touch.
    f.type = SDL_FINGERUP;
    feed.Feed(f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlEvents, TextAndWindowEvents) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "é1");
    feed.Feed(t);
    EXPECT_EQ(Input::inputString(), "é1");
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(feed.Feed(close), SdlEventFeed::Result::Quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(feed.Feed(quit), SdlEventFeed::Result::Quit);
    close.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(feed.Feed(close), SdlEventFeed::Result::Resized);
}

}  // namespace
