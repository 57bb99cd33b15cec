// The cursor options: the left-handed set while "InvertCursor" is present, whatever it holds; the
// hotspots in whole pixels; the option's switch, which takes effect from the next start.
#include <gtest/gtest.h>

#include "engine/window/Display.h"
#include "game/interface/ControlSettings.h"
#include "game/interface/CursorChange.h"
#include "tests/interface/SettingsFixture.h"

using namespace engine;

namespace fleet::testing {
namespace {

class ControlSettingsTest : public SettingsTest {
protected:
    // The cursor belongs to the Display and not to a test object, so it is taken away here before
    // the next test.
    void TearDown() override {
        Display::SetCursor(nullptr, {});
        SettingsTest::TearDown();
    }

    // Adds the component with both picture sets filled in, so that a test can tell from the shared
    // picture which set was chosen. Any stored key must be written before StartScene, which is
    // when the choice is read.
    ControlSettings* MakeControls() {
        auto* c = settings->AddComponent<ControlSettings>();
        // Each pair joins a pointer to a member with a picture name, so one loop fills all six
        // fields.
        for (auto [field, name] : {std::pair{&ControlSettings::cursorMain, "CursorMain"},
                                   {&ControlSettings::cursorOnButton, "CursorOnButton"},
                                   {&ControlSettings::cursorGrab, "CursorGrab"},
                                   {&ControlSettings::cursorMainLeft, "CursorMainLeft"},
                                   {&ControlSettings::cursorOnButtonLeft, "CursorOnButtonLeft"},
                                   {&ControlSettings::cursorGrabLeft, "CursorGrabLeft"}})
            c->*field = Asset<Sprite>(std::string("sprites/ui/cursors/") + name);
        // The toggle is created off, so finding it on after the start shows that the component set
        // it from the key.
        c->invertMouseToggle = MakeToggle("Left Handed", false);
        Bind(c->invertMouseToggle.get(), c, "SetInvertCursor");
        return c;
    }
};

TEST_F(ControlSettingsTest, WithoutTheKeyTheRightHandedCursorShowsWithItsHotspotInWholePixels) {
    ControlSettings* c = MakeControls();
    StartScene();
    EXPECT_EQ(CursorChange::cursorMainTexture, c->cursorMain.shared());
    EXPECT_EQ(CursorChange::cursorGrabTexture, c->cursorGrab.shared());
    EXPECT_EQ(Display::cursorHotspot(), (Vector2{10.0f, 0.0f}));
    EXPECT_FALSE(c->invertMouseToggle->isOn());
    EXPECT_FALSE(Settings::HasKey(ControlSettings::kInvertCursor));
}

TEST_F(ControlSettingsTest, TheKeyPresentEvenAsZeroMeansLeftHandedAndIsLeftAsStored) {
    // Zero is the value most easily mistaken for off; only the key's presence counts. The value
    // also serves as a trace, since the setter would have replaced it with 1.
    Settings::SetInt(ControlSettings::kInvertCursor, 0);
    ControlSettings* c = MakeControls();
    StartScene();
    EXPECT_EQ(CursorChange::cursorMainTexture, c->cursorMainLeft.shared());
    EXPECT_EQ(CursorChange::cursorOnButtonTexture, c->cursorOnButtonLeft.shared());
    EXPECT_EQ(CursorChange::hotspot, ControlSettings::hotspotLeft);
    EXPECT_EQ(Display::cursorHotspot(), (Vector2{54.0f, 0.0f}));
    EXPECT_TRUE(c->invertMouseToggle->isOn());
    EXPECT_EQ(Settings::GetInt(ControlSettings::kInvertCursor), 0) << "shown without calling the setter";
}

TEST_F(ControlSettingsTest, TheSwitchStoresOrDeletesTheKeyAndTheCursorChangesFromTheNextStart) {
    ControlSettings* c = MakeControls();
    StartScene();
    c->invertMouseToggle->SetIsOn(true);
    EXPECT_EQ(Settings::GetInt(ControlSettings::kInvertCursor), 1);
    // The switch changes the shared set in CursorChange at once, but the Display keeps its old
    // picture and hotspot until some CursorChange starts.
    EXPECT_EQ(CursorChange::cursorMainTexture, c->cursorMainLeft.shared());
    EXPECT_EQ(Display::cursorHotspot(), (Vector2{10.0f, 0.0f})) << "the cursor shown now stays";

    GameObject* element = GameObject::Create("Element");
    element->AddComponent<CursorChange>();
    Frames(1);
    // The component disables itself once its start has shown the cursor.
    EXPECT_FALSE(element->GetComponent<CursorChange>()->enabled());
    EXPECT_EQ(Display::cursorHotspot(), (Vector2{54.0f, 0.0f})) << "a cursor component's start shows the set";

    c->invertMouseToggle->SetIsOn(false);
    // Switching back must delete the key, since a stored 0 would still mean left-handed at the
    // next start.
    EXPECT_FALSE(Settings::HasKey(ControlSettings::kInvertCursor));
    EXPECT_EQ(CursorChange::cursorMainTexture, c->cursorMain.shared());
}

}  // namespace
}  // namespace fleet::testing
