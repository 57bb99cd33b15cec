/*
 * Runs the game in an SDL window: it opens the window and its renderer, feeds SDL's events to the
 * input system, and paces and measures frames. Init goes from the video subsystem to the window,
 * the display mode, the screen size and the render module, and the destructor takes this down
 * again. PumpEvents acts on what the event feed reports, so a resize updates the screen size and a
 * quit reaches the World. FrameDelta waits and measures from the same time mark, last_. A static
 * object registers the factory during program start-up.
 */
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderModule.h"
#include "engine/window/Backend.h"
#include "engine/window/Display.h"
#include "engine/window/SdlEvents.h"

namespace engine {

namespace {

constexpr int kDefaultWidth = 1600;
constexpr int kDefaultHeight = 900;
constexpr const char* kTitle = "Fleet";
constexpr const char* kNoDisplayHint = "Is there a display? Run with --headless to play without one.\n";
// Without a known refresh rate the display's pace is taken as this.
constexpr int kFallbackRefreshRate = 60;

// A null name, which SDL gives when no video driver is running, counts as visible here.
bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

struct WindowFree {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

class WindowBackend : public Backend {
public:
    ~WindowBackend() override {
        // The render and display modules were given raw pointers, so they are detached before the
        // objects go. The renderer is destroyed before the window it belongs to, and the subsystem
        // is quit last, only if Init had started it.
        RenderModule::AttachWindow(nullptr);
        Display::AttachWindow(nullptr);
        renderer_.reset();
        window_.reset();
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Init() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "Cannot open a window: %s\n%s", SDL_GetError(), kNoDisplayHint);
            return false;
        }
        started_ = true;
        // With no display SDL falls back to a driver that shows nothing; unless asked for, that
        // is no window at all.
        const char* driver = SDL_GetCurrentVideoDriver();
        // Setting SDL_VIDEODRIVER lets an invisible driver through, for instance "dummy" on a
        // machine without a screen.
        if (IsInvisibleDriver(driver) && !SDL_getenv("SDL_VIDEODRIVER")) {
            std::fprintf(stderr, "Cannot open a window: no display was found.\n%s", kNoDisplayHint);
            return false;
        }
        // The defaults are replaced only when a stored resolution can be read, so a missing or
        // stale index opens a 1600 by 900 window.
        int width = kDefaultWidth, height = kDefaultHeight;
        bool chosen = ReadStoredResolution(width, height);
        if (!OpenWindow(width, height)) return false;
        Display::AttachWindow(window_.get());
        // Display works on the window attached just above. With a stored resolution full screen
        // uses that size; without one no size is passed.
        if (Settings::HasKey("FullScreen") && Settings::GetInt("FullScreen") == 1) {
            if (chosen) Display::SetResolution(width, height, true);
            else Display::SetFullScreen(true);
        }
        // Read after the full-screen switch, which can change the renderer's output size.
        UpdateScreenSize();
        RenderModule::AttachWindow(renderer_.get());
        SDL_StartTextInput();
        // Starts the clock at the end of Init, so the first frame's delta leaves out the time
        // spent opening the window.
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    void PumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_ENTER) Display::SetPointerInWindow(true);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) Display::SetPointerInWindow(false);
            switch (events_.Feed(e)) {
                case SdlEventFeed::Result::Quit: World::Get().Quit(); break;
                case SdlEventFeed::Result::Resized: UpdateScreenSize(); break;
                default: break;
            }
        }
    }

    double FrameDelta() override {
        // The wait comes before the clock is read, so the returned delta includes it.
        PaceFrame();
        Uint64 now = SDL_GetPerformanceCounter();
        double delta = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        return delta;
    }

    // The render module draws and presents the frame in its pass.
    void Present() override {}
    bool IsHeadless() const override { return false; }

private:
    bool OpenWindow(int width, int height) {
        window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_RESIZABLE));
        if (!window_) {
            std::fprintf(stderr, "Cannot open a window: %s\n%s", SDL_GetError(), kNoDisplayHint);
            return false;
        }
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        // Where no accelerated renderer can be made, SDL's software renderer is tried; Init fails
        // only if both do.
        if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer_) {
            std::fprintf(stderr, "Cannot draw in the window: %s\n", SDL_GetError());
            return false;
        }
        return true;
    }

    // "ScreenResolution" is an index into the display's list; one the list no longer has is
    // ignored (the list can change between runs).
    bool ReadStoredResolution(int& width, int& height) {
        if (!Settings::HasKey("ScreenResolution")) return false;
        int index = Settings::GetInt("ScreenResolution");
        int count = SDL_GetNumDisplayModes(0);
        SDL_DisplayMode mode;
        // Valid indexes run from 0 to count - 1. A negative count, SDL's error result, turns down
        // every index as well. The outputs stay untouched on failure.
        if (index < 0 || index >= count || SDL_GetDisplayMode(0, index, &mode) != 0) {
            Log::Warning("WindowBackend: stored resolution " + std::to_string(index) + " is not in the display's list");
            return false;
        }
        width = mode.w;
        height = mode.h;
        return true;
    }

    void UpdateScreenSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
        Screen::SetSize(w, h);
    }

    // With a cap the frame waits out its share of a second; without one vsync paces it, and
    // the display's refresh rate bounds it where vsync does not.
    void PaceFrame() {
        int cap = RenderModule::Settings().frameCap;
        bool vsync = cap <= 0;
        // SDL is told only when the mode changes. vsync_ starts as true because the accelerated
        // renderer is created with vsync on.
        if (vsync != vsync_) {
            SDL_RenderSetVSync(renderer_.get(), vsync ? 1 : 0);
            vsync_ = vsync;
        }
        if (vsync) {
            int refresh = Display::CurrentResolution().refreshRate;
            cap = refresh > 0 ? refresh : kFallbackRefreshRate;
        }
        // The cap is above zero by now, so the division holds: a cap of 50 gives frames of 0.02 s.
        double frame = 1.0 / cap;
        double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        for (;;) {
            double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last_) / freq;
            if (elapsed >= frame) break;
            double left = frame - elapsed;
            // Sleeping stops about a millisecond early because SDL_Delay can overrun; the rest is
            // spent spinning on the counter. With 0.015 s left it sleeps 14 ms, and with 0.002 s
            // or less it only spins.
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        }
    }

    std::unique_ptr<SDL_Window, WindowFree> window_;
    std::unique_ptr<SDL_Renderer, RendererFree> renderer_;
    SdlEventFeed events_;
    Uint64 last_ = 0;
    bool started_ = false;
    bool vsync_ = true;
};

struct RegisterWindowBackend {
    RegisterWindowBackend() { SetWindowBackendFactory([] { return MakeWindowBackend(); }); }
} registerWindowBackend;

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend() { return std::make_unique<WindowBackend>(); }

}  // namespace engine
