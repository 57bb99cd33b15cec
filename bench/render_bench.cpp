// Drawing 2,000 sprites into the offscreen software target per frame, beside the floor: the same
// quads drawn with bare SDL_RenderGeometry calls.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// This is half the view's height in world units: 40 units fill 720 pixels, and the width shows
// about 71.
constexpr float kOrthographicSize = 20.0f;
const char* const kSpriteFile = FLEET_ASSETS_DIR "/../tests/data/render/sprites/Halves.svg";

struct Placement {
    Vector2 position;
    float angle;
};

// The fixed seed gives both benchmarks the same sprites in the same order. The ranges lie inside
// the view, which reaches about 35.5 to each side and 20 up and down, so every sprite's centre is
// on screen.
std::vector<Placement> Placements() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-34, 34), y(-19, 19), turn(0, 360);
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i) out.push_back({{x(random), y(random)}, turn(random)});
    return out;
}

void Scene(const std::shared_ptr<Sprite>& sprite) {
    World::Reset();
    Log::SetStderrEnabled(false);
    World::Get().NewEmptyScene("Bench");
    Screen::SetSize(kWidth, kHeight);
    // Assigning an empty value puts the render settings back to their defaults before the scene is
    // drawn.
    RenderModule::Settings() = {};
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = kOrthographicSize;
    for (const Placement& p : Placements()) {
        GameObject* o = GameObject::Create("Sprite");
        o->transform().SetPosition(p.position);
        o->transform().SetRotation(Quaternion::FromZ(p.angle));
        // All the objects share one Sprite, as the floor draws every quad from one texture.
        o->AddComponent<SpriteRenderer>()->sprite = Asset<Sprite>("bench", sprite);
    }
}

void BM_DrawSprites(benchmark::State& state) {
    auto sprite = Sprite::FromFile(kSpriteFile, "bench");
    Scene(sprite);
    auto canvas = SoftwareCanvas::Make(kWidth, kHeight);
    auto* module = World::Get().module<RenderModule>();
    for (auto _ : state) {
        module->DrawFrame(canvas->target());
        // SDL can hold draw calls in a queue, so both runs flush inside the timed loop to count
        // the drawing and not just the queueing.
        canvas->Flush();
    }
    // An item is one sprite, so 10 frames count as 20,000 items and the two runs' rates compare
    // directly.
    state.SetItemsProcessed(state.iterations() * kSprites);
    canvas.reset();
    World::Reset();
}
BENCHMARK(BM_DrawSprites)->Unit(benchmark::kMillisecond);

// The floor: one SDL_RenderGeometry call per sprite with its quad computed once beforehand.
void BM_DrawSprites_Floor(benchmark::State& state) {
    auto sprite = Sprite::FromFile(kSpriteFile, "bench");
    auto* image = dynamic_cast<const ImageTexture*>(sprite->texture());
    auto canvas = SoftwareCanvas::Make(kWidth, kHeight);
    SDL_Renderer* r = canvas->target().renderer();
    // An SDL texture belongs to the renderer that made it, so the floor makes its own from the
    // image's surface for this canvas.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(r, image->surface());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Pixels per world unit: 720 / (2 * 20) = 18.
    const float scale = kHeight / (2 * kOrthographicSize);
    // Only the width is read, so the quad is drawn as a square.
    const float half = sprite->size().x / 2;
    std::vector<SDL_Vertex> quads;
    for (const Placement& p : Placements()) {
        float c = std::cos(p.angle * Mathf::Deg2Rad), s = std::sin(p.angle * Mathf::Deg2Rad);
        // Turns a corner about the sprite's centre, moves it into the world and maps it to pixels.
        // Screen y grows downwards, hence the minus: world (1, 2) lands at (658, 324). For the
        // same reason the bottom corners take v = 1.
        auto corner = [&](float x, float y, float u, float v) {
            float wx = p.position.x + x * c - y * s, wy = p.position.y + x * s + y * c;
            return SDL_Vertex{{kWidth / 2.0f + wx * scale, kHeight / 2.0f - wy * scale}, {255, 255, 255, 255}, {u, v}};
        };
        SDL_Vertex bl = corner(-half, -half, 0, 1), br = corner(half, -half, 1, 1), tr = corner(half, half, 1, 0),
                   tl = corner(-half, half, 0, 0);
        // Two triangles without an index list, so each sprite takes six vertices and sprite i
        // starts at i * 6.
        quads.insert(quads.end(), {bl, br, tr, bl, tr, tl});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 5, 8, 15, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kSprites; ++i) SDL_RenderGeometry(r, texture, &quads[i * 6], 6, nullptr, 0);
        canvas->Flush();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    // The texture must go while its renderer still exists; the canvas is released only when the
    // function returns.
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_DrawSprites_Floor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
