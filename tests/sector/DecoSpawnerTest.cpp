/*
 * Checks how a spawner fills two pools with hidden decorations and asteroids, shows some inside
 * the view at the start and then tops them up from outside it until each reaches its cap. The
 * tests build a spawner from small templates, run game time and read its public pools and counts.
 * The counts are kept apart from the members' active flags, so many checks compare the two.
 * Positions are judged in viewport coordinates, where the view runs from 0 to 1 on both axes. The
 * last tests cover a count that disagrees with its pool, and missing templates or camera.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "engine/core/Random.h"
#include "tests/sector/SceneryFixture.h"

using namespace engine;
using fleet::Deco;
using fleet::DecoSpawner;
using fleet::testing::SceneryTest;

namespace {

// The margin shrinks the view on all four sides: 0.05 accepts 0.05 to 0.95, and 0 accepts the
// whole view, edges included. Depth is ignored.
bool InsideView(Vector3 p, float margin) {
    return p.x >= margin && p.x <= 1 - margin && p.y >= margin && p.y <= 1 - margin;
}

class DecoSpawnerTest : public SceneryTest {
protected:
    DecoSpawner& Spawner() {
        return MakeSpawner({MakeTemplate("Planet", false), MakeTemplate("Moon", false)},
                           {MakeTemplate("Rock", true), MakeTemplate("Boulder", true)});
    }
    // Each member adds 0 or 1, and a hidden one adds 0 even when it stands inside the view.
    int InView(const std::vector<Handle<GameObject>>& pool, float margin) {
        int inside = 0;
        for (const auto& member : pool) inside += member->activeSelf() && InsideView(Viewport(*member), margin);
        return inside;
    }
};

TEST_F(DecoSpawnerTest, ItStartsWithHiddenPoolsAndTheDecorationsUnderTheBackgroundLayers) {
    DecoSpawner& spawner = Spawner();
    ASSERT_EQ(spawner.pooledObjects.size(), 60u);
    ASSERT_EQ(spawner.pooledAsteroids.size(), 40u);
    // No frame has run since the spawner was made, so the pools exist but nothing has been shown
    // yet.
    EXPECT_EQ(Shown(spawner.pooledObjects) + Shown(spawner.pooledAsteroids), 0);
    // The sets reduce a hundred members to their distinct names and parents. The comparison below
    // fails if a template or a layer was never used, or if an unexpected one turns up.
    std::set<std::string> names;
    std::set<GameObject*> parents;
    for (const auto& deco : spawner.pooledObjects) {
        names.insert(deco->name());
        parents.insert(deco->parentObject());
    }
    for (const auto& asteroid : spawner.pooledAsteroids) {
        names.insert(asteroid->name());
        EXPECT_EQ(asteroid->parentObject(), nullptr);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Planet(Clone)", "Moon(Clone)", "Rock(Clone)", "Boulder(Clone)"}));
    EXPECT_EQ(parents, (std::set<GameObject*>{layers[0], layers[1]}));
    EXPECT_EQ(Deco::decoSpawner.get(), &spawner);
    EXPECT_EQ(Deco::cam.get(), camera);
}

TEST_F(DecoSpawnerTest, RightAfterTheStartSomeOfEachPoolStandInsideTheView) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        // The fixture is rebuilt for each seed so that no pool or count carries over. The seed is
        // set after SetUp and before the spawner makes its draws.
        TearDown();
        SetUp();
        Random::InitState(seed);
        DecoSpawner& spawner = Spawner();
        Frames(1);
        EXPECT_GE(spawner.activeDecos, 17);
        EXPECT_LE(spawner.activeDecos, 23);
        EXPECT_GE(spawner.activeAsteroids, 5);
        EXPECT_LE(spawner.activeAsteroids, 9);
        EXPECT_EQ(Shown(spawner.pooledObjects), spawner.activeDecos);
        EXPECT_EQ(Shown(spawner.pooledAsteroids), spawner.activeAsteroids);
        // The number in view equals the full active count, so no member of the first fill may
        // stand outside the view or within 5 % of its edge.
        EXPECT_EQ(InView(spawner.pooledObjects, 0.05f), spawner.activeDecos);
        EXPECT_EQ(InView(spawner.pooledAsteroids, 0.05f), spawner.activeAsteroids);
        for (const auto& deco : spawner.pooledObjects) {
            if (deco->activeSelf()) {
                EXPECT_FLOAT_EQ(deco->transform().position().z, 15.0f);
            }
        }
    }
}

TEST_F(DecoSpawnerTest, TheCountsClimbOneAPoolEachTenthOfASecondToTheCapsFromJustOutsideTheView) {
    DecoSpawner& spawner = Spawner();
    Frames(1);
    const int decosAtStart = spawner.activeDecos;
    const int asteroidsAtStart = spawner.activeAsteroids;
    // 0.12 s spans one tenth of a second step but not two, so each count may grow by exactly one.
    RunGameSeconds(0.12);
    EXPECT_EQ(spawner.activeDecos, decosAtStart + 1);
    EXPECT_EQ(spawner.activeAsteroids, asteroidsAtStart + 1);

    // At one a step, asteroids need at most 35 steps from 5 to 40 and decorations at most 28 from
    // 17 to 45, so 8 s are ample. The decoration cap stays below its pool of 60, while the
    // asteroid cap is its whole pool.
    RunGameSeconds(8.0);
    EXPECT_EQ(spawner.activeDecos, 45);
    EXPECT_EQ(spawner.activeAsteroids, 40);
    EXPECT_EQ(Shown(spawner.pooledObjects), 45);
    EXPECT_EQ(Shown(spawner.pooledAsteroids), 40);
    // Decorations keep their place: those of the top-up stand in a band round the view.
    EXPECT_EQ(InView(spawner.pooledObjects, 0.0f), decosAtStart);
    for (const auto& deco : spawner.pooledObjects) {
        Vector3 p = Viewport(*deco);
        if (deco->activeSelf() && !InsideView(p, 0.0f)) {
            EXPECT_TRUE(p.x >= -0.3f && p.x <= 1.3f && p.y >= -0.3f && p.y <= 1.3f) << p.x << ", " << p.y;
            // At least one coordinate must lie within the view's span: (1.2, 0.5) is beside the
            // view and passes, (1.2, 1.1) is past a corner and fails.
            EXPECT_TRUE((p.x >= 0 && p.x <= 1) || (p.y >= 0 && p.y <= 1)) << "past a corner: " << p.x << ", " << p.y;
        }
    }
}

// A count that has fallen behind the shown members used to send the draw round a full pool for
// ever; the top-up now draws only among the hidden members and waits for one to be hidden.
TEST_F(DecoSpawnerTest, AFullPoolIsNeverSearchedForAHiddenMember) {
    DecoSpawner& spawner = Spawner();
    RunGameSeconds(8.0);
    ASSERT_EQ(Shown(spawner.pooledAsteroids), 40);
    // The count now claims room for ten more although all 40 members are shown. The top-up must
    // finish its steps without finding a member and without raising the count.
    spawner.activeAsteroids = 30;
    RunGameSeconds(1.0);
    EXPECT_EQ(Shown(spawner.pooledAsteroids), 40);
    EXPECT_EQ(spawner.activeAsteroids, 30);

    // One hidden member is all the top-up needs: the next step, within 0.15 s, shows it again and
    // the pool is back at 40.
    spawner.pooledAsteroids.front()->GetComponent<Deco>()->DisableObject();
    RunGameSeconds(0.15);
    EXPECT_EQ(Shown(spawner.pooledAsteroids), 40);
}

TEST_F(DecoSpawnerTest, WithoutTemplatesOrACameraItSaysSoAndShowsNothing) {
    DecoSpawner& empty = MakeSpawner({}, {});
    RunGameSeconds(1.0);
    EXPECT_TRUE(empty.pooledObjects.empty());
    EXPECT_TRUE(log.ContainsError("DecoSpawner: no templates for a pool on Deco Spawner"));

    log.Clear();
    // With its object inactive the camera is not found as the main camera. The templates are valid
    // this time, so the camera is the only reason for the empty pool.
    camera->gameObject().SetActive(false);
    DecoSpawner& blind = Spawner();
    RunGameSeconds(1.0);
    EXPECT_TRUE(blind.pooledObjects.empty());
    EXPECT_TRUE(log.ContainsError("DecoSpawner: no main camera"));
}

}  // namespace
