/*
 * Draws small scenes, takes a screenshot of each and compares single pixels with the colours
 * expected there. Probes are mostly given in world units and go through the camera, so they test
 * placement as well as colour. Cases in a loop reuse the same objects and take a new picture after
 * changing them. The tests cover sprites, lines, drawing order, materials, overlays and the passes
 * applied to the finished frame, and one writes its own picture to check scaling on a large
 * screen.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using fleet::testing::Rgba;

namespace {

class Screenshot : public fleet::testing::RenderTest {
protected:
    // The lit pixels of the screen column through a world x.
    int LitHeight(float worldX) const {
        // Counts over the full height, so nothing else bright may stand in that column. Red above
        // 128 counts as lit, which is enough for white lines on black.
        int x = static_cast<int>(camera->WorldToScreenPoint({worldX, 0, 0}).x), lit = 0;
        for (int y = 0; y < kHeight; ++y) lit += Pixel(x, y).r > 128 ? 1 : 0;
        return lit;
    }
};

struct SpriteCase {
    const char* name;
    bool flipX;
    float rotation;
    Vector2 probe;  // from the sprite's centre, in world units
    Rgba expected;
};

// The fixture is 1 × 1 world unit: its left half red, its right half blue.
TEST_F(Screenshot, SpritePixelsLandWhereTheCameraPutsThem) {
    const SpriteCase cases[] = {
        {"left half", false, 0, {-0.25f, 0}, kRed},
        {"right half", false, 0, {0.25f, 0}, kBlue},
        {"flipped left half", true, 0, {-0.25f, 0}, kBlue},
        {"turned a quarter: left half below", false, 90, {0, -0.25f}, kRed},
        {"just outside", false, 0, {0, 0.6f}, kBlack},
    };
    // The sprite stands away from the centre, so a flipped axis or an ignored position would move
    // it off the probes. A quarter turn is counter-clockwise and brings the left, red half to the
    // bottom.
    SpriteRenderer* s = AddSprite("S", {-2, 0.5f, 0}, "sprites/Halves");
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        s->flipX = c.flipX;
        s->transform().SetRotation(Quaternion::FromZ(c.rotation));
        Shoot();
        EXPECT_EQ(PixelAt(Vector2{-2, 0.5f} + c.probe), c.expected);
    }
}

struct ProbeCase {
    float x;
    Rgba expected;
};

TEST_F(Screenshot, TiledSpriteRepeatsAndCutsTheLastTile) {
    SpriteRenderer* s = AddSprite("Tiles", {0, 0, 0}, "sprites/Halves");
    s->drawMode = SpriteDrawMode::Tiled;
    s->size = {2.5f, 1.0f};  // two whole tiles from x = -1.25, then half of one
    // The tiles cover -1.25 to -0.25, -0.25 to 0.75 and 0.75 to 1.25, each starting with its red
    // half. The last is cut to that half, so 1.0 is red and 1.4 lies past the end.
    const ProbeCase probes[] = {{-1.0f, kRed}, {-0.5f, kBlue}, {0.0f, kRed}, {0.5f, kBlue}, {1.0f, kRed}, {1.4f, kBlack}};
    Shoot();
    for (const ProbeCase& p : probes) EXPECT_EQ(PixelAt({p.x, 0}), p.expected) << "at x = " << p.x;
}

struct LinePictureCase {
    const char* name;
    LineTextureMode mode;
    std::vector<ProbeCase> probes;
};

TEST_F(Screenshot, LinePictureStretchesOrRepeats) {
    const LinePictureCase cases[] = {
        {"stretched once along the line", LineTextureMode::Stretch, {{-1.0f, kRed}, {1.0f, kBlue}}},
        {"repeated every line width", LineTextureMode::Tile,
         {{-1.75f, kRed}, {-1.25f, kBlue}, {-0.75f, kRed}, {1.75f, kBlue}}},
    };
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // The line is 4 units long. Stretched, the picture's halves meet at x = 0. Repeated, each copy
    // takes one unit, so colours change every half unit and the last stretch before x = 2 is blue.
    line->positions = {{-2, 0, 0}, {2, 0, 0}};
    line->texture = Asset<Sprite>("sprites/Halves");
    for (const LinePictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        line->textureMode = c.mode;
        Shoot();
        for (const ProbeCase& p : c.probes) EXPECT_EQ(PixelAt({p.x, 0}), p.expected) << "at x = " << p.x;
    }
}

TEST_F(Screenshot, LineIsDrawnBetweenItsPoints) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->positions = {{1, -1, 0}, {3, -1, 0}};
    // At this width the line covers y from -1.25 to -0.75, so the probe at -0.5 is above it. The
    // one at x = 3.5 shows that nothing is drawn beyond the last point.
    line->startWidth = line->endWidth = 0.5f;
    Shoot();
    EXPECT_EQ(PixelAt({2, -1}), kWhite);
    EXPECT_EQ(PixelAt({2, -0.5f}), kBlack);
    EXPECT_EQ(PixelAt({3.5f, -1}), kBlack);
}

struct WidthCase {
    float start, end, multiplier;
    int nearStart, nearEnd;  // pixels across, 20 per world unit
};

TEST_F(Screenshot, LineWidthBlendsFromStartToEnd) {
    const WidthCase cases[] = {
        {1.0f, 0.2f, 1.0f, 19, 5},
        {0.2f, 1.0f, 1.0f, 5, 19},
        {0.5f, 0.5f, 2.0f, 20, 20},
    };
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->positions = {{-4, 0, 0}, {4, 0, 0}};
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << " x" << c.multiplier);
        line->startWidth = c.start;
        line->endWidth = c.end;
        line->widthMultiplier = c.multiplier;
        Shoot();
        // The columns lie half a unit in from the ends of an 8 unit line, a sixteenth of the way
        // along. From 1 to 0.2 the width there is 0.95 units, or 19 pixels, and 0.25 units, or 5
        // pixels, at the far side. In the last case the multiplier doubles 0.5 to a full unit.
        EXPECT_NEAR(LitHeight(-3.5f), c.nearStart, 2);
        EXPECT_NEAR(LitHeight(3.5f), c.nearEnd, 2);
    }
}

struct SortCase {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    Rgba top;  // A is red, B (made later) blue
};

TEST_F(Screenshot, HigherLayerThenOrderThenLaterCreationDrawsOnTop) {
    const SortCase cases[] = {
        {"higher order wins", "Default", 5, "Default", 1, kRed},
        {"lower order loses", "Default", 0, "Default", 1, kBlue},
        {"layer beats order", "Effects", 0, "Ships", 100, kRed},
        {"ties go to the later one", "Default", 0, "Default", 0, kBlue},
        {"an unknown layer sorts as Default", "Nowhere", 2, "Default", 1, kRed},
    };
    // Both boxes cover the same place, so the pixel in the middle shows which was drawn last. A is
    // made before B and neither is remade, so a tie goes to B.
    SpriteRenderer* a = AddSprite("A", {0, 0, 0}, "sprites/Box");
    SpriteRenderer* b = AddSprite("B", {0, 0, 0}, "sprites/Box");
    a->color = Color::red();
    b->color = {0, 0, 1, 1};
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        a->sortingLayerName = c.layerA;
        a->sortingOrder = c.orderA;
        b->sortingLayerName = c.layerB;
        b->sortingOrder = c.orderB;
        Shoot();
        EXPECT_EQ(PixelAt({0, 0}), c.top);
    }
}

TEST_F(Screenshot, OutlineMaterialRingsTheSpriteInItsColour) {
    SpriteRenderer* s = AddSprite("S", {0, 0, 0}, "sprites/Box");
    Material& m = s->materialInstance();
    m.kind = MaterialKind::Outline;
    m.color = Color::red();
    m.outlineWidth = 6;  // sprite pixels: 0.19 world units, almost 4 screen pixels
    Shoot();
    EXPECT_EQ(PixelAt({0, 0}), kWhite);
    // The ring runs from the edge at 1 to about 1.19, so the probe at 1.08 is inside it and the
    // one at 1.4 beyond. The box itself keeps its white.
    EXPECT_EQ(PixelAt({1.08f, 0}), kRed);   // the box ends at x = 1
    EXPECT_EQ(PixelAt({0, 0.58f}), kRed);   // and at y = 0.5
    EXPECT_EQ(PixelAt({1.4f, 0}), kBlack);
}

TEST_F(Screenshot, PortalDissolveHidesAndShowsTheGate) {
    SpriteRenderer* s = AddSprite("Gate", {0, 0, 0}, "sprites/Box");
    s->material = Asset<Material>("materials/Glow");
    // 5 is also the value the material file holds, so the gate stays hidden until the parameter is
    // lowered.
    for (float dissolve : {5.0f, 0.15f}) {
        s->materialInstance().SetFloat(Material::kDissolve, dissolve);
        Shoot();
        Rgba centre = PixelAt({0, 0});
        if (dissolve >= 5.0f) EXPECT_EQ(centre, kBlack);
        else EXPECT_GT(centre.r, 128) << "the gate shows in its orange";
    }
}

TEST_F(Screenshot, OverlaysDrawOverTheWorldInOrderUntilRemoved) {
    AddSprite("S", {0, 0, 0}, "sprites/Box");
    // The rectangles are in screen pixels, and both cover (100, 50). Green is added first but has
    // the higher order, so it must end up on top. Only red reaches (120, 50). The returned handle
    // is what removes the overlay, and red shows once green is gone.
    auto green = RenderModule::AddOverlay(10, [](DrawTarget& t) { t.Quad(nullptr, {90, 40, 20, 20}, Color::green()); });
    RenderModule::AddOverlay(5, [](DrawTarget& t) { t.Quad(nullptr, {90, 40, 40, 20}, Color::red()); });
    Shoot();
    EXPECT_EQ(Pixel(100, 50), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(120, 50), kRed);
    RenderModule::RemoveOverlay(green);
    Shoot();
    EXPECT_EQ(Pixel(100, 50), kRed);
}

TEST_F(Screenshot, NoCameraGivesABlackFrameWithTheOverlays) {
    // The box would cover the centre if the camera drew it, so black there shows that the world
    // was skipped, while the overlay in the corner is still drawn.
    camera->SetEnabled(false);
    AddSprite("S", {0, 0, 0}, "sprites/Box");
    RenderModule::AddOverlay(0, [](DrawTarget& t) { t.Quad(nullptr, {0, 0, 10, 10}, Color::white()); });
    Shoot();
    EXPECT_EQ(Pixel(100, 50), kBlack);
    EXPECT_EQ(Pixel(5, 5), kWhite);
}

TEST_F(Screenshot, FrameAndBloomPassesKeepThePicture) {
    AddSprite("S", {0, 0, 0}, "sprites/Box");
    RenderModule::Settings().antiAliasing = AntiAliasing::Supersample;
    Shoot();
    EXPECT_EQ(PixelAt({0, 0}), kWhite);
    EXPECT_EQ(PixelAt({2, 0}), kBlack);
    RenderModule::Settings().bloom = true;
    RenderModule::Settings().bloomStrength = 1.0f;
    Shoot();
    // The box ends at x = 1 and y = 0.5, so these probes are 1 and 5 pixels outside it and can be
    // lit only by bloom. The far corner must stay black: the glow has a limited reach.
    EXPECT_GT(PixelAt({1.05f, 0}).r, 0) << "the glow spills past the box";
    EXPECT_GT(PixelAt({0, 0.75f}).r, 0) << "the glow spills past the box";
    EXPECT_EQ(PixelAt({-4.5f, 2}), kBlack);
}

TEST_F(Screenshot, AnUnwritableFileFailsWithALogLine) {
    // The folder is not created on demand; the call returns false and logs the reason.
    EXPECT_FALSE(RenderModule::Screenshot(dataDir / "no such folder" / "shot.png"));
    EXPECT_TRUE(log.ContainsError("cannot write"));
}

// SDL's software renderer maps large textured triangles wrongly (the picture wraps round, a
// quad's halves meet at a step); a picture spread over most of the screen must come out whole.
TEST_F(Screenshot, APictureSpreadOverTheScreenRampsEvenly) {
    std::filesystem::create_directories(dataDir / "sprites");
    std::ofstream(dataDir / "sprites" / "Ramp.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="768" height="256" viewBox="0 0 768 256">)"
        << R"(<defs><linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="0%">)"
        << R"(<stop offset="0" stop-color="#000000"/><stop offset="1" stop-color="#ff0000"/></linearGradient></defs>)"
        << R"svg(<rect width="768" height="256" fill="url(#g)"/></svg>)svg";
    // The picture exists only in this test's data folder, so the root has to point there before
    // the sprite is looked up by name.
    AssetPaths::SetRoots({dataDir});
    Screen::SetSize(1920, 1080);
    RenderModule::Settings().antiAliasing = AntiAliasing::Fast;
    camera->orthographicSize = 15.0f;  // 36 pixels per world unit: the picture spans 1152 × 384
    AddSprite("Ramp", {0, 0, 0}, "sprites/Ramp")->transform().SetLocalScale({1.25f, 1.25f, 1});
    Shoot();
    constexpr int kStepAtMost = 12;  // the ramp climbs about 8.5 a world unit
    // Three rows are sampled, near the bottom, in the middle and near the top, because a fault may
    // show in only part of the picture. At 30 × 10 units the probes stay half a unit inside its
    // edges. Red may never fall from one probe to the next, as it would if the picture wrapped
    // round, nor climb by more than 12, as it would at a seam.
    for (float y : {-4.5f, 0.0f, 4.5f}) {
        int last = PixelAt({-14.5f, y}).r;
        for (float x = -13.5f; x <= 14.5f; x += 1.0f) {
            int red = PixelAt({x, y}).r;
            EXPECT_GE(red, last) << "at " << x << ", " << y;
            EXPECT_LE(red - last, kStepAtMost) << "at " << x << ", " << y;
            last = red;
        }
    }
}

}  // namespace
