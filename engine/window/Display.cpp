/*
 * Holds the window handed over by AttachWindow and the cursor's look, and turns the settings calls
 * into SDL calls. They share one State, reached through S(); without a window, size and full
 * screen go to Screen alone. SetCursor decides between an SDL cursor and one that
 * DrawSoftwareCursor paints on the target.
 */
#include "engine/window/Display.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

struct CursorFree {
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};

// The window is borrowed and not freed here, while hardware owns its SDL cursor, which must live
// as long as SDL shows it.
struct State {
    SDL_Window* window = nullptr;
    bool pointerInside = true;
    std::shared_ptr<const Sprite> cursor;
    Vector2 hotspot;
    bool software = false;
    std::unique_ptr<SDL_Cursor, CursorFree> hardware;
};

State& S() {
    static State state;
    return state;
}

// SDL answers a negative index on failure; the first display then stands in.
int DisplayOf(SDL_Window* w) { return std::max(0, SDL_GetWindowDisplayIndex(w)); }

bool ShowHardwareCursor(const Sprite& sprite, Vector2 hotspot) {
    SurfacePtr picture = sprite.Rasterize(sprite.width(), sprite.height());
    if (!picture) return false;
    std::unique_ptr<SDL_Cursor, CursorFree> made(SDL_CreateColorCursor(
        picture.get(), static_cast<int>(hotspot.x), static_cast<int>(hotspot.y)));
    if (!made) return false;
    // SDL switches to the new cursor before the assignment below frees the old one, which may be
    // on show until then.
    SDL_SetCursor(made.get());
    S().hardware = std::move(made);
    return true;
}

}  // namespace

void Display::AttachWindow(SDL_Window* window) {
    auto& s = S();
    s.window = window;
    s.pointerInside = true;
    // The cursor is freed as the window goes, not with the static state at program exit.
    if (!window) s.hardware.reset();
}

void Display::SetPointerInWindow(bool inside) { S().pointerInside = inside; }
bool Display::PointerInWindow() { return !S().window || S().pointerInside; }
bool Display::hasWindow() { return S().window != nullptr; }

std::vector<DisplayMode> Display::Resolutions() {
    std::vector<DisplayMode> modes;
    SDL_Window* w = S().window;
    if (!w) return modes;
    int display = DisplayOf(w);
    // A failed count is negative, so the list stays empty.
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) == 0) modes.push_back({m.w, m.h, m.refresh_rate});
    }
    return modes;
}

DisplayMode Display::CurrentResolution() {
    SDL_Window* w = S().window;
    if (!w) return {Screen::width(), Screen::height(), 0};
    DisplayMode mode;
    SDL_GetWindowSize(w, &mode.width, &mode.height);
    SDL_DisplayMode m;
    if (SDL_GetCurrentDisplayMode(DisplayOf(w), &m) == 0) mode.refreshRate = m.refresh_rate;
    return mode;
}

void Display::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::Error("Display: no resolution " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    SDL_Window* w = S().window;
    if (!w) {
        Screen::SetSize(width, height);
        Screen::SetFullScreenFlag(fullScreen);
        return;
    }
    // Leaving full screen first makes the new size apply to the window itself.
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowSize(w, width, height);
    if (fullScreen) {
        // A zero format and refresh rate leave both to SDL. If it finds no close mode, the window
        // keeps the display mode it had.
        SDL_DisplayMode wanted{0, width, height, 0, nullptr}, closest;
        if (SDL_GetClosestDisplayMode(DisplayOf(w), &wanted, &closest)) SDL_SetWindowDisplayMode(w, &closest);
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN);
    }
    Screen::SetFullScreenFlag(fullScreen);
}

// Full screen without a chosen resolution covers the desktop at its own mode.
void Display::SetFullScreen(bool fullScreen) {
    if (SDL_Window* w = S().window) SDL_SetWindowFullscreen(w, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Screen::SetFullScreenFlag(fullScreen);
}

bool Display::fullScreen() { return Screen::fullScreen(); }

void Display::SetCursor(std::shared_ptr<const Sprite> sprite, Vector2 hotspot, CursorMode mode) {
    auto& s = S();
    s.cursor = std::move(sprite);
    s.hotspot = {std::round(hotspot.x), std::round(hotspot.y)};
    s.software = false;
    if (!s.window) {
        s.software = s.cursor && mode == CursorMode::ForceSoftware;
        return;
    }
    if (!s.cursor) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        s.hardware.reset();
        SDL_ShowCursor(SDL_ENABLE);
        return;
    }
    // Auto falls back to the drawn cursor when the sprite gives no picture or SDL makes no cursor
    // from it. The system pointer is then hidden so that two do not show.
    s.software = mode == CursorMode::ForceSoftware || !ShowHardwareCursor(*s.cursor, s.hotspot);
    SDL_ShowCursor(s.software ? SDL_DISABLE : SDL_ENABLE);
}

bool Display::softwareCursor() { return S().software; }
Vector2 Display::cursorHotspot() { return S().hotspot; }

void Display::DrawSoftwareCursor(DrawTarget& target) {
    auto& s = S();
    if (!s.software || !s.cursor || !PointerInWindow()) return;
    const Texture* picture = s.cursor->texture();
    if (!picture) return;
    Vector2 at = Input::mousePosition();
    float w = static_cast<float>(s.cursor->width()), h = static_cast<float>(s.cursor->height());
    // The pointer's y runs up from the bottom while the hotspot counts down from the picture's
    // top. Pointer (100, 200), hotspot (4, 6) and a 32 by 32 picture put the lower-left corner at
    // (96, 174).
    target.Quad(picture, {at.x - s.hotspot.x, at.y + s.hotspot.y - h, w, h}, Color::white());
}

}  // namespace engine
