// Ships fly by kind each physics step: forward along their facing, turning toward their aim,
// fighters orbiting their enemy, stations spinning; the player carrier's once-a-second loop.
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/combat/StationSpawner.h"
#include "game/galaxy/AILerp.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/PageManager.h"
#include "tests/combat/CombatFixture.h"

namespace fleet::testing {
namespace {

using engine::Vector3;

// Counts the physics steps, which a frame's length does not fix exactly.
class StepCounter : public engine::Component {
    // Registers the class with the engine's component system under its base class.
    ENGINE_COMPONENT(StepCounter, engine::Component)
public:
    // The engine calls this once per physics step, so the number stays right whatever the length
    // of the frames.
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

// Base of the movement tests. It measures time in physics steps instead of frames or seconds, so
// that distances and angles can be worked out exactly from speed times step length.
class MovementTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        counter = engine::GameObject::Create("Steps")->AddComponent<StepCounter>();
    }

    // Runs frames until `count` more physics steps have passed.
    void Steps(int count) {
        // A frame here is half a fixed step long, so it brings at most one physics step and the
        // loop ends exactly on the count; longer frames could overshoot. The goal is taken from
        // the current count, so successive calls add up. The loop has no other exit: if physics
        // steps stop coming, it does not return.
        const int until = counter->steps + count;
        while (counter->steps < until) engine::World::Get().Frame(engine::Time::fixedDeltaTime() / 2.0);
    }

    // Set in SetUp and read by Steps, which must not be called before it.
    StepCounter* counter = nullptr;

    // A slot far ahead on the x axis, so that a player carrier cruises straight on.
    engine::Transform* FarSlot(Vector3 at = {1000.0f, 0.0f, 0.0f}) {
        // The world owns the slot object; callers just keep its transform. At a few units per
        // second a ship covers a tiny part of the 1000 units within a test, so the direction to
        // the slot hardly changes.
        engine::GameObject* slot = engine::GameObject::Create("Slot");
        slot->transform().SetPosition(at);
        return &slot->transform();
    }

    static float Angle(const ShipController& ship) {
        // Folds the heading into -180 to 180 degrees, so a small turn backward reads as -1 and not
        // as 359. Tests can then compare headings around zero directly.
        return std::remainder(ship.transform().eulerAngles().z, 360.0f);
    }
};

// One ship set-up and the distance it must cover in half a second of physics.
struct ForwardCase {
    Kind kind;
    float speed;
    bool thrusters;
    float energy;
    // Distance in 25 steps of 0.02 s: speed 3 gives 3 x 0.5 = 1.5 units.
    float expectedX;
};

class ForwardMovement : public MovementTest, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(ForwardMovement, CoversSpeedTimesTimeAlongItsFacing) {
    const ForwardCase c = GetParam();
    ShipDesign design;
    design.kind = c.kind;
    design.tag = c.kind == Kind::PlayerCarrier ? "Player" : "Faction1";
    design.speed = c.speed;
    design.energy = 40;
    ShipController* ship = MakeShip(design);
    // Waypoint, thrusters and energy are set before the first physics step, so the warm-up step
    // below already runs with them.
    ship->targetWaypoint = FarSlot();
    ship->isThrusterOn = c.thrusters;
    ship->shipStats->energyShip = c.energy;
    // Straight on: the turning has its own tests.
    ship->disableRotation = true;
    Steps(1);
    // The warship aims where it stood when it started; aim it straight ahead.
    ship->target = {1000.0f, 0.0f, 0.0f};
    // Measured after the warm-up step, so whatever the ship did while starting does not count
    // toward the distance.
    const float startX = ship->transform().position().x;
    // 25 physics steps of 0.02 s; no search or slot check falls inside.
    Steps(25);
    EXPECT_NEAR(ship->transform().position().x - startX, c.expectedX, 1e-3f);
    EXPECT_NEAR(ship->transform().position().y, 0.0f, 1e-3f);
}

// The thruster rows pin down the energy limit: with 0.001 left the carrier still flies at double
// speed, 2 x 2 x 0.5 = 2 units, while at exactly zero it falls back to 1 unit. There is no need
// for a whole unit of energy.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ForwardMovement,
    ::testing::Values(ForwardCase{Kind::EnemyCarrier, 3.0f, false, 40.0f, 1.5f},
                      ForwardCase{Kind::EnemyCarrier, 1.0f, false, 40.0f, 0.5f},
                      ForwardCase{Kind::PlayerCarrier, 2.0f, false, 40.0f, 1.0f},
                      ForwardCase{Kind::PlayerCarrier, 2.0f, true, 0.001f, 2.0f},
                      ForwardCase{Kind::PlayerCarrier, 2.0f, true, 0.0f, 1.0f},
                      // Thrusters only drive player carriers.
                      ForwardCase{Kind::EnemyCarrier, 2.0f, true, 40.0f, 1.0f}));

