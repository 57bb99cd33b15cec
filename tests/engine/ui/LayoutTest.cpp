/*
 * Builds small canvases in code, runs a frame where layout needs one, and compares the resulting
 * rectangles with values worked out by hand. Screen rectangles have their origin at the lower
 * left, so y grows upwards and a rectangle's y is its bottom edge. The fixture starts with one
 * canvas on the 800x600 screen, whose centre at (400, 300) is the base for most expected numbers.
 * The cases go from scaling and anchors through copies and cameras to layout groups and text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/content/ContentBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;

namespace {

// The canvas is made after the base SetUp has fixed the screen size, since every expected
// rectangle depends on that size.
class Layout : public fleet::testing::UiTest {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    static Rect ScreenRectOf(GameObject* o) { return RectTransform::Of(*o)->ScreenRect(); }
};

// Compares with a small tolerance because the values pass through anchors, pivots and canvas scale
// as floats.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

TEST_F(Layout, TheScalerMeasuresTheScreenAgainstItsReferenceResolution) {
    struct Case {
        CanvasScaleMode mode;
        float factor;
        Vector2 reference;
        float match;
        Vector2 screen;
        float expected;
    };
    // Match 0 uses the width ratio and match 1 the height ratio: 960 of 1920 gives 0.5, 1080 of
    // 1080 gives 1. In between, the ratios are weighted as powers, not averaged: at 0.5 a double
    // width and half height give sqrt(2 * 0.5) = 1, where a plain average would give 1.25.
    const Case cases[] = {
        {CanvasScaleMode::ConstantPixelSize, 2.0f, {}, 0, {800, 600}, 2.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1, {1920, 1080}, 0, {1920, 1080}, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1, {1920, 1080}, 0, {960, 1080}, 0.5f},
        {CanvasScaleMode::ScaleWithScreenSize, 1, {1920, 1080}, 1, {960, 1080}, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1, {1920, 1080}, 0.5f, {3840, 540}, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1, {1920, 1080}, 0.5f, {3840, 1080}, std::sqrt(2.0f)},
        {CanvasScaleMode::ScaleWithScreenSize, 1, {800, 600}, 2.0f, {800, 1200}, 2.0f},  // match is clamped to 1
    };
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler->uiScaleMode = c.mode;
        scaler->scaleFactor = c.factor;
        scaler->referenceResolution = c.reference;
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ComputeScale(c.screen), c.expected, 1e-5);
    }

    // The canvas reads the same scale and covers the screen in its own units.
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // The 800-pixel screen width over a reference of 400 gives scale 2, so the canvas is 400x300
    // in its own units.
    scaler->referenceResolution = {400, 300};
    scaler->matchWidthOrHeight = 0;
    GameObject* corner = MakeElement("Corner", canvas, {}, {100, 50});
    auto* rt = RectTransform::Of(*corner);
    // Anchors and pivot all sit in the upper right, so zero offset puts the element flush in that
    // corner. At scale 2 its 100x50 units become 200x100 pixels, starting at (800 - 200, 600 -
    // 100).
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({1, 1});
    rt->SetAnchoredPosition({});
    Frames(1);
    Canvas* c = canvas->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(canvas->transform().localScale().x, 2.0f);
    EXPECT_EQ(RectTransform::Of(*canvas)->size(), Vector2(400, 300));
    ExpectRect(ScreenRectOf(corner), {600, 500, 200, 100});
}

TEST_F(Layout, TheTransformFollowsTheRectangleAndAMoveOfTheTransformIsTakenOver) {
    GameObject* panel = MakeElement("Panel", canvas, {100, 50}, {200, 100});
    GameObject* bar = MakeElement("Bar", panel, {}, {0, 20});
    auto* bt = RectTransform::Of(*bar);
    // The anchors span the parent's bottom edge, so the width is the parent's plus a size delta of
    // 0, while the height is the plain 20. With the pivot at the lower left, the bar's position is
    // also its lower left corner.
    bt->SetAnchorMin({0, 0});
    bt->SetAnchorMax({1, 0});
    bt->SetPivot({0, 0});
    bt->SetAnchoredPosition({10, 5});
    // Panel centre (500, 350), its lower left (400, 300).
    EXPECT_EQ(panel->transform().position(), Vector3(500, 350, 0));
    EXPECT_EQ(bar->transform().position(), Vector3(410, 305, 0));
    ExpectRect(ScreenRectOf(bar), {410, 305, 200, 20});

    // The parent grows: the stretched bar follows at once.
    RectTransform::Of(*panel)->SetSizeDelta({300, 100});
    ExpectRect(ScreenRectOf(bar), {360, 305, 300, 20});

    // Somebody puts the bar at a world point: that becomes its offset from the anchors.
    bar->transform().SetPosition({420, 320, 0});
    EXPECT_EQ(bt->anchoredPosition(), Vector2(70, 20));
    Frames(1);
    EXPECT_EQ(bar->transform().position(), Vector3(420, 320, 0));
}

// Anchored and pivoted at the upper left, so the offset (10, -10) means 10 right of and 10 below
// the parent's upper left corner.
const char* kCard = R"({"name": "Card", "components": [{"type": "RectTransform",
    "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 40],
               "anchoredPosition": [10, -10]}}]})";

TEST_F(Layout, ACopyKeepsItsOffsetUnderANewParentOrThePointItWasPlacedAt) {
    ContentBuilder builder("card.json", ContentBuilder::Kind::Template);
    auto card = builder.BuildTemplate(Json::parse(kCard));
    // The message is evaluated only when the assertion fails, so the error list may be empty on
    // success.
    ASSERT_FALSE(builder.Failed()) << builder.Errors()[0];
    GameObject* holder = MakeElement("Holder", canvas, {}, {400, 300}, false);  // upper left at (200, 450)

    // Without a position the template's own offset applies: the upper left corner lands at (210,
    // 440), and the height of 40 puts the bottom at 400.
    GameObject* a = Instantiate(*card, &holder->transform());
    ExpectRect(ScreenRectOf(a), {210, 400, 100, 40});
    // A world position wins over the template's offset, which is recomputed from the holder's
    // corner: 300 - 200 = 100 and 200 - 450 = -250.
    GameObject* b = Instantiate(*card, {300, 200, 0}, Quaternion::identity(), &holder->transform());
    EXPECT_EQ(b->transform().position(), Vector3(300, 200, 0));
    EXPECT_EQ(RectTransform::Of(*b)->anchoredPosition(), Vector2(100, -250));
    Frames(1);
    EXPECT_EQ(b->transform().position(), Vector3(300, 200, 0));
}

TEST_F(Layout, ACanvasDrawnThroughTheCameraPlacesElementsWhereTheScreenShowsThem) {
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>()->orthographicSize = 30;
    // The camera stands away from the origin, so an element placed without regard to the camera
    // would miss the expected world point.
    cam->transform().SetPosition({10, 5, -10});
    canvas->GetComponent<Canvas>()->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    GameObject* icon = MakeElement("Icon", canvas, {100, 0}, {50, 50});
    Frames(1);

    // The icon's centre is 100 right of the screen centre, at (500, 300), and half its size of 50
    // is taken off for the corner. It covers x from 475 to 525, so 520 hits and 530 misses.
    ExpectRect(ScreenRectOf(icon), {475, 275, 50, 50});
    Vector3 world = cam->GetComponent<Camera>()->ScreenToWorldPoint({500, 300, 0});
    EXPECT_NEAR(icon->transform().position().x, world.x, 1e-4);
    EXPECT_NEAR(icon->transform().position().y, world.y, 1e-4);
    EXPECT_TRUE(RectTransform::Of(*icon)->ContainsScreenPoint({520, 320}));
    EXPECT_FALSE(RectTransform::Of(*icon)->ContainsScreenPoint({530, 300}));
}

TEST_F(Layout, RowsAndColumnsPlaceTheirChildrenAfterPaddingSpacingAndAlignment) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> configure;
        std::vector<Rect> expected;  // children's screen rectangles
    };
    // The group is 300 x 200 at the centre: its upper left corner is at (250, 400).
    const Case cases[] = {
        {"a column of fixed sizes from the top left",
         [](GameObject& g) {
             // Force-expand is switched off here so the children stay packed at the top. The first
             // one's top is 400 - 5 = 395 and its bottom 375; after the spacing of 4 the second
             // starts at 371 and ends at 341.
             auto* v = g.AddComponent<VerticalLayoutGroup>();
             v->childForceExpandWidth = v->childForceExpandHeight = false;
             v->padding.left = 10;
             v->padding.top = 5;
             v->spacing = 4;
         },
         {{260, 375, 50, 20}, {260, 341, 80, 30}}},
        {"a column that sizes its children and shares the rest",
         [](GameObject& g) {
             // Force-expand stays at its default. The height 200 less 20 padding and 20 spacing
             // leaves 160, and less the preferred 55 leaves 105, so each child gains 52.5.
             auto* v = g.AddComponent<VerticalLayoutGroup>();
             v->childControlWidth = v->childControlHeight = true;
             v->padding.top = v->padding.bottom = 10;
             v->spacing = 20;
         },
         // Preferred 30 and 25, the 105 left over shared evenly.
         {{250, 307.5f, 300, 82.5f}, {250, 210, 300, 77.5f}}},
        {"a column that sizes its children to what they ask",
         [](GameObject& g) {
             // Only the second child has a flexible width, so it fills all 300. The first keeps
             // its preferred 30 and is centred at 250 + (300 - 30) / 2 = 385.
             auto* v = g.AddComponent<VerticalLayoutGroup>();
             v->childControlWidth = v->childControlHeight = true;
             v->childForceExpandWidth = v->childForceExpandHeight = false;
             v->childAlignment = TextAnchor::UpperCenter;
         },
         {{385, 370, 30, 30}, {250, 345, 300, 25}}},
        {"a centred row",
         [](GameObject& g) {
             // The group doesn't control sizes, so the children keep their own 50 and 80 and the
             // preferred sizes have no effect. The row is 50 + 10 + 80 = 140 wide and starts at
             // 250 + (300 - 140) / 2 = 330.
             auto* h = g.AddComponent<HorizontalLayoutGroup>();
             h->childForceExpandWidth = h->childForceExpandHeight = false;
             h->childAlignment = TextAnchor::MiddleCenter;
             h->spacing = 10;
         },
         {{330, 290, 50, 20}, {390, 285, 80, 30}}},
        {"a grid of two columns",
         [](GameObject& g) {
             // Cells override the children's own sizes. The third child opens a second row at the
             // left padding, with its bottom at 360 - 5 - 40 = 315.
             auto* grid = g.AddComponent<GridLayoutGroup>();
             grid->cellSize = {60, 40};
             grid->spacing = {10, 5};
             grid->constraint = GridConstraint::FixedColumnCount;
             grid->padding.left = 20;
         },
         {{270, 360, 60, 40}, {340, 360, 60, 40}, {270, 315, 60, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh scene, so its group is the only one and no layout component
        // carries over from the case before.
        World::Get().NewEmptyScene("Layout");
        GameObject* root = MakeCanvas("Canvas");
        GameObject* group = MakeElement("Group", root, {}, {300, 200}, false);
        GameObject* first = MakeElement("First", group, {}, {50, 20});
        GameObject* second = MakeElement("Second", group, {}, {80, 30});
        auto* le = first->AddComponent<LayoutElement>();
        le->preferredWidth = le->preferredHeight = 30;
        second->AddComponent<LayoutElement>()->preferredHeight = 25;
        second->GetComponent<LayoutElement>()->flexibleWidth = 1;
        std::vector<GameObject*> children{first, second};
        // The third child exists only for the case that expects three rectangles, as another child
        // would shift the rows and columns.
        if (c.expected.size() > 2) children.push_back(MakeElement("Third", group, {}, {10, 10}));
        // If this child were counted, it would take a share of the expanded space and push the
        // centred row aside, so the same expected values also prove that it is skipped.
        MakeElement("Ignored", group, {}, {10, 10})->AddComponent<LayoutElement>()->ignoreLayout = true;
        c.configure(*group);
        Frames(1);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(children[i]->name());
            ExpectRect(ScreenRectOf(children[i]), c.expected[i]);
        }
    }
}

TEST_F(Layout, ASizeFitterGivesAListTheHeightOfItsRows) {
    GameObject* list = MakeElement("List", canvas, {}, {200, 10}, false);
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    // The rows are made with height 0, so the group must control heights for their preferred 40 to
    // count. Padding, rows and gaps add up to 150, replacing the list's initial 10.
    v->childControlHeight = true;
    v->childForceExpandHeight = false;
    v->spacing = 5;
    v->padding.top = v->padding.bottom = 10;
    list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i)
        MakeElement("Row", list, {}, {200, 0})->AddComponent<LayoutElement>()->preferredHeight = 40;
    Frames(1);
    EXPECT_FLOAT_EQ(RectTransform::Of(*list)->size().y, 10 + 3 * 40 + 2 * 5 + 10);
}

TEST_F(Layout, TextIsMeasuredWrappedAtItsWidthAndFittedToItsRectangle) {
    GameObject* o = MakeElement("Label", canvas, {}, {1000, 100}, false);
    auto* text = o->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "one two three";
    float line = TextLayout::LineHeight({20, false, 1.0f});
    float oneLine = text->preferredWidth();
    EXPECT_GT(oneLine, 0);
    EXPECT_GT(TextLayout::MeasureLine("one two three four", {20, false, 1.0f}), oneLine);
    EXPECT_FLOAT_EQ(text->preferredHeight(), line);
    // Measured with the game's font.
    auto font = Font::Get(20);
    ASSERT_NE(font, nullptr);
    EXPECT_FLOAT_EQ(oneLine, font->Measure("one two three").x);
    EXPECT_FLOAT_EQ(line, static_cast<float>(font->lineHeight()));

    // Narrower than the text: wrapped at the spaces.
    RectTransform::Of(*o)->SetSizeDelta({TextLayout::MeasureLine("one two", {20, false, 1.0f}) + 1, 100});
    TextBlock block = text->LayoutInRect();
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_EQ(block.lines[0].text, "one two");
    EXPECT_EQ(block.lines[1].text, "three");
    EXPECT_FLOAT_EQ(text->preferredHeight(), 2 * line);
    EXPECT_FLOAT_EQ(text->preferredWidth(), oneLine) << "the preferred width is the unwrapped line";

    // A word longer than the line is broken; line breaks always break.
    text->text = "abcdefghijklmnop\nq";
    // The text is split by width into three pieces and then by the line break. Joining the pieces
    // checks that no letter is lost without fixing where the breaks fall.
    block = text->LayoutInRect();
    ASSERT_EQ(block.lines.size(), 4u);
    EXPECT_EQ(block.lines[0].text + block.lines[1].text + block.lines[2].text, "abcdefghijklmnop");
    EXPECT_EQ(block.lines[3].text, "q");

    // Best fit picks the largest size at which the text fits.
    text->text = "one two three";
    text->bestFit = true;
    text->minSize = 8;
    text->maxSize = 60;
    // The width is ample, so the height of 30 alone limits the size. Checking that one size larger
    // is too tall proves the chosen size is the largest.
    RectTransform::Of(*o)->SetSizeDelta({1000, 30});
    int size = text->shownFontSize();
    EXPECT_LE(TextLayout::LineHeight({size, false, 1.0f}), 30);
    EXPECT_GT(TextLayout::LineHeight({size + 1, false, 1.0f}), 30);
}

}  // namespace
