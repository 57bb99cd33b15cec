/*
 * Checks what the interface draws without a graphics device. The fill test asks an image for its
 * polygons directly and measures them. The other tests run a frame, let the interface module draw
 * into a recording target, and then look at the order, colour and clip of the batches it kept. The
 * screen is 800 x 600, so an element placed at the canvas centre lies around (400, 300).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceModule.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;

namespace {

// Keeps what is drawn: each batch's colour and the clip in force.
class RecordingTarget : public DrawTarget {
public:
    struct Batch {
        Color color;
        std::vector<Vector2> points;
        bool clipped;
        Rect clip;
    };
    int width() const override { return 800; }
    int height() const override { return 600; }
    // The batch takes its colour from the first vertex, so count must be at least 1. Only the
    // innermost clip is kept, not its overlap with the outer ones. Texture and blend mode are left
    // out.
    void Triangles(const Texture*, const DrawVertex* v, int count, BlendMode) override {
        Batch b{v[0].color, {}, !clips.empty(), clips.empty() ? Rect{} : clips.back()};
        for (int i = 0; i < count; ++i) b.points.push_back(v[i].position);
        batches.push_back(b);
    }
    void PushClip(Rect r) override { clips.push_back(r); }
    void PopClip() override { clips.pop_back(); }
    std::vector<Batch> batches;
    std::vector<Rect> clips;
};

// Sums the cross products along the edges, with the last point joined to the first, and halves the
// result. For the full 200 x 100 rectangle each of the four edges gives 10000 in size, so 40000 /
// 2 = 20000. The absolute value makes the winding irrelevant.
float Area(const Image::Polygon& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.points.size(); ++i) {
        Vector2 u = p.points[i], w = p.points[(i + 1) % p.points.size()];
        a += u.x * w.y - w.x * u.y;
    }
    return std::fabs(a) / 2;
}

class Drawing : public fleet::testing::UiTest {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    Image* MakeImage(const char* name, GameObject* parent, Vector2 at, Vector2 size, Color color) {
        Image* image = MakeElement(name, parent, at, size)->GetComponent<Image>();
        image->color = color;
        return image;
    }
    RecordingTarget DrawAll() {
        // A frame has to pass first, so that elements just made are up to date when they are
        // drawn.
        Frames(1);
        RecordingTarget target;
        InterfaceModule::Find()->Draw(target);
        return target;
    }
};

TEST_F(Drawing, AFilledImageShowsItsShareFromItsOrigin) {
    struct Case {
        const char* what;
        ImageFillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::function<void(const Image::Polygon&)> check;
    };
    // The image is 200 x 100 around its pivot: x -100..100, y -50..50.
    const Case cases[] = {
        {"a quarter from the left", ImageFillMethod::Horizontal, 0, true, 0.25f,
         [](const Image::Polygon& p) {
             // A quarter of 200 is 50, so the strip runs from -100 to -50. Points 0 and 2 are
             // opposite corners. The texture coordinate ends at 0.25 too, so the picture is cut
             // off, not squeezed.
             EXPECT_FLOAT_EQ(p.points[0].x, -100);
             EXPECT_FLOAT_EQ(p.points[2].x, -50);
             EXPECT_FLOAT_EQ(p.uv[2].x, 0.25f);
         }},
        {"a quarter from the right", ImageFillMethod::Horizontal, 1, true, 0.25f,
         [](const Image::Polygon& p) {
             EXPECT_FLOAT_EQ(p.points[0].x, 50);
             EXPECT_FLOAT_EQ(p.points[2].x, 100);
         }},
        {"a half from the bottom", ImageFillMethod::Vertical, 0, true, 0.5f,
         [](const Image::Polygon& p) {
             EXPECT_FLOAT_EQ(p.points[0].y, -50);
             EXPECT_FLOAT_EQ(p.points[1].y, 0);
         }},
        {"half round, clockwise from the bottom: the left half", ImageFillMethod::Radial360, 0, true, 0.5f,
         [](const Image::Polygon& p) {
             // The left half measures exactly 100 x 100. A shape of that area with no point right
             // of the middle must therefore fill it.
             EXPECT_NEAR(Area(p), 200 * 100 / 2, 1);
             for (Vector2 q : p.points) EXPECT_LE(q.x, 1e-3);
         }},
        {"a quarter round, counter-clockwise from the top: the upper left quarter", ImageFillMethod::Radial360, 2,
         false, 0.25f,
         [](const Image::Polygon& p) {
             for (Vector2 q : p.points) {
                 EXPECT_LE(q.x, 1e-3);
                 EXPECT_GE(q.y, -1e-3);
             }
         }},
        {"all round: the whole rectangle", ImageFillMethod::Radial360, 0, true, 1.0f,
         [](const Image::Polygon& p) { EXPECT_NEAR(Area(p), 200 * 100, 1); }},
    };
    Image* image = MakeImage("Bar", canvas, {}, {200, 100}, Color::white());
    image->imageType = ImageType::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same image serves all cases, so every fill setting is written anew each time.
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        auto shape = image->Shape();
        ASSERT_EQ(shape.size(), 1u);
        c.check(shape[0]);
    }
    // An empty share gives no polygon at all, rather than one without area.
    image->fillAmount = 0;
    EXPECT_TRUE(image->Shape().empty());
}

TEST_F(Drawing, CanvasesDrawByOrderAndGroupsFadeWhatIsBelowThem) {
    GameObject* top = MakeCanvas("Top", 3);
    GameObject* panel = MakeElement("Panel", canvas, {}, {300, 300}, false);
    // The group sits on the parent, and its alpha reaches both images below it: 1 * 0.5 = 0.5. The
    // image on the other canvas keeps its full alpha.
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage("Back", panel, {}, {100, 100}, Color::red());
    MakeImage("Front", panel, {}, {100, 100}, Color::green());
    MakeImage("Over", top, {}, {100, 100}, Color{0, 0, 1, 1});

    RecordingTarget t = DrawAll();
    ASSERT_EQ(t.batches.size(), 3u);
    EXPECT_EQ(t.batches[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(t.batches[1].color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(t.batches[2].color, Color(0, 0, 1, 1));
}

TEST_F(Drawing, MasksClipToTheirRectangleAndAnInvertedMaskDrawsAroundItsHole) {
    GameObject* mask = MakeElement("Mask", canvas, {}, {100, 100}, false);
    mask->AddComponent<RectMask2D>();
    MakeImage("Inside", mask, {}, {400, 400}, Color::red());
    GameObject* hole = MakeElement("Hole", canvas, {}, {20, 20});
    hole->AddComponent<InvertedMask>();
    MakeImage("Cover", hole, {}, {800, 600}, Color::black());

    RecordingTarget t = DrawAll();
    ASSERT_GE(t.batches.size(), 2u);
    EXPECT_TRUE(t.batches[0].clipped);
    EXPECT_EQ(t.batches[0].clip, Rect(350, 250, 100, 100));
    // The hole is 20 x 20 around (400, 300), so it starts at 390 and 290.
    Rect holeRect{390, 290, 20, 20};
    float covered = 0;
    for (std::size_t i = 1; i < t.batches.size(); ++i) {
        const auto& b = t.batches[i];
        EXPECT_EQ(b.color, Color::black()) << "the hole's own image is not drawn";
        ASSERT_TRUE(b.clipped);
        // Strict comparisons let a piece share an edge with the hole. No piece may reach into it,
        // and the areas must add up to 480000 - 400 = 479600, so a missing piece or two
        // overlapping ones would show in the sum.
        bool overlaps = b.clip.xMin() < holeRect.xMax() && b.clip.xMax() > holeRect.xMin() &&
                        b.clip.yMin() < holeRect.yMax() && b.clip.yMax() > holeRect.yMin();
        EXPECT_FALSE(overlaps);
        covered += b.clip.width * b.clip.height;
    }
    EXPECT_FLOAT_EQ(covered, 800 * 600 - 20 * 20);
}

}  // namespace