// The two speeds lie on either side of the 0.1 limit; the limit itself is not tried.
struct TurnCase {
    float speed;
    bool turns;
};

class PlayerCarrierTurn : public MovementTest, public ::testing::WithParamInterface<TurnCase> {};

// The slot is straight above, a quarter turn away from the starting heading. At 4 % of the
// remainder per step, ten steps leave 0.96^10 = 66 % of the 90 degrees, a turn of about 30, so the
// bound of 20 has room to spare.
TEST_P(PlayerCarrierTurn, TurnsTowardItsSlotOnlyAboveATenthOfAUnitPerSecond) {
    ShipDesign design;
    design.kind = Kind::PlayerCarrier;
    design.tag = "Player";
    ShipController* ship = MakeShip(design);
    ship->targetWaypoint = FarSlot({0.0f, 1000.0f, 0.0f});
    ship->speed = GetParam().speed;
    Steps(10);
    // Slerp by 0.02 x rotateSpeed 2 of the remaining quarter turn per step.
    if (GetParam().turns) EXPECT_GT(Angle(*ship), 20.0f);
    else EXPECT_NEAR(Angle(*ship), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlayerCarrierTurn, ::testing::Values(TurnCase{0.05f, false}, TurnCase{0.2f, true}));

TEST_F(MovementTest, TurningIsTheClampedSlerpTowardTheAimPoint) {
    ShipDesign design;
    // Without forward speed the ship stays where it is, and the direction to the aim point stays
    // at exactly 90 degrees.
    design.speed = 0.0f;
    ShipController* ship = MakeShip(design);
    Steps(1);
    // The aim is set after the first step because starting up puts the ship's own position there;
    // set earlier, it would be lost.
    ship->target = {0.0f, 50.0f, 0.0f};
    Steps(1);
    // Taken after one turning step, so the check covers a step from a partly turned heading. From
    // 3.6 degrees, for example, the next step must add 86.4 x 0.04 = 3.456, which a constant
    // turning rate would fail.
    const float before = Angle(*ship);
    Steps(1);
    // One step turns 0.02 x 2 = 4 % of the way that is left toward 90 degrees.
    EXPECT_NEAR(Angle(*ship) - before, (90.0f - before) * 0.04f, 0.01f);
}

TEST_F(MovementTest, StationSpinsBackwardAtItsRotateSpeedUntilKilled) {
    ShipDesign design;
    design.kind = Kind::Station;
    ShipController* station = MakeShip(design);
    Steps(1);
    const float start = Angle(*station);
    // 50 steps of 0.02 s make one second, so the expected -2 degrees are the rate per second. The
    // difference is folded again because the heading may pass 180 in between.
    Steps(50);
    EXPECT_NEAR(std::remainder(Angle(*station) - start, 360.0f), -2.0f, 0.01f);
    // Only the flag changes and the object stays active, so it is the flag that must stop the
    // spin.
    station->isKilled = true;
    const float stopped = Angle(*station);
    Steps(10);
    EXPECT_NEAR(Angle(*station), stopped, 1e-3f);
}

class FighterOrbit : public MovementTest, public ::testing::WithParamInterface<int> {};

// A fighter that finds its enemy within 30 units circles it at `speed` degrees per second, in the
// sense of its `z`.
TEST_P(FighterOrbit, CirclesItsEnemyAtSpeedDegreesPerSecond) {
    // Plus one circles counterclockwise and minus one clockwise, matching the sign of the angle
    // measured at the end.
    const int sense = GetParam();
    ShipDesign enemyDesign;
    enemyDesign.name = "Enemy Station";
    enemyDesign.kind = Kind::Station;
    enemyDesign.tag = "Pirate";
    ShipController* enemy = MakeShip(enemyDesign);
    // The enemy stands still at the origin, so the fighter's position vector gives the radius and
    // the angle of its orbit directly.
    enemy->shipData->rotateSpeed = 0.0f;
    enemy->transform().SetPosition({0.0f, 0.0f, 0.0f});
    // The target list is filled by hand; this is where the fighter is expected to find its enemy.
    lists->faction1AllTargetsSC.emplace_back(enemy);

    ShipDesign design;
    design.name = "Fighter";
    design.kind = Kind::EnemyFighter;
    // MakeShipObject leaves the object switched off, so stats, place and heading can be set before
    // the ship starts.
    engine::GameObject* object = MakeShipObject(design);
    auto* fighter = object->GetComponent<ShipController>();
    // Equal limits leave one possible speed, and a rotateSpeed of zero keeps ordinary turning out
    // of the result.
    fighter->shipData->minSpeed = fighter->shipData->maxSpeed = 5.0f;
    fighter->shipData->rotateSpeed = 0.0f;
    // 20 units is within the search range of 30, and a heading of 90 degrees points along the
    // circle instead of at the enemy.
    object->transform().SetPosition({20.0f, 0.0f, 0.0f});
    object->transform().SetRotation(engine::Quaternion::FromZ(90.0f));
    // The forced value decides the sense: 0.1 gives the positive one, 0.9 the negative. It is
    // queued directly before activation so that no earlier draw uses it up.
    engine::Random::ForceNext({sense > 0 ? 0.1f : 0.9f});
    object->SetActive(true);
    RunGameSeconds(1.72);
    ASSERT_EQ(fighter->mode, ShipMode::Attack);
    // The radius is measured once the attack has begun, not assumed to be 20, because the fighter
    // may have moved before it found its enemy.
    const Vector3 from = fighter->transform().position();
    const float radius = from.magnitude();
    const float startAngle = std::atan2(from.y, from.x) * engine::Mathf::Rad2Deg;
    Steps(50);
    const Vector3 to = fighter->transform().position();
    EXPECT_NEAR(to.magnitude(), radius, 0.01f);
    // 50 steps are one second, so speed 5 must give 5 degrees either way. Folding the difference
    // keeps it right when the angle crosses 180.
    const float turned = std::remainder(std::atan2(to.y, to.x) * engine::Mathf::Rad2Deg - startAngle, 360.0f);
    EXPECT_NEAR(turned, 5.0f * static_cast<float>(sense), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Senses, FighterOrbit, ::testing::Values(1, -1));

// ---- the player carrier's once-a-second loop ----------------------------------------------------

class CarrierLoopTest : public MovementTest {
protected:
    // The slot is assigned while the object is still off, so the carrier already has a waypoint
    // when it starts. Tests move that slot later through the member.
    ShipController* MakeCarrier() {
        ShipDesign design;
        design.kind = Kind::PlayerCarrier;
        design.tag = "Player";
        design.speed = 2.0f;
        design.energy = 40;
        engine::GameObject* object = MakeShipObject(design);
        auto* ship = object->GetComponent<ShipController>();
        slot = FarSlot();
        ship->targetWaypoint = slot;
        object->SetActive(true);
        return ship;
    }

    engine::Transform* slot = nullptr;
};

TEST_F(CarrierLoopTest, ThrustersPayOnlyWhileThereIsSomethingToFight) {
    ShipController* ship = MakeCarrier();
    ship->isThrusterOn = true;
    const float full = ship->shipStats->energyShip;
    // Five and a half seconds with thrusters on but no enemy listed must cost nothing.
    RunGameSeconds(5.5);
    EXPECT_FLOAT_EQ(ship->shipStats->energyShip, full);
    ShipDesign enemyDesign;
    enemyDesign.name = "Enemy";
    enemyDesign.tag = "Pirate";
    lists->playerAllTargetsSC.emplace_back(MakeShip(enemyDesign));
    // The tick at 5.7 s pays at once, the next payment comes at 8.7 s.
    RunGameSeconds(0.3);
    EXPECT_FLOAT_EQ(ship->shipStats->energyShip, full - 1.0f);
    // This ends at 8.6 s, just before the second payment, and the next run ends at 8.9 s, just
    // after it. Together they fix the interval at three seconds.
    RunGameSeconds(2.8);
    EXPECT_FLOAT_EQ(ship->shipStats->energyShip, full - 1.0f);
    RunGameSeconds(0.3);
    EXPECT_FLOAT_EQ(ship->shipStats->energyShip, full - 2.0f);
}

TEST_F(CarrierLoopTest, AMoveOrderToANearSlotWhileStandingHopsAndStops) {
    ShipController* ship = MakeCarrier();
    RunGameSeconds(0.1);
    // The carrier stands still but keeps 2 as the speed to return to; the flag below is what makes
    // the moved slot a new order.
    ship->speed = 0.0f;
    ship->defaultSpeed = 2.0f;
    slot->SetPosition(ship->transform().position() + Vector3{30.0f, 0.0f, 0.0f});
    ship->newWaypointCreated = true;
    RunGameSeconds(1.65);
    EXPECT_GE(ship->speed, 1.2f);
    float top = ship->speed;
    // The frame limit keeps a carrier that never stops from hanging the test; it then fails the
    // zero-speed check instead.
    for (int i = 0; i < 2000 && ship->speed > 0.0f; ++i) {
        top = std::max(top, ship->speed);
        Frames(1);
    }
    EXPECT_GT(top, 1.5f);
    EXPECT_FLOAT_EQ(ship->speed, 0.0f);
    EXPECT_LT(engine::Vector3::Distance(ship->transform().position(), slot->position()), 15.0f);
}

TEST_F(CarrierLoopTest, AJumpBeingPreparedFreezesTheSlowdownWhereItStands) {
    auto* mover = engine::GameObject::Create("Route")->AddComponent<TargetMover>();
    ShipController* ship = MakeCarrier();
    RunGameSeconds(0.1);
    slot->SetPosition(ship->transform().position() + Vector3{35.0f, 0.0f, 0.0f});
    RunGameSeconds(2.0);
    // Confirms that slowing down has begun; otherwise the freeze below would prove nothing.
    ASSERT_LT(ship->speed, 2.0f);
    mover->isPreparingHyperJump = true;
    // Gives the loop time to notice the flag before the speed is recorded. The later check that it
    // is above zero rules out a carrier that had simply come to rest.
    RunGameSeconds(0.2);
    const float frozen = ship->speed;
    RunGameSeconds(2.0);
    EXPECT_FLOAT_EQ(ship->speed, frozen);
    EXPECT_GT(frozen, 0.0f);
}

}  // namespace
}  // namespace fleet::testing

