/*
 * Draws the frame: the world through the main camera, the overlays, and the optional glow and
 * supersampling. OnRender first tells renderers whether they came into or went out of view, then
 * sends the window's target through DrawFrame, adds the cursor and presents. Screenshot sends a
 * software canvas through the same DrawFrame, so both follow the same settings. The settings and
 * the window's target are static, while overlays and the screenshot canvas belong to the module
 * and go at a reset.
 */
#include "engine/render/RenderModule.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/ScreenHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlDrawTarget.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/window/Display.h"

namespace engine {

namespace {

ModuleRegistrar renderModuleRegistrar([] { return std::make_unique<RenderModule>(); });
ResetHook resetSettings([] { RenderModule::Settings() = {}; });

// Drawing layers kept by each target for the frame passes: the scene, then the glow's halvings
// and its squared copy.
constexpr int kSceneLayer = 0;
// Four halvings take 1920x1080 down to 120x67.
constexpr int kGlowHalvings = 4;
constexpr int kGlowSquaredLayer = kGlowHalvings + 1;
constexpr float kSupersampleFactors[] = {1.5f, 2.0f, 3.0f};
// Strength beyond this adds nothing more.
constexpr int kGlowMostCopies = 4;

std::unique_ptr<SdlDrawTarget>& WindowTarget() {
    static std::unique_ptr<SdlDrawTarget> target;
    return target;
}

RenderModule* Current() { return World::Get().module<RenderModule>(); }

// Leaves the renderer drawing into the destination; a null destination is the renderer's default
// target.
void Copy(SDL_Renderer* r, SDL_Texture* from, SDL_Texture* to, SDL_BlendMode blend) {
    SDL_SetRenderTarget(r, to);
    SDL_SetTextureBlendMode(from, blend);
    SDL_SetTextureScaleMode(from, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_RenderCopy(r, from, nullptr, nullptr);
}

// Blurs the picture by halving it again and again with linear filtering (each halving averages
// 2×2 pixels, so thin lines are not lost), squares it so that bright parts dominate, and adds it
// back over the output.
void AddGlow(SdlDrawTarget& target, SDL_Texture* scene, float strength) {
    SDL_Renderer* r = target.renderer();
    int w = target.width(), h = target.height();
    SDL_Texture* from = scene;
    for (int level = 1; level <= kGlowHalvings; ++level) {
        // Kept at 1 or more, so a very small target still gets a valid layer.
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        SDL_Texture* half = target.Layer(level, w, h);
        if (!half) return;
        Copy(r, from, half, SDL_BLENDMODE_NONE);
        from = half;
    }
    SDL_Texture* squared = target.Layer(kGlowSquaredLayer, w, h);
    if (!squared) return;
    Copy(r, from, squared, SDL_BLENDMODE_NONE);
    // Multiplying the copy by the same picture squares it: 1 stays 1, while 0.5 falls to 0.25.
    Copy(r, from, squared, SDL_BLENDMODE_MOD);
    // The copies above left the squared layer as the render target, so the output has to be
    // selected again.
    target.DrawToOutput();
    SDL_SetTextureBlendMode(squared, SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(squared, SDL_ScaleModeLinear);
    // A colour factor cannot exceed 1, so greater strength takes several copies: 2.5 is added as
    // 1, 1 and 0.5.
    for (int i = 0; i < kGlowMostCopies && strength > 0.0f; ++i, strength -= 1.0f) {
        Uint8 k = Color::To8Bit(std::min(strength, 1.0f));
        SDL_SetTextureColorMod(squared, k, k, k);
        SDL_RenderCopy(r, squared, nullptr, nullptr);
    }
}

void SendVisibility(Renderer& renderer, bool visible) {
    for (Component* c : renderer.gameObject().GetComponents<Component>()) {
        if (!c->enabled() || !c->type().HasHook(kHookVisibility)) continue;
        if (visible) World::Get().Call(*c, &Component::OnBecameVisible, "OnBecameVisible");
        else World::Get().Call(*c, &Component::OnBecameInvisible, "OnBecameInvisible");
    }
}

}  // namespace

RenderModule::RenderModule() {
    // The hook captures no module; Screenshot looks up the current one when it is called.
    ScreenHooks::SetScreenshot([](const std::filesystem::path& file) { return RenderModule::Screenshot(file); });
}

RenderModule::~RenderModule() = default;

RenderSettings& RenderModule::Settings() {
    static RenderSettings settings;
    return settings;
}

RenderModule::OverlayId RenderModule::AddOverlay(int order, std::function<void(DrawTarget&)> draw) {
    RenderModule* m = Current();
    if (!m) return {};
    OverlayId id{++m->nextOverlay_};
    m->overlays_.push_back({order, id, std::move(draw)});
    // The stable sort keeps overlays of equal order in the order they were added, so the later one
    // is drawn on top.
    std::stable_sort(m->overlays_.begin(), m->overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void RenderModule::RemoveOverlay(OverlayId id) {
    if (RenderModule* m = Current())
        std::erase_if(m->overlays_, [&](const Overlay& o) { return o.id == id; });
}

void RenderModule::AttachWindow(SDL_Renderer* renderer) {
    auto& target = WindowTarget();
    // The old target is destroyed before a new one is made; a null renderer just detaches the
    // window.
    target.reset();
    if (renderer) target = std::make_unique<SdlDrawTarget>(renderer, Screen::width(), Screen::height());
}

void RenderModule::OnReset() {
    // The id counter is left running, so an id from before the reset cannot remove a later
    // overlay.
    overlays_.clear();
    screenshotCanvas_.reset();
}

std::vector<Renderer*> RenderModule::SeenRenderers(const RenderView& view) {
    std::vector<std::pair<DrawOrder, Renderer*>> seen;
    for (Renderer* r : Renderer::ActiveRenderers()) {
        auto box = r->WorldBounds();
        // A renderer without bounds has nothing to show and is skipped.
        if (box && view.Sees(*box)) seen.emplace_back(r->drawOrder(), r);
    }
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Renderer*> out;
    out.reserve(seen.size());
    for (auto& [order, r] : seen) out.push_back(r);
    return out;
}

void RenderModule::UpdateVisibility(const Camera* camera) {
    std::optional<RenderView> view;
    if (camera) view = RenderView::FromCamera(*camera, Screen::width(), Screen::height());
    // Changes are gathered first and told afterwards, so hooks do not run while the list of
    // renderers is being walked. Without a camera, those that were visible are told they no longer
    // are.
    std::vector<Handle<Renderer>> changed;
    for (Renderer* r : Renderer::ActiveRenderers()) {
        bool now = false;
        if (view)
            if (auto box = r->WorldBounds()) now = view->Sees(*box);
        if (now != r->visible_) {
            r->visible_ = now;
            changed.emplace_back(r);
        }
    }
    // Hooks may switch objects off; each renderer is told only while it is still there.
    for (auto& h : changed)
        if (Renderer* r = h.get()) SendVisibility(*r, r->visible_);
}

void RenderModule::OnRender() {
    // Done even without a window, so the visibility hooks do not depend on one.
    UpdateVisibility(Camera::main());
    if (auto& window = WindowTarget()) {
        DrawFrame(*window);
        // Drawn after the frame's passes, so the cursor does not glow and is not in screenshots.
        Display::DrawSoftwareCursor(*window);
        SDL_RenderPresent(window->renderer());
    }
}

void RenderModule::DrawWorld(SdlDrawTarget& target) {
    Camera* camera = Camera::main();
    if (!camera) {
        target.Clear(Color::black());
        return;
    }
    target.Clear(camera->backgroundColor);
    RenderContext ctx{target, RenderView::FromCamera(*camera, target.width(), target.height()), {}};
    for (Renderer* r : SeenRenderers(ctx.view)) World::Get().Guard(*r, "Draw", [&] { r->Draw(ctx); });
}

void RenderModule::DrawOverlays(DrawTarget& target) {
    // An overlay may add or remove overlays while it draws.
    auto overlays = overlays_;
    // Working from the copy, an overlay removed during this pass is still drawn in it, and one
    // added waits for the next pass.
    for (auto& o : overlays) o.draw(target);
}

void RenderModule::DrawFrame(SdlDrawTarget& target) {
    const RenderSettings& s = Settings();
    target.SetLogicalSize(Screen::width(), Screen::height());
    target.DrawToOutput();
    target.SetLinearSampling(s.antiAliasing != AntiAliasing::None);
    float scale = s.antiAliasing == AntiAliasing::Supersample
                      ? kSupersampleFactors[std::clamp(s.antiAliasingQuality, 0, 2)]
                      : 1.0f;
    SDL_Texture* scene = nullptr;
    // An extra layer is needed only for glow or supersampling: 1280 wide at 1.5 gives a layer of
    // 1920. If none is returned, the world goes straight to the output, without glow.
    if (s.bloom || scale > 1.0f) {
        scene = target.Layer(kSceneLayer, static_cast<int>(std::lround(target.width() * scale)),
                             static_cast<int>(std::lround(target.height() * scale)));
    }
    if (scene) target.DrawInto(scene, scale);
    DrawWorld(target);
    // Drawn before the scene is copied out, so the interface is in the picture the glow is made
    // from.
    if (s.interfaceThroughCamera) DrawOverlays(target);
    if (scene) {
        target.DrawToOutput();
        // Brings the layer to the output's size; linear filtering smooths the edges of a
        // supersampled scene.
        Copy(target.renderer(), scene, nullptr, SDL_BLENDMODE_NONE);
        if (s.bloom) AddGlow(target, scene, s.bloomStrength);
    }
    if (!s.interfaceThroughCamera) DrawOverlays(target);
}

bool RenderModule::Screenshot(const std::filesystem::path& png) {
    RenderModule* m = Current();
    if (!m) {
        Log::Error("RenderModule: no render module to take a screenshot");
        return false;
    }
    auto& canvas = m->screenshotCanvas_;
    // The canvas is kept between screenshots and remade only when the screen's size has changed.
    if (!canvas || canvas->width() != Screen::width() || canvas->height() != Screen::height())
        canvas = SoftwareCanvas::Make(Screen::width(), Screen::height());
    if (!canvas) return false;
    m->DrawFrame(canvas->target());
    return canvas->SavePng(png);
}

}  // namespace engine
