/*
 * Loads the shipped sample scene by name and drives it with the pointer, so the scene's content,
 * layout and controls are tested together. One frame runs after loading, before rectangles are
 * read or the pointer moves. Elements are found by their path in the scene, so renaming or moving
 * them there breaks these tests.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;

namespace {

class SampleScene : public fleet::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Must follow the base SetUp, which saves the earlier size for TearDown and sets its own
        // 800x600.
        Screen::SetSize(1600, 900);
        SceneRegistry::Clear();
        ASSERT_TRUE(SceneManager::LoadSceneNow("Interface Sample"));
        Frames(1);
    }
    void TearDown() override {
        SceneRegistry::Clear();
        UiTest::TearDown();
    }
    static GameObject& At(const std::string& path) {
        GameObject* o = GameObject::Find("Canvas/Page/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

TEST_F(SampleScene, LoadsCleanlyWithEveryElementInPlace) {
    EXPECT_EQ(log.ErrorCount(), 0) << log.Lines()[0].text;
    EXPECT_EQ(At("Title").GetComponent<Text>()->text, "Interface sample");
    EXPECT_EQ(At("Quality Dropdown/Label").GetComponent<Text>()->text, "Medium");
    EXPECT_NEAR(RectTransform::Of(At("Volume Slider/Fill Area/Fill"))->anchorMax().x, 0.8f, 1e-6);
    // Eight rows of 40 with seven gaps of 4 and a padding of 6 at both ends make 360.
    EXPECT_FLOAT_EQ(RectTransform::Of(At("List/Content"))->size().y, 6 + 8 * 40 + 7 * 4 + 6);
}

TEST_F(SampleScene, TheIconMovesBetweenTheSlotsAndTheControlsAnswer) {
    // Taken before the drag, because the icon's path changes once it has a new parent.
    GameObject& icon = At("Slot A/Icon");
    Drag(CentreOf(At("Slot A")), CentreOf(At("Slot B")));
    EXPECT_EQ(icon.parentObject(), &At("Slot B"));

    Click(CentreOf(At("Reset Button")));
    EXPECT_EQ(At("Volume Slider").GetComponent<Slider>()->value(), 0.5f);

    Click(CentreOf(At("Quality Dropdown")));
    // The opened list hangs directly under the canvas, outside the page that At searches, and is
    // looked up only after the click that opens it.
    GameObject* high = GameObject::Find("Canvas/Dropdown List/Item 2: High");
    ASSERT_NE(high, nullptr);
    Click(CentreOf(*high));
    EXPECT_EQ(At("Quality Dropdown").GetComponent<Dropdown>()->value(), 2);
}

}  // namespace