namespace fleet::testing {
namespace {

// An enemy freighter flies to a point near the station, stops there over 1 s and leaves 15 s
// later toward the map node nearest the fleet marker.
TEST_F(MovementTest, AnEnemyFreighterStopsAtTheStationThenLeavesForTheNearestNode) {
    // The marker stays at the origin, on top of Level 1. That node must be passed over, and Level
    // 2 at distance 5 must win over Level 3 at 9.
    engine::GameObject* nodes = engine::GameObject::Create("Map Nodes");
    engine::GameObject::Create("Level 1", &nodes->transform())->transform().SetPosition({0.0f, 0.0f, 0.0f});
    engine::GameObject::Create("Level 2", &nodes->transform())->transform().SetPosition({0.0f, 5.0f, 0.0f});
    engine::GameObject::Create("Level 3", &nodes->transform())->transform().SetPosition({9.0f, 0.0f, 0.0f});
    engine::GameObject* managerObject = engine::GameObject::Create("Page Manager");
    // Kept off until the node parent is assigned, so the manager has it when it wakes.
    managerObject->SetActive(false);
    managerObject->AddComponent<PageManager>()->mapNodesParent = nodes;
    managerObject->SetActive(true);
    auto* mover = engine::GameObject::Create("Route")->AddComponent<TargetMover>();
    mover->aILerp = engine::GameObject::Create("Marker")->AddComponent<AILerp>();

    engine::GameObject* spawnerObject = engine::GameObject::Create("Spawner");
    spawnerObject->AddComponent<ShipSpawner>();
    engine::GameObject* station = engine::GameObject::Create("Station");
    station->transform().SetPosition({40.0f, 0.0f, 0.0f});
    spawnerObject->AddComponent<StationSpawner>()->station = station;

    ShipDesign design;
    design.kind = Kind::Freighter;
    design.speed = 3.0f;
    ShipController* freighter = MakeShip(design);
    // The stop point is the station's position itself.
    engine::Random::ForceNext({0.5f, 0.5f});
    // At 3 units per second the freighter comes within 15 units of the station after about 25 / 3
    // = 8.3 s, so 12 s leave room for the one-second stop but not for the 15 s wait.
    RunGameSeconds(12.0);
    EXPECT_FLOAT_EQ(freighter->speed, 0.0f);
    EXPECT_LT(engine::Vector3::Distance(freighter->transform().position(), station->transform().position()), 15.0f);
    EXPECT_FALSE(freighter->isEnemyFleeing);
    // The escape is checked as an offset from this point: the direction from marker to Level 2,
    // (0, 5), must become 600 units straight up.
    const Vector3 stopTarget = freighter->target;
    RunGameSeconds(15.0);
    EXPECT_TRUE(freighter->isEnemyFleeing);
    EXPECT_EQ(ShipSpawner::enemyFleetJumpedToSceneName, "Level 2");
    EXPECT_NEAR(freighter->target.y - stopTarget.y, 600.0f, 1e-2f);
    EXPECT_NEAR(freighter->target.x - stopTarget.x, 0.0f, 1e-2f);
}

}  // namespace
}  // namespace fleet::testing
