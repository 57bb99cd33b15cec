/*
 * Drives ships across the hull and shield marks at which smoke, the shield collider, destruction
 * and retreat switch. The hull is written directly, and a change of zero then starts the bar's
 * refresh, at whose end the marks are checked, so a test has to let game time pass before it
 * looks. Several marks come in pairs with a gap between them, which makes the order of the steps
 * matter. Ships that cannot be killed get a small map, a route, a portal template and a cinematic,
 * because below half hull they flee to another sector or leave for good, depending on how many
 * sectors their side holds.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/galaxy/MapNodes.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/Portal.h"
#include "game/state/Saves.h"
#include "game/story/Cinematic.h"
#include "tests/combat/CombatFixture.h"

using namespace fleet;
using engine::GameObject;
using engine::Vector3;
using fleet::testing::Kind;

namespace {

class ThresholdsTest : public fleet::testing::CombatTest {
protected:
    // Sets the hull and lets the hull bar's refresh run to its end checks.
    void HullTo(ShipStats& stats, int hull) {
        // The value is written straight in; the change of zero that follows alters nothing and
        // serves only to start the refresh.
        stats.hullShip = hull;
        stats.ChangeHull("", 0);
        RunGameSeconds(1.05);
    }
};

TEST_F(ThresholdsTest, SmokeGoesOnBelowTenPercentAndOutAboveTwentyOfTheBaseHull) {
    struct Step {
        int hull;
        bool underFire;
    };
    // The order matters, because between 10 and 20 the smoke keeps its last state: at 10 it is
    // still out, at 9 it lights, at 15 and 20 it stays, at 21 it goes out.
    const Step steps[] = {{50, false}, {10, false}, {9, true}, {15, true}, {20, true}, {21, false}, {8, true}};
    ShipController& ship = *MakeShip({.hull = 100, .smokeEffects = 3});
    ShipStats& stats = *ship.shipStats;
    Frames(1);
    for (const Step& s : steps) {
        HullTo(stats, s.hull);
        EXPECT_EQ(stats.isShipUnderFire, s.underFire) << s.hull;
        EXPECT_EQ(ActiveSmokes(ship) > 0, s.underFire) << s.hull;
    }
    // 30 puts the smoke out first, so that the check at 9 shows it lighting again. With the extra
    // 50 counted, the hull would be 59 and no smoke would come.
    HullTo(stats, 30);
    stats.additionalHull = 50;
    HullTo(stats, 9);
    EXPECT_TRUE(stats.isShipUnderFire) << "the pool does not count";
}

TEST_F(ThresholdsTest, SmokeAlreadyOnDrawsNothingNewAndAShipRestoredLowStartsSmoking) {
    ShipController& ship = *MakeShip({.hull = 100, .smokeEffects = 3});
    ShipStats& stats = *ship.shipStats;
    Frames(1);
    // With these draws one of the three smokes lights. A new draw at hull 8 might light others, so
    // the count still at 1 shows that none took effect.
    engine::Random::ForceNext({0.0f, 0.0f, 0.0f});
    HullTo(stats, 9);
    EXPECT_EQ(ActiveSmokes(ship), 1);
    HullTo(stats, 8);
    EXPECT_EQ(ActiveSmokes(ship), 1);

    ShipController& low = *MakeShip({.name = "Low", .hull = 100});
    // Written before the first frame and without ChangeHull, so it is the ship's own start that
    // has to notice the low hull.
    low.shipStats->hullShip = 5;
    Frames(1);
    EXPECT_TRUE(low.shipStats->isShipUnderFire);
}

TEST_F(ThresholdsTest, TheShieldColliderGoesOffBelowThreeAndOnAboveFour) {
    struct Step {
        float shield;
        bool colliderOn;
    };
    // 3.5 appears twice with opposite results: after 2.9 the collider is still off, after 4.1 it
    // is still on. The marks themselves change nothing: 3 leaves it on and 4 leaves it off.
    const Step steps[] = {{10, true}, {3, true}, {2.9f, false}, {3.5f, false}, {4, false}, {4.1f, true}, {3.5f, true}};
    ShipController& ship = *MakeShip();
    ship.isDefenceOn = false;  // no recharge in between
    Frames(1);
    for (const Step& s : steps) {
        ship.shipStats->shieldShip = s.shield;
        ship.shipStats->ChangeShield("", 0.0f);
        RunGameSeconds(1.05);
        EXPECT_EQ(ship.shieldCollider->enabled(), s.colliderOn) << s.shield;
    }
}

// Zero is enough to destroy a ship, while cantKilled holds even at -50. A destroyed ship also
// loses its side's tag.
TEST_F(ThresholdsTest, AHullAtOrBelowZeroDestroysAnUnprotectedShipOnly) {
    struct Case {
        Kind kind;
        bool cantKilled;
        int hull;
        bool killed;
    };
    const Case cases[] = {
        {Kind::EnemyCarrier, false, 1, false},  {Kind::EnemyCarrier, false, 0, true},
        {Kind::EnemyCarrier, false, -1, true},  {Kind::Station, false, 0, true},
        {Kind::PlayerCarrier, true, -50, false},
    };
    for (const Case& c : cases) {
        ShipController& ship = *MakeShip({.tag = c.kind == Kind::PlayerCarrier ? "Player" : "Faction1",
                                          .kind = c.kind,
                                          .cantKilled = c.cantKilled});
        Frames(1);
        HullTo(*ship.shipStats, c.hull);
        EXPECT_EQ(ship.isKilled, c.killed) << c.hull;
        EXPECT_EQ(ship.CompareTag("Untagged"), c.killed) << c.hull;
        // Switches the ship off so that it takes no part in the next case.
        ship.gameObject().SetActive(false);
    }
}

class ProtectedShipTest : public ThresholdsTest {
protected:
    void SetUp() override {
        ThresholdsTest::SetUp();
        GameObject* nodes = GameObject::Create("Map Nodes");
        // Makes a sector under the map's parent object. Its side is one faction or the other,
        // never neither.
        auto node = [&](const std::string& name, Vector3 at, bool faction1) {
            GameObject* o = GameObject::Create(name, &nodes->transform());
            o->transform().SetPosition(at);
            auto* mapNode = o->AddComponent<MapNodes>();
            mapNode->isFaction1Area = faction1;
            mapNode->isFaction2Area = !faction1;
            return o;
        };
        // From Level 1, Level 2 is the nearer at 5 units but belongs to the other side; Level 3,
        // 10 units straight up, is the nearest that Faction1 can flee to.
        GameObject* here = node("Level 1", {0, 0, 0}, true);
        node("Level 2", {3, 4, 0}, false);
        node("Level 3", {0, 10, 0}, true);
        anchor->mapNodesParent = nodes;
        mover = GameObject::Create("Route")->AddComponent<TargetMover>();
        // Names the sector the ship is in, which a retreat must not choose as its goal.
        mover->currentMapNodeTransform = &here->transform();
        GameObject* portal = GameObject::Create("Portal Template");
        portal->SetActive(false);
        portal->AddComponent<Portal>();
        portalTemplate = portal;
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        cinematic = GameObject::Create("Cinematic")->AddComponent<Cinematic>();
        cinematic->VXDefeated = GameObject::Create("VX Defeated");
        cinematic->VXDefeated->SetActive(false);
    }
    // A hull of 101 makes half of it come out uneven. The portal template is set before the first
    // frame, and movement is stopped after it, when the ship has started.
    ShipController& Protected(const std::string& side) {
        ShipController& ship = *MakeShip({.name = "Mother Ship", .tag = side, .hull = 101, .cantKilled = true});
        ship.shipStats->portalPrefab = portalTemplate;
        Frames(1);
        // It holds its place and aims far off, so that neither its flight nor its wandering
        // moves the points measured here.
        ship.disableRotationNMovement = true;
        ship.target = {0.0f, -1000.0f, 0.0f};
        return ship;
    }

    TargetMover* mover = nullptr;
    GameObject* portalTemplate = nullptr;
    Cinematic* cinematic = nullptr;
};

TEST_F(ProtectedShipTest, BelowHalfHullAFactionWithOtherSectorsRetreatsTowardItsNearestOne) {
    MapNodes::faction1TotalSectors = 2;
    ShipController& ship = Protected("Faction1");
    ShipStats& stats = *ship.shipStats;
    // Half of 101 loses its fraction and becomes 50, so a hull of 50 is not yet below the mark and
    // 49 is.
    EXPECT_FLOAT_EQ(stats.fiftyPercentOfHull, 50.0f);
    // Nearly empty, so that the 40 checked below can only have come from the retreat.
    stats.energyShip = 1;
    HullTo(stats, 50);
    EXPECT_FALSE(stats.isFleed);
    const Vector3 targetBefore = ship.target;
    HullTo(stats, 49);
    EXPECT_TRUE(stats.isFleed);
    // The movement hands the retreat to the escape jump at its next physics step.
    EXPECT_TRUE(ship.isEnemyPreparingHyperJump);
    EXPECT_FALSE(ship.isEnemyFleeing);
    EXPECT_FALSE(ship.isAttackOn);
    EXPECT_EQ(ship.mode, ShipController::Mode::Idle);
    EXPECT_FALSE(stats.canvas->enabled());
    EXPECT_FLOAT_EQ(stats.energyShip, 40.0f);
    // The target moves 600 units toward Level 3, straight up. Toward the nearer but foreign Level
    // 2 at (3, 4) it would have moved 360 in x and 480 in y.
    EXPECT_NEAR(ship.target.y - targetBefore.y, 600.0f, 1e-3f);
    EXPECT_NEAR(ship.target.x - targetBefore.x, 0.0f, 1e-3f);
}

TEST_F(ProtectedShipTest, AFactionWithNoOtherSectorLeavesThroughAPortalAndIsMarkedDefeated) {
    // The one sector is the one the ship is in, so there is nowhere to retreat to.
    MapNodes::faction1TotalSectors = 1;
    ShipController& ship = Protected("Faction1");
    HullTo(*ship.shipStats, 40);
    EXPECT_TRUE(ship.disableRotation);
    EXPECT_TRUE(ship.shipStats->isFleed);
    RunGameSeconds(2.2);
    EXPECT_EQ(Saves::GetString("VXDefeated"), "True");
    ASSERT_TRUE(ship.shipStats->portalScript);
    const Vector3 portal = ship.shipStats->portalScript->transform().position();
    // The portal opens 25 units to the ship's side along x, not on top of it.
    EXPECT_NEAR(portal.x - ship.transform().position().x, 25.0f, 1e-3f);
    // Encloses the moment of leaving: the ship is still there 27.2 s after the first checks and
    // gone by 28.4 s.
    RunGameSeconds(25.0);
    EXPECT_TRUE(ship.gameObject().activeSelf());
    RunGameSeconds(1.2);
    EXPECT_FALSE(ship.gameObject().activeSelf());
    EXPECT_TRUE(cinematic->VXDefeated->activeSelf());
    // Leaving through the portal switches the ship off without counting as its destruction.
    EXPECT_FALSE(ship.isKilled);
}

TEST_F(ProtectedShipTest, ARetreatThatFindsNoSectorOfItsSideTakesTheExit) {
    // The count promises a second sector, but the map has just Level 2 for this side, and that is
    // where the ship is. The search therefore comes back empty and the ship must take the exit
    // instead of staying stuck in a retreat.
    MapNodes::faction2TotalSectors = 2;
    mover->currentMapNodeTransform = &GameObject::Find("Map Nodes/Level 2")->transform();
    ShipController& ship = Protected("Faction2");
    HullTo(*ship.shipStats, 10);
    EXPECT_TRUE(ship.shipStats->isFleed);
    EXPECT_TRUE(ship.disableRotation);
    EXPECT_FALSE(ship.isEnemyFleeing);
    EXPECT_TRUE(log.ContainsError("finds no sector of its side"));
}

TEST_F(ProtectedShipTest, InTheHostileForcesSectorAProtectedShipDoesNothing) {
    Saves::allSaves.strings["VorraxSector"] = engine::SceneManager::GetActiveScene().name();
    // With a single sector and a hull of 10 the ship would otherwise take the exit, so the
    // sector's name is all that holds it back.
    MapNodes::faction1TotalSectors = 1;
    ShipController& ship = Protected("Faction1");
    HullTo(*ship.shipStats, 10);
    EXPECT_FALSE(ship.shipStats->isFleed);
    EXPECT_FALSE(ship.disableRotation);
}

TEST_F(ProtectedShipTest, TheClosestOwnNodePassesOverTheNodeUnderThePointAndKeepsTheFirstOfEqualOnes) {
    ShipController& ship = Protected("Faction1");
    std::vector<engine::Handle<engine::Transform>> nodes;
    auto add = [&](Vector3 at, bool faction1) {
        GameObject* o = GameObject::Create("Node");
        o->transform().SetPosition(at);
        o->AddComponent<MapNodes>()->isFaction1Area = faction1;
        nodes.emplace_back(&o->transform());
        return &o->transform();
    };
    add({1, 1, 0}, true);                            // squared distance 2: the node under the point
    engine::Transform* first = add({0, 5, 0}, true);  // 25
    add({5, 0, 0}, true);                            // 25, not strictly nearer
    // At 9 squared this is nearer than the expected node at 25, so its side is the reason it is
    // passed over.
    add({3, 0, 0}, false);                           // another side's
    EXPECT_EQ(ship.shipStats->GetClosestOwnNode(nodes, {0, 0, 0}), first);
    EXPECT_EQ(ship.shipStats->GetClosestOwnNode({}, {0, 0, 0}), nullptr);
}

}  // namespace
