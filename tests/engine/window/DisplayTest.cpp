/*
 * Tests the display calls while no window is open: resolution and full screen act on the Screen
 * values alone, and the cursor can be drawn in software into a canvas in memory. Screen and cursor
 * are global state, so the fixture notes the screen size first and resets both afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>

#include "engine/content/AssetPaths.h"
#include "engine/core/Input.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/window/Display.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class DisplayWithoutWindow : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = {Screen::width(), Screen::height(), 0};
        // The cursor sprite is loaded by a path relative to this root.
        AssetPaths::SetRoots({std::filesystem::path(FLEET_TEST_DATA_DIR) / "render"});
    }
    void TearDown() override {
        // Drops the cursor set by a test, so the next one starts without it.
        Display::SetCursor(nullptr, {});
        Screen::SetSize(screen.width, screen.height);
        Screen::SetFullScreenFlag(false);
        EngineTest::TearDown();
    }
    DisplayMode screen;
};

TEST_F(DisplayWithoutWindow, ResolutionCallsChangeTheScreenOnly) {
    EXPECT_TRUE(Display::Resolutions().empty());
    Display::SetResolution(1024, 600, true);
    EXPECT_EQ(Display::CurrentResolution(), (DisplayMode{1024, 600, 0}));
    EXPECT_TRUE(Display::fullScreen());
    Display::SetFullScreen(false);
    EXPECT_FALSE(Screen::fullScreen());
    // A zero width is refused with an error and the earlier size stays, so the width is still
    // 1024.
    Display::SetResolution(0, 600, false);
    EXPECT_TRUE(log.ContainsError("Display: no resolution 0x600"));
    EXPECT_EQ(Screen::width(), 1024);
}

struct HotspotCase {
    Vector2 given;
    Vector2 rounded;
};

TEST_F(DisplayWithoutWindow, CursorHotspotIsRoundedToWholePixels) {
    // Each coordinate goes to the nearest whole number on its own: 53.8 becomes 54, while 0.17
    // becomes 0 and 0.99 becomes 1.
    const HotspotCase cases[] = {{{10.24f, 0}, {10, 0}}, {{53.8f, 0}, {54, 0}}, {{0.17f, 0.99f}, {0, 1}}};
    for (const HotspotCase& c : cases) {
        Display::SetCursor(Sprite::LoadAsset("sprites/Halves"), c.given);
        EXPECT_EQ(Display::cursorHotspot(), c.rounded);
    }
}

TEST_F(DisplayWithoutWindow, SoftwareCursorIsDrawnWithItsHotspotOnThePointer) {
    Display::SetCursor(Sprite::LoadAsset("sprites/Halves"), {4, 2}, CursorMode::ForceSoftware);
    ASSERT_TRUE(Display::softwareCursor());
    auto canvas = SoftwareCanvas::Make(100, 100);
    ASSERT_NE(canvas, nullptr);
    Input::FeedMouseMove({50, 50});
    canvas->target().Clear(Color::black());
    Display::DrawSoftwareCursor(canvas->target());
    // The pixels are read from the surface below, so the drawing has to be flushed first.
    canvas->Flush();
    // The 32-pixel picture's top-left corner is 4 left of and 2 above the pointer.
    auto at = [&](int x, int yFromBottom) {
        // Surface rows run from the top down while the test counts from the bottom, so y 51 in a
        // height of 100 is row 48. The pitch is the row length in bytes, and each pixel takes
        // four.
        const auto* row = static_cast<const Uint8*>(canvas->surface()->pixels) +
                          (canvas->height() - 1 - yFromBottom) * canvas->surface()->pitch;
        return std::array<int, 3>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    };
    // The picture covers columns 46 to 77 and, from the bottom, rows 20 to 51. The first two
    // points lie inside it near opposite corners; the last two lie just left of it and just above
    // it, so a shifted hotspot shows up as a wrong colour.
    EXPECT_EQ(at(47, 51), (std::array<int, 3>{255, 0, 0}));   // left half, red
    EXPECT_EQ(at(76, 30), (std::array<int, 3>{0, 0, 255}));   // right half, blue
    EXPECT_EQ(at(44, 51), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(at(50, 53), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
