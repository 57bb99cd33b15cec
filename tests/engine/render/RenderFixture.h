/*
 * Gives render tests a small screen of known size, on which world positions translate into whole
 * pixels that can be checked by colour. A test adds sprites, calls Shoot, and then reads colours
 * with Pixel or PixelAt. Those two read the last picture taken, so Shoot has to come first and
 * again after each change to the scene. Screen size is global state, saved in SetUp and restored
 * in TearDown.
 */
#pragma once
// A world with a camera looking at the origin, fixture sprites and materials from
// tests/data/render, and screenshots read back as pixels (origin bottom-left).
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/content/AssetPaths.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// Lets a failed comparison print the colours as numbers.
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

class RenderTest : public EngineTest {
protected:
    // 200 × 100 pixels, 20 pixels per world unit.
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;
    static constexpr float kOrthographicSize = 2.5f;

    // The base set-up comes first, since the camera is created in the world it prepares. Smoothing
    // is switched off so that edges do not blend and colours can be compared exactly.
    void SetUp() override {
        EngineTest::SetUp();
        engine::AssetPaths::SetRoots({std::filesystem::path(FLEET_TEST_DATA_DIR) / "render"});
        engine::RenderModule::Settings().antiAliasing = engine::AntiAliasing::None;
        widthBefore = engine::Screen::width();
        heightBefore = engine::Screen::height();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = kOrthographicSize;
        camera->backgroundColor = engine::Color::black();
    }

    void TearDown() override {
        engine::Screen::SetSize(widthBefore, heightBefore);
        EngineTest::TearDown();
    }

    // The sprite name is looked up under the data root chosen in SetUp, without a file extension.
    engine::SpriteRenderer* AddSprite(const std::string& name, engine::Vector3 at, const std::string& sprite) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Asset<engine::Sprite>(sprite);
        return r;
    }

    // Takes a screenshot and keeps its pixels.
    void Shoot() {
        auto file = dataDir / "shot.png";
        ASSERT_TRUE(engine::RenderModule::Screenshot(file));
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        ASSERT_NE(loaded, nullptr);
        // This format lays the bytes out as red, green, blue, alpha on every platform, which is
        // the order Pixel reads them in.
        shot.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(loaded);
    }

    // The pixel at a screen point, counted from the bottom-left corner.
    Rgba Pixel(int x, int y) const {
        // SDL stores the top row first, so y = 0 is row 99 of a 100 pixel picture. Rows are
        // stepped by pitch, which may be larger than the width times four.
        const auto* row = static_cast<const Uint8*>(shot->pixels) + (shot->h - 1 - y) * shot->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel where a world point lands.
    Rgba PixelAt(engine::Vector2 world) const {
        // The cast drops the fraction: the world origin lands on pixel (100, 50).
        engine::Vector3 s = camera->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    engine::Camera* camera = nullptr;
    int widthBefore = 0;
    int heightBefore = 0;
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> shot;

    static constexpr Rgba kBlack{0, 0, 0, 255};
    static constexpr Rgba kRed{255, 0, 0, 255};
    static constexpr Rgba kBlue{0, 0, 255, 255};
    static constexpr Rgba kWhite{255, 255, 255, 255};
};

}  // namespace fleet::testing
