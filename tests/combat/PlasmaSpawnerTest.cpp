/*
 * Fires a turret with simulated mouse input and checks how many shots appear, from which barrel,
 * and what becomes of them. Turret builds the camera, the shot template and the turret and has to
 * run first, since the other helpers need its spawner. Click feeds a press through one frame, and
 * Shots then sorts the copies in the scene by the barrel they lie on. That works because the
 * template carries nothing but a sprite, so its copies stay where they were made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/PlasmaSpawner.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
using engine::GameObject;
using engine::Input;

namespace {

class PlasmaSpawnerTest : public fleet::testing::EngineTest {
protected:
    // A turret at the origin whose spawner sits on its child; the second barrel 1 unit above.
    PlasmaSpawner* Turret(bool burstFire, bool secondBarrel) {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        // The tag is what lets Camera::main() find this camera.
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        shot = GameObject::Create("Plasma");
        // The template lies far from both barrels and, lacking the clone suffix, is not counted by
        // Shots either.
        shot->transform().SetPosition({0, -40, 0});
        shot->AddComponent<engine::SpriteRenderer>();
        GameObject* turret = GameObject::Create("Turret");
        GameObject* muzzle = GameObject::Create("Muzzle", &turret->transform());
        // The barrel is attached before the spawner component is added, so it is there when the
        // spawner starts.
        if (secondBarrel) GameObject::Create("Second Barrel", &muzzle->transform())->transform().SetLocalPosition({0, 1, 0});
        spawner = muzzle->AddComponent<PlasmaSpawner>();
        spawner->projectile = shot;
        spawner->burstFire = burstFire;
        // One frame lets the spawner start before a test sends input.
        Frames(1);
        return spawner;
    }

    // The press is new for one frame. The release is fed but not run here, so it takes effect in
    // the frames the test runs next.
    void Click(int button) {
        Input::BeginFrame();
        Input::FeedMouseButton(button, true);
        Frames(1);
        Input::BeginFrame();
        Input::FeedMouseButton(button, false);
    }

    // Live copies of the shot, by the barrel they left from (the turret holds still).
    std::pair<int, int> Shots() const {
        // The barrels are 1 unit apart and the tolerance is 0.01, so one copy cannot count for
        // both. Without a child barrel the second count stays zero.
        const engine::Vector3 ownAt = spawner->transform().position();
        const engine::Transform* barrel = spawner->transform().childCount() > 0 ? spawner->transform().GetChild(0) : nullptr;
        int own = 0, second = 0;
        for (auto* sprite : engine::FindObjectsOfType<engine::SpriteRenderer>(true)) {
            if (sprite->gameObject().name() != "Plasma(Clone)") continue;
            const engine::Vector3 at = sprite->transform().position();
            own += engine::Vector3::Distance(at, ownAt) < 0.01f ? 1 : 0;
            second += barrel && engine::Vector3::Distance(at, barrel->position()) < 0.01f ? 1 : 0;
        }
        return {own, second};
    }

    GameObject* shot = nullptr;
    PlasmaSpawner* spawner = nullptr;
};

class PlasmaBurst : public PlasmaSpawnerTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(PlasmaBurst, ARightClickFiresNineToElevenShotsAlternatingTheBarrels) {
    // Seeded before the turret is built, so each parameter repeats the same burst.
    engine::Random::InitState(GetParam());
    Turret(true, true);
    Click(1);
    Frames(7);  // the first shot leaves 0.1 s after the click, the second at least 0.1 s later
    const auto [firstOwn, firstSecond] = Shots();
    RunGameSeconds(2.5);
    const auto [own, second] = Shots();
    const int n = own + second;
    EXPECT_GE(n, 9);
    EXPECT_LE(n, 11);
    // An odd burst gives the extra shot to the turret's own point: 9 splits into 5 and 4, 10 into
    // 5 and 5, 11 into 6 and 5.
    EXPECT_EQ(own, (n + 1) / 2);
    EXPECT_EQ(second, n / 2);
    EXPECT_EQ(firstOwn + firstSecond, 1);
    // The starting barrel depends on the length of the burst: an odd one starts at the own point,
    // an even one at the second barrel. With strict alternation both end at the own point.
    EXPECT_EQ(firstOwn, n % 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlasmaBurst, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

TEST_F(PlasmaSpawnerTest, ALeftAndARightClickInOneFrameFireOnlyTheSingleShot) {
    Turret(true, true);
    Input::BeginFrame();
    Input::FeedMouseButton(0, true);
    Input::FeedMouseButton(1, true);
    Frames(1);
    // Starts a new input frame without releasing the buttons, so holding them must not fire again.
    // The 2.5 s are as long as the burst test allows for a whole burst.
    Input::BeginFrame();
    RunGameSeconds(2.5);
    EXPECT_EQ(Shots(), std::make_pair(1, 0));
}

// A turret with no second barrel fires its whole burst from its own point.
TEST_F(PlasmaSpawnerTest, WithoutASecondBarrelEveryShotLeavesFromItsOwnPoint) {
    // The child barrel does exist here; with burstFire off it must be ignored.
    Turret(false, true);
    Click(1);
    RunGameSeconds(2.5);
    const auto [own, second] = Shots();
    EXPECT_GE(own, 9);
    EXPECT_EQ(second, 0);
}

// Nothing pools the copies: one that has switched itself off is destroyed.
TEST_F(PlasmaSpawnerTest, AShotThatSwitchedItselfOffIsDestroyed) {
    Turret(false, false);
    Click(0);
    auto sprites = engine::FindObjectsOfType<engine::SpriteRenderer>(true);
    // A handle turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Handle<GameObject> copy;
    for (auto* sprite : sprites)
        if (sprite->gameObject().name() == "Plasma(Clone)") copy = &sprite->gameObject();
    ASSERT_TRUE(copy);
    // The copy must outlive two frames while active, which shows that switching it off is what
    // destroys it.
    Frames(2);
    ASSERT_TRUE(copy);
    copy->SetActive(false);
    Frames(2);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(shot->activeSelf());
}

TEST_F(PlasmaSpawnerTest, TheTurretFacesThePointer) {
    PlasmaSpawner* spawner = Turret(false, false);
    auto* camera = engine::Camera::main();
    // The pointer position is computed by the camera from a world point straight above the turret,
    // so the test does not depend on the screen size.
    const engine::Vector3 screen = camera->WorldToScreenPoint({0, 10, 0});
    Input::BeginFrame();
    Input::FeedMouseMove({screen.x, screen.y});
    RunGameSeconds(0.1);
    // The spawner sits on the child, but it is the parent, the turret itself, that turns.
    EXPECT_NEAR(spawner->transform().parent()->eulerAngles().z, 90.0f, 0.5f);
}

}  // namespace
