/*
 * Turns fed device events into input the game can poll each frame. One shared State holds levels
 * such as held keys, which last until fed otherwise, and edges such as presses, which last one
 * frame. BeginFrame has to run before a frame's events are fed, because it wipes the edges; the
 * getters then read what the feeds left. The first finger also drives the mouse position and left
 * button, so touch reaches code that polls only the mouse.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

struct TouchState {
    Touch touch;
};

struct State {
    std::array<bool, kKeys> held{};
    // Counts, not flags: down, up, down between two BeginFrame calls reads as 2.
    std::array<int, kKeys> presses{};
    std::array<bool, kKeys> up{};
    bool mouseHeld[3]{};
    bool mouseDown[3]{};
    bool mouseUp[3]{};
    Vector2 mouse;
    Vector2 wheel;
    std::string text;
    std::vector<TouchState> touches;
    // Far below zero, so a first tap at time 0 or later falls outside the multi-tap window and
    // counts as 1.
    float lastTapTime = -100.0f;
    Vector2 lastTapPosition;
    int lastTapCount = 0;
};

// Built on first use, so a call during another file's static initialisation still finds it ready.
State& S() {
    static State state;
    return state;
}

// Indexed by KeyCode value, so the order has to follow the enum exactly.
const char* const kNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadPlus", "KeypadMinus", "KeypadEnter", "KeypadPeriod",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket",
    "Backslash", "BackQuote",
};
// Catches a missing or extra name, but not two names swapped.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kKeys);

std::size_t K(KeyCode key) { return static_cast<std::size_t>(key); }
bool ValidButton(int b) { return b >= 0 && b < 3; }

}  // namespace

// The key getters index without a range check, so Count must not be passed. None reads as not
// pressed because FeedKey drops it.
bool Input::GetKey(KeyCode key) { return S().held[K(key)]; }
bool Input::GetKeyDown(KeyCode key) { return S().presses[K(key)] > 0; }
int Input::GetKeyDownCount(KeyCode key) { return S().presses[K(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().up[K(key)]; }
bool Input::anyKeyDown() {
    auto& s = S();
    return std::any_of(s.presses.begin(), s.presses.end(), [](int n) { return n > 0; }) || s.mouseDown[0] ||
           s.mouseDown[1] || s.mouseDown[2];
}
// The range test comes first and short-circuits, so a button such as 3 reads false without
// touching the array.
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mouseUp[b]; }
Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseScrollDelta() { return S().wheel; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// The index is a position in the list, not a fingerId, and shifts down when BeginFrame erases an
// earlier touch. Out of range gives a default Touch whose phase is Began, so compare with
// touchCount first.
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index].touch;
}
// Refers to the live buffer, which FeedText extends and BeginFrame clears; copy it to keep the
// text longer.
const std::string& Input::inputString() { return S().text; }

std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
    // Starts at 1, so "None" gives no key.
    for (std::size_t i = 1; i < kKeys; ++i) {
        std::string_view n = kNames[i];
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return static_cast<KeyCode>(i);
    }
    // Digit keys are named "Alpha7", so a bare "7" misses the loop and lands here as Alpha0 + 7.
    // This needs Alpha0 to Alpha9 to stay consecutive.
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
        return static_cast<KeyCode>(K(KeyCode::Alpha0) + static_cast<std::size_t>(name[0] - '0'));
    return std::nullopt;
}

const char* Input::KeyName(KeyCode key) { return kNames[K(key)]; }

// The pointer is unused; its type picks the overload for this enum.
const std::vector<std::string>& EngineEnumNames(KeyCode*) {
    static const std::vector<std::string> names(std::begin(kNames), std::end(kNames));
    return names;
}

void Input::BeginFrame() {
    auto& s = S();
    s.presses.fill(0);
    s.up.fill(false);
    for (int b = 0; b < 3; ++b) s.mouseDown[b] = s.mouseUp[b] = false;
    s.wheel = {};
    s.text.clear();
    // Fingers lifted last frame are gone; the others stand still until they move.
    std::erase_if(s.touches, [](const TouchState& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    // Runs after the erase, which needs the old phases to tell which fingers were lifted.
    for (auto& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
    }
}

void Input::FeedKey(KeyCode key, bool down) {
    auto& s = S();
    if (key == KeyCode::None || key == KeyCode::Count) return;
    // Only a change from up to down counts, so repeated down events for a held key add nothing.
    if (down && !s.held[K(key)]) ++s.presses[K(key)];
    if (!down && s.held[K(key)]) s.up[K(key)] = true;
    // Stored last, since both edge tests above compare with the previous state.
    s.held[K(key)] = down;
}

void Input::FeedMouseButton(int button, bool down) {
    auto& s = S();
    if (!ValidButton(button)) return;
    if (down && !s.mouseHeld[button]) s.mouseDown[button] = true;
    if (!down && s.mouseHeld[button]) s.mouseUp[button] = true;
    s.mouseHeld[button] = down;
}

void Input::FeedMouseMove(Vector2 position) { S().mouse = position; }
void Input::FeedWheel(Vector2 delta) { S().wheel += delta; }
void Input::FeedText(std::string_view text) { S().text += text; }

void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
    auto& s = S();
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](auto& t) { return t.touch.fingerId == fingerId; });
    // Worked out before push_back, which would make the list non-empty and invalidate the
    // iterator. Once the front finger is erased, the next one becomes first.
    bool first = s.touches.empty() || (it != s.touches.end() && it == s.touches.begin());
    if (phase == TouchPhase::Began) {
        if (it == s.touches.end()) {
            s.touches.push_back({});
            it = s.touches.end() - 1;
        }
        float now = Time::unscaledTime();
        // Taps on one spot at 1.0, 1.2 and 1.4 seconds count 1, 2, 3; one at 1.8 is 0.4 after the
        // last and starts again at 1.
        bool counts = now - s.lastTapTime <= kMultiTapSeconds &&
                      (position - s.lastTapPosition).magnitude() <= kMultiTapPixels;
        s.lastTapCount = counts ? s.lastTapCount + 1 : 1;
        s.lastTapTime = now;
        s.lastTapPosition = position;
        it->touch = Touch{fingerId, position, {}, TouchPhase::Began, s.lastTapCount};
    } else {
        if (it == s.touches.end()) return;
        // Adds up, so several moves within a frame give the whole distance since BeginFrame.
        it->touch.deltaPosition += position - it->touch.position;
        it->touch.position = position;
        it->touch.phase = phase;
    }
    // The first finger also drives the left button.
    if (first) {
        s.mouse = position;
        if (phase == TouchPhase::Began) FeedMouseButton(0, true);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) FeedMouseButton(0, false);
    }
}

void Input::Reset() { S() = State{}; }

void Screen::SetSize(int w, int h) {
    // At least 1 each way, so dividing by the size cannot divide by zero.
    width_ = std::max(1, w);
    height_ = std::max(1, h);
}

}  // namespace engine
