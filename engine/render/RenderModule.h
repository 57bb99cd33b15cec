#pragma once
// Drawing a frame: the main camera's view of the world renderers in sorting order, then the
// screen overlays (the interface), then the frame passes the settings ask for. It draws to the
// window when there is one, and into an offscreen picture for screenshots; headless it only
// keeps the renderers' visibility up to date.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Draw.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class Renderer;
class SdlDrawTarget;
class SoftwareCanvas;
struct RenderView;

enum class AntiAliasing {
    None,         // nearest-pixel sampling
    Fast,         // linear filtering of pictures
    Supersample,  // linear filtering, and the world drawn larger and scaled down
};

struct RenderSettings {
    bool bloom = false;
    // How much of the glow is added back; above 1 adds it more than once.
    float bloomStrength = 0.6f;
    AntiAliasing antiAliasing = AntiAliasing::Fast;
    // Supersampling 0 low, 1 medium, 2 high.
    int antiAliasingQuality = 1;
    // The interface drawn into the camera's picture (it takes the bloom too), or over it.
    bool interfaceThroughCamera = false;
    // Frames per second at most; 0 follows the display (vsync).
    int frameCap = 0;
};

class RenderModule : public EngineModule {
public:
    RenderModule();
    ~RenderModule() override;
    const char* Name() const override { return "Render"; }
    void OnRender() override;
    void OnReset() override;

    static RenderSettings& Settings();

    struct OverlayId {
        std::uint64_t value = 0;
        explicit operator bool() const { return value != 0; }
        bool operator==(const OverlayId&) const = default;
    };
    // Draws over the world each frame, low order first. Removing an unknown id does nothing.
    static OverlayId AddOverlay(int order, std::function<void(DrawTarget&)> draw);
    static void RemoveOverlay(OverlayId id);

    // Draws the current frame offscreen at the screen's size and writes it as a PNG; works with
    // no window. False (logged) when it cannot be drawn or written.
    static bool Screenshot(const std::filesystem::path& png);

    // The window's renderer, set by the window backend; nullptr lets it go.
    static void AttachWindow(SDL_Renderer* renderer);

    // Everything the camera sees, sorted back to front.
    static std::vector<Renderer*> SeenRenderers(const RenderView& view);
    // Draws the frame into a target: world, overlays and the frame passes.
    void DrawFrame(SdlDrawTarget& target);

private:
    struct Overlay {
        int order;
        OverlayId id;
        std::function<void(DrawTarget&)> draw;
    };

    void UpdateVisibility(const Camera* camera);
    void DrawWorld(SdlDrawTarget& target);
    void DrawOverlays(DrawTarget& target);

    std::vector<Overlay> overlays_;
    std::uint64_t nextOverlay_ = 0;
    std::unique_ptr<SoftwareCanvas> screenshotCanvas_;
};

}  // namespace engine
