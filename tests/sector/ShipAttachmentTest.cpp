/*
 * Checks two components that act over game time: one sets a part's drawing order from its ship's
 * sprite, the other spins an object. The ordering tests build a small hierarchy, add the component
 * while the part is inactive so that it is configured before it is enabled, then run game time
 * past the delay and read the order or the log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/sector/Rotate.h"
#include "game/sector/SortLayerSelf.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using fleet::SortLayerSelf;

namespace {

using ShipAttachmentTest = fleet::testing::EngineTest;

struct SortCase {
    const char* what;
    bool underAGroup;  // hangs under a slot object rather than straight under the ship
    // Adds the drawable and returns a pointer to its order, so one test body can set and read the
    // order of three unrelated component types.
    std::function<int*(GameObject&)> addOrder;
};

TEST_F(ShipAttachmentTest, AnAttachmentIsDrawnItsSetNumberOfOrdersBelowTheShipATenthOfASecondAfterEnabling) {
    for (const SortCase& c : {
             SortCase{"sprite", false, [](GameObject& o) { return &o.AddComponent<SpriteRenderer>()->sortingOrder; }},
             SortCase{"particles", true, [](GameObject& o) { return &o.AddComponent<ParticleSystem>()->sortingOrder; }},
             SortCase{"canvas", true, [](GameObject& o) { return &o.AddComponent<Canvas>()->sortingOrder; }},
         }) {
        SCOPED_TRACE(c.what);
        GameObject* ship = GameObject::Create("Ship");
        ship->AddComponent<SpriteRenderer>()->sortingOrder = 40;
        GameObject* holder = c.underAGroup ? GameObject::Create("Slot", &ship->transform()) : ship;
        GameObject* part = GameObject::Create("Part", &holder->transform());
        part->SetActive(false);
        int* order = c.addOrder(*part);
        *order = 7;
        part->AddComponent<SortLayerSelf>()->minus = 2;
        part->SetActive(true);
        RunGameSeconds(0.05);
        EXPECT_EQ(*order, 7);
        RunGameSeconds(0.1);
        // At 0.15 seconds the delay of 0.1 has passed: the ship's 40 less 2 gives 38, and the
        // part's own 7 is replaced, not added to.
        EXPECT_EQ(*order, 38);
    }
}

TEST_F(ShipAttachmentTest, WithoutAShipSpriteAboveItSaysSo) {
    GameObject* loose = GameObject::Create("Loose");
    GameObject* part = GameObject::Create("Part", &loose->transform());
    part->SetActive(false);
    // The part has a sprite but its parent has none, so the part's own sprite must not pass for
    // the ship's.
    part->AddComponent<SpriteRenderer>();
    part->AddComponent<SortLayerSelf>();
    part->SetActive(true);
    RunGameSeconds(0.2);
    EXPECT_TRUE(log.ContainsError("SortLayerSelf: no ship sprite above Loose/Part"));
}

TEST_F(ShipAttachmentTest, ASpinnerTurnsAboutItsYAxisAtAHundredDegreesASecond) {
    GameObject* spinner = GameObject::Create("Spinner");
    spinner->transform().SetEulerAngles({0, 0, 30});
    spinner->AddComponent<fleet::Rotate>();
    Frames(1);
    RunGameSeconds(0.5);
    // Half a second at 100 degrees a second is 50 degrees of y, with the z tilt of 30 kept. The 2
    // degrees allowed equal 0.02 seconds of turning.
    EXPECT_LT(Quaternion::Angle(spinner->transform().rotation(), Quaternion::Euler(0, 50, 30)), 2.0f);
}

}  // namespace
