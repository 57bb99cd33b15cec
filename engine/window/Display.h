#pragma once
// The display and the pointer's look, for the settings pages: supported resolutions, window size
// and full screen, and the cursor picture (hardware where it can, else drawn with the frame).
// Without a window the calls keep their state and change nothing on screen.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Draw.h"

struct SDL_Window;

namespace engine {

class Sprite;

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

enum class CursorMode { Auto, ForceSoftware };

class Display {
public:
    // The display's modes as SDL lists them (largest first); empty without a window.
    static std::vector<DisplayMode> Resolutions();
    // The window's size (the screen's, headless) and the display's refresh rate.
    static DisplayMode CurrentResolution();
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetFullScreen(bool fullScreen);
    static bool fullScreen();

    // The pointer's picture with its hotspot in picture pixels from the top-left corner
    // (rounded to whole pixels); no sprite brings back the system's arrow.
    static void SetCursor(std::shared_ptr<const Sprite> sprite, Vector2 hotspot, CursorMode mode = CursorMode::Auto);
    static bool softwareCursor();
    static Vector2 cursorHotspot();
    // Draws a software cursor at the pointer (the render module calls it on the window).
    static void DrawSoftwareCursor(DrawTarget& target);

    // Whether the pointer is inside the window (always, without one).
    static bool PointerInWindow();
    // Whether a window is attached (never headless).
    static bool hasWindow();

    // ---- the window backend ----
    static void AttachWindow(SDL_Window* window);
    static void SetPointerInWindow(bool inside);
};

}  // namespace engine
