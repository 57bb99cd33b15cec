/*
 * Checks how rigid bodies, colliders and transforms keep in step. Moves asked of a body, and
 * transforms set by game code, take effect at the next physics step, while activating,
 * deactivating or disabling shows in queries at once. Most tests build ships with the physics
 * fixture, run a number of steps and then probe the world with HitAt or read the transform. Scene
 * changes and colliders built from JSON are covered as well.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/content/ContentBuilder.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class Bodies : public fleet::testing::PhysicsTest {
protected:
    bool HitAt(Vector2 p) { return Physics2D::OverlapPoint(p) != nullptr; }
};

TEST_F(Bodies, MovePositionAndRotationApplyAtTheStepAndReachTheTransform) {
    GameObject* ship = Ship("Ship", {0, 0});
    auto* body = ship->GetComponent<Rigidbody2D>();
    body->MovePosition({3, 4});
    body->MoveRotation(Quaternion::FromZ(90));
    // Both moves are held back until the step, so the body still reports its old place.
    EXPECT_EQ(body->position(), (Vector2{0, 0}));
    Steps(1);
    EXPECT_NEAR(ship->transform().position().x, 3, 1e-5f);
    EXPECT_NEAR(ship->transform().position().y, 4, 1e-5f);
    EXPECT_NEAR(ship->transform().rotation().zAngle(), 90, 1e-3f);
    EXPECT_NEAR(body->rotation(), 90, 1e-3f);
    // The collider has to travel with the body; checking the transform alone would not show that.
    EXPECT_TRUE(HitAt({3, 4}));
    EXPECT_FALSE(HitAt({0, 0}));
}

TEST_F(Bodies, ATransformSetByGameCodeMovesTheBodyBeforeTheNextStep) {
    GameObject* ship = Ship("Ship", {0, 0});
    Steps(1);
    ship->transform().SetPosition(Vector2{10, 0});
    EXPECT_TRUE(HitAt({0, 0}));  // queries see where the last step left it
    Steps(1);
    EXPECT_TRUE(HitAt({10, 0}));
    EXPECT_EQ(ship->GetComponent<Rigidbody2D>()->position(), (Vector2{10, 0}));
}

TEST_F(Bodies, VelocityForceAndMassMoveTheBody) {
    GameObject* drifter = Ship("Drifter", {0, 0});
    drifter->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
    GameObject* pushed = Ship("Pushed", {0, 10});
    auto* body = pushed->GetComponent<Rigidbody2D>();
    body->mass = 2;
    body->freezeRotation = true;
    Steps(1);
    // A force acts for one step and must be added again each time. The 51 steps also carry the
    // drifter 3 x 1.02 = 3.06, which is 0.02 s a step.
    for (int i = 0; i < 50; ++i) {
        body->AddForce({10, 0});
        body->AddTorque(100);
        Steps(1);
    }
    EXPECT_NEAR(drifter->transform().position().x, 3.06f, 0.01f);
    EXPECT_NEAR(body->velocity().x, 5, 0.01f);  // 10 N on 2 kg for 1 s
    // Compared exactly: with rotation frozen the torque must leave no trace at all.
    EXPECT_EQ(pushed->transform().rotation().zAngle(), 0);
}

TEST_F(Bodies, AFrozenBodyIsNotPushedButGameCodeStillPlacesAndTurnsIt) {
    GameObject* station = Ship("Station", {0, 0});
    auto* held = station->GetComponent<Rigidbody2D>();
    held->freezePosition = true;
    held->freezeRotation = true;
    // Set 0.4 off centre, so the blow would also turn the station if its rotation were free.
    GameObject* rammer = Ship("Rammer", {-2.5f, 0.4f});
    rammer->GetComponent<Rigidbody2D>()->mass = 50;
    rammer->GetComponent<Rigidbody2D>()->SetVelocity({20, 0});
    held->AddForce({500, 500});
    // Unhindered, the rammer would cover 20 x 0.02 x 30 = 12 units and end far beyond the station.
    Steps(30);
    EXPECT_EQ(station->transform().position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(held->velocity(), (Vector2{0, 0}));
    // Two ships 2 units wide touch with centres 2 apart, so -1.9 leaves room for a slight overlap.
    EXPECT_LT(rammer->transform().position().x, -1.9f) << "the rammer passed through";
    // Shots still hit it.
    TakeContacts();
    Shot("Shot", {0, 5}, {0, -30});
    // The shot covers 30 x 0.02 x 10 = 6 units, enough to get from y = 5 to the station at y = 0.
    Steps(10);
    EXPECT_THAT(TakeContacts(), ::testing::Contains("Shot enter Station"));

    // Freezing holds off forces and collisions, but a transform set from outside is still carried
    // over to the body.
    station->transform().SetPosition(Vector2{10, 0});
    station->transform().SetRotation(Quaternion::FromZ(30));
    Steps(1);
    EXPECT_EQ(held->position(), (Vector2{10, 0}));
    EXPECT_NEAR(station->transform().rotation().zAngle(), 30, 1e-3f);
}

TEST_F(Bodies, ADeactivatedObjectLeavesTheWorldAndComesBack) {
    GameObject* ship = Ship("Ship", {0, 0});
    GameObject* shield = GameObject::Create("Shield", &ship->transform());
    shield->transform().SetLocalPosition({0, 5});
    shield->AddComponent<CircleCollider2D>();
    Steps(1);
    EXPECT_TRUE(HitAt({0, 5}));
    ship->SetActive(false);
    // No step is run between here and the end of the test: leaving and returning must both take
    // effect immediately.
    EXPECT_FALSE(HitAt({0, 0}));
    EXPECT_FALSE(HitAt({0, 5}));
    // Moved while out of the world, so on its return the body must take its place from the
    // transform and not from where it was.
    ship->transform().SetPosition(Vector2{20, 0});
    ship->SetActive(true);
    EXPECT_TRUE(HitAt({20, 0}));
    EXPECT_TRUE(HitAt({20, 5}));
    // The child's collider has to find its parent's body again after both have been away.
    EXPECT_EQ(shield->GetComponent<CircleCollider2D>()->attachedRigidbody(), ship->GetComponent<Rigidbody2D>());
}

TEST_F(Bodies, AChildColliderRidesOnItsAncestorsBodyAndFollowsItsOwnMoves) {
    GameObject* ship = Ship("Ship", {0, 0});
    GameObject* shield = GameObject::Create("Shield", &ship->transform());
    auto* circle = shield->AddComponent<CircleCollider2D>();
    circle->isTrigger = true;
    shield->transform().SetLocalPosition({0, 5});
    ship->GetComponent<Rigidbody2D>()->MovePosition({10, 0});
    Steps(1);
    // The child was never moved itself: its place is the body's new position plus the local
    // offset, (10, 0) + (0, 5).
    EXPECT_TRUE(HitAt({10, 5}));
    shield->transform().SetLocalPosition({0, -5});
    Steps(1);
    EXPECT_TRUE(HitAt({10, -5}));
    // The old shape must be gone, not merely joined by a second one at the new offset.
    EXPECT_FALSE(HitAt({10, 5}));

    // Without its body the collider keeps its place on a body of its own.
    ship->GetComponent<Rigidbody2D>()->SetEnabled(false);
    // The collider is detached at once, without a step in between.
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    EXPECT_TRUE(HitAt({10, -5}));
}

TEST_F(Bodies, ASceneSwapTakesItsObjectsOutAndKeepsTheKeptOnes) {
    Ship("Old", {0, 0});
    GameObject* kept = Ship("Kept", {5, 0});
    DontDestroyOnLoad(kept);
    Steps(1);
    World::Get().NewEmptyScene("Next");
    // The old scene's ship is gone from queries straight after the swap, before any step.
    EXPECT_FALSE(HitAt({0, 0}));
    EXPECT_TRUE(HitAt({5, 0}));
    // Put where the old ship was, to show that the place can be filled again in the new scene.
    Ship("New", {0, 0});
    Steps(1);
    EXPECT_TRUE(HitAt({0, 0}));
}

TEST_F(Bodies, ScenesLoadedFromContentBuildTheirColliders) {
    ContentBuilder builder("test scene", ContentBuilder::Kind::Scene);
    auto scene = builder.BuildScene(Json::parse(R"({"objects": [
        {"name": "Ship", "position": [2, 3], "layer": 20, "components": [
            {"type": "Rigidbody2D", "fields": {"mass": 4, "continuous": true}},
            {"type": "CapsuleCollider2D",
             "fields": {"size": [3, 1], "direction": "Horizontal", "isTrigger": true}}]}]})"),
        "Loaded");
    ASSERT_FALSE(builder.Failed()) << builder.Errors()[0];
    World::Get().SwapScene(std::move(scene));
    // The mask has just the bit of layer 20 set, so a hit also proves that the layer was read from
    // the JSON.
    Collider2D* c = Physics2D::OverlapPoint({2, 3}, 1 << 20);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTrigger);
    // Extents are half sizes: [3, 1] lying horizontally gives 1.5 and 0.5.
    EXPECT_NEAR(c->bounds().extents.x, 1.5f, 1e-4f);
    EXPECT_NEAR(c->bounds().extents.y, 0.5f, 1e-4f);
    EXPECT_EQ(c->attachedRigidbody()->mass, 4);
}

}  // namespace
