/*
 * Renders one canvas to a picture and checks its pixels, so image, text and group fading are
 * tested down to what lands on screen. The left half holds a red image under a group, the right
 * half a letter. Each picture needs a frame and then a shot, and the second pair repeats this
 * after the group's alpha changes.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using fleet::testing::Rgba;

namespace {

class InterfaceScreenshot : public fleet::testing::RenderTest {
protected:
    // With zero size delta and zero offset the element fills exactly the part of its parent
    // between the two anchors.
    GameObject* Element(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax) {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetSizeDelta({});
        rt->SetAnchoredPosition({});
        return o;
    }
    // Counts by the red channel over columns x0 up to but not including x1, so a red image in that
    // range would count as well as letters.
    int LitPixels(int x0, int x1) const {
        int lit = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < kHeight; ++y) lit += Pixel(x, y).r > 128 ? 1 : 0;
        return lit;
    }
};

TEST_F(InterfaceScreenshot, ImagesAndTextsAreDrawnOverTheWorldAndFadeWithTheirGroup) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* left = Element("Left", &canvas->transform(), {0, 0}, {0.5f, 1});
    left->AddComponent<Image>()->color = Color::red();
    auto* group = left->AddComponent<CanvasGroup>();
    GameObject* right = Element("Right", &canvas->transform(), {0.5f, 0}, {1, 1});
    auto* text = right->AddComponent<Text>();
    text->text = "H";
    text->fontSize = 60;
    text->alignment = TextAnchor::MiddleCenter;

    Frames(1);
    Shoot();
    EXPECT_EQ(Pixel(50, 50), kRed);
    EXPECT_GT(LitPixels(100, 200), 200) << "the letter is drawn in the right half";
    EXPECT_EQ(Pixel(110, 50), kBlack) << "beside the centred letter";

    group->alpha = 0;
    Frames(1);
    Shoot();
    EXPECT_EQ(Pixel(50, 50), kBlack);
}

}  // namespace
