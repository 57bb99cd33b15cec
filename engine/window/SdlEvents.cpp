/*
 * Translates SDL events into Input calls. Feed switches on the event type, maps keys, buttons and
 * fingers to the engine's numbering, turns positions from SDL's top-left origin to a bottom-left
 * one, and reports whether the event was handled, ignored, a resize or a request to quit. Between
 * events fingers_ ties SDL's finger ids to small touch numbers, from press to release. Positions
 * use Screen's size, so it must match the window when an event is fed.
 */
#include "engine/window/SdlEvents.h"

#include <algorithm>

namespace engine {

namespace {

struct ScanKey {
    SDL_Scancode scan;
    KeyCode key;
};

// Keys here go by their place on the keyboard, so the digit row gives Alpha0 to Alpha9 even on
// layouts where it types other signs unshifted. Letters are left to KeyFromSdl, and a key neither
// of them knows is ignored by Feed.
const ScanKey kScanKeys[] = {
    {SDL_SCANCODE_0, KeyCode::Alpha0}, {SDL_SCANCODE_1, KeyCode::Alpha1}, {SDL_SCANCODE_2, KeyCode::Alpha2},
    {SDL_SCANCODE_3, KeyCode::Alpha3}, {SDL_SCANCODE_4, KeyCode::Alpha4}, {SDL_SCANCODE_5, KeyCode::Alpha5},
    {SDL_SCANCODE_6, KeyCode::Alpha6}, {SDL_SCANCODE_7, KeyCode::Alpha7}, {SDL_SCANCODE_8, KeyCode::Alpha8},
    {SDL_SCANCODE_9, KeyCode::Alpha9},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0}, {SDL_SCANCODE_KP_1, KeyCode::Keypad1},
    {SDL_SCANCODE_KP_2, KeyCode::Keypad2}, {SDL_SCANCODE_KP_3, KeyCode::Keypad3},
    {SDL_SCANCODE_KP_4, KeyCode::Keypad4}, {SDL_SCANCODE_KP_5, KeyCode::Keypad5},
    {SDL_SCANCODE_KP_6, KeyCode::Keypad6}, {SDL_SCANCODE_KP_7, KeyCode::Keypad7},
    {SDL_SCANCODE_KP_8, KeyCode::Keypad8}, {SDL_SCANCODE_KP_9, KeyCode::Keypad9},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus}, {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter}, {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_SPACE, KeyCode::Space}, {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace}, {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_INSERT, KeyCode::Insert}, {SDL_SCANCODE_HOME, KeyCode::Home}, {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp}, {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl}, {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt}, {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_UP, KeyCode::UpArrow}, {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_F1, KeyCode::F1}, {SDL_SCANCODE_F2, KeyCode::F2}, {SDL_SCANCODE_F3, KeyCode::F3},
    {SDL_SCANCODE_F4, KeyCode::F4}, {SDL_SCANCODE_F5, KeyCode::F5}, {SDL_SCANCODE_F6, KeyCode::F6},
    {SDL_SCANCODE_F7, KeyCode::F7}, {SDL_SCANCODE_F8, KeyCode::F8}, {SDL_SCANCODE_F9, KeyCode::F9},
    {SDL_SCANCODE_F10, KeyCode::F10}, {SDL_SCANCODE_F11, KeyCode::F11}, {SDL_SCANCODE_F12, KeyCode::F12},
    {SDL_SCANCODE_MINUS, KeyCode::Minus}, {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_COMMA, KeyCode::Comma}, {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash}, {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote}, {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket}, {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
};

// SDL buttons to Input's numbering: 0 left, 1 right, 2 middle.
int MouseButton(Uint8 sdlButton) {
    // Other buttons, such as the side ones, become -1, which Feed ignores.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// On a screen 600 high, y = 0 becomes 600 and y = 599 becomes 1.
Vector2 FromTop(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(Screen::height() - y)};
}

// Touch positions come as fractions of the window: (0.25, 0.25) on 800 by 600 becomes (200, 450).
Vector2 FromNormalised(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

}  // namespace

// The letter typed is asked first, then the table, then the place. On a French AZERTY layout M
// sits where the table has Semicolon, so asking the table first would lose the letter. The
// arithmetic needs KeyCode::A to KeyCode::Z to be consecutive: SDLK_c is 2 past SDLK_a and gives
// C.
std::optional<KeyCode> KeyFromSdl(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key.sym - SDLK_a));
    for (const ScanKey& k : kScanKeys)
        if (k.scan == key.scancode) return k.key;
    // A letter on a layout where the key means something else still counts by its place.
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key.scancode - SDL_SCANCODE_A));
    return std::nullopt;
}

// Only a press hands out a number; a move or release of an unknown finger gives -1. With 0 and 1
// down, lifting 0 frees it for the next finger while 1 keeps its own. A second press of a known
// finger returns the number it has.
int SdlEventFeed::FingerId(SDL_FingerID finger, bool begin) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!begin) return -1;
    // The lowest number no finger down holds, as touch screens count them.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_.emplace(finger, id);
    return id;
}

SdlEventFeed::Result SdlEventFeed::Feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return Result::Quit;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return Result::Quit;
            // SDL sends this for size changes made by the program as well as by the user.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Result::Resized;
            return Result::Ignored;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto key = KeyFromSdl(e.key.keysym)) {
                Input::FeedKey(*key, e.type == SDL_KEYDOWN);
                return Result::Handled;
            }
            return Result::Ignored;
        case SDL_TEXTINPUT: Input::FeedText(e.text.text); return Result::Handled;
        case SDL_MOUSEMOTION:
            // Fingers arrive as their own events; SDL's mouse copies of them are dropped.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return Result::Ignored;
            Input::FeedMouseMove(FromTop(e.motion.x, e.motion.y));
            return Result::Handled;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = MouseButton(e.button.button);
            if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) return Result::Ignored;
            // The position goes in before the button, so the press or release is seen where it
            // happened even if no motion event came before it.
            Input::FeedMouseMove(FromTop(e.button.x, e.button.y));
            Input::FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return Result::Handled;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return Result::Ignored;
            // A flipped wheel reports its amounts with the opposite sign; the factor turns them
            // back, so a flipped 1.5 is fed as -1.5.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::FeedWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return Result::Handled;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return Result::Ignored;
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            Input::FeedTouch(id, phase, FromNormalised(e.tfinger.x, e.tfinger.y));
            // Forgetting the finger on release frees its number; an entry left behind would keep
            // that number taken.
            if (phase == TouchPhase::Ended) fingers_.erase(e.tfinger.fingerId);
            return Result::Handled;
        }
        default: return Result::Ignored;
    }
}

}  // namespace engine
