#pragma once
// Keyboard, mouse and touch state for this frame. Backends (the window's events, the driver's
// script) feed it; the game reads it. Screen positions are pixels from the bottom-left corner.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPlus, KeypadMinus, KeypadEnter, KeypadPeriod,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash, BackQuote,
    Count
};

// Key fields are written by name in content ("Escape", "LeftControl").
const std::vector<std::string>& EngineEnumNames(KeyCode*);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 0;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    // How often the key went down this frame: a slow frame can hold a quick double press.
    static int GetKeyDownCount(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    // Text typed this frame (for text inputs).
    static const std::string& inputString();

    static std::optional<KeyCode> KeyFromName(std::string_view name);
    static const char* KeyName(KeyCode key);

    // ---- backends ----
    // Clears this frame's edges; called once per frame before events are fed.
    static void BeginFrame();
    static void FeedKey(KeyCode key, bool down);
    static void FeedMouseButton(int button, bool down);
    static void FeedMouseMove(Vector2 position);
    static void FeedWheel(Vector2 delta);
    static void FeedText(std::string_view text);
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void Reset();

    // A tap counts with the previous one when it comes within this time and distance.
    static constexpr float kMultiTapSeconds = 0.3f;
    static constexpr float kMultiTapPixels = 40.0f;
};

// The size of the drawing surface in pixels (the window, or the headless frame).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h);
    static bool fullScreen() { return fullScreen_; }
    static void SetFullScreenFlag(bool f) { fullScreen_ = f; }

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
    static inline bool fullScreen_ = false;
};

}  // namespace engine
