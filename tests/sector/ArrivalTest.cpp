// Arrival glide, escape jumps and the nearest map node.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/sector/NavMenu.h"
#include "tests/sector/SectorFixture.h"

namespace fleet::testing {
namespace {

using engine::Vector3;

// The exit direction set here is what sends a new ship 300 units out along +x before it comes in.
// Tests that need other conditions overwrite these statics before they switch a ship on, because
// the first placement happens inside activation. The base SetUp has to run first, since waypoints
// is used right after it.
class Arrival : public SectorTest {
protected:
    void SetUp() override {
        SectorTest::SetUp();
        GameResources::isFirstScene = false;
        TargetMover::targetDirExit = {1.0f, 0.0f, 0.0f};
        waypoints->SetFirstShipPos();
    }
};

TEST_F(Arrival, ShipStarts300UnitsOutWaitsAndGlidesMostOfTheWayIn) {
    // The wait draws 0.55 s.
    engine::Random::ForceNext({0.5f});
    ShipController* ship = FleetShip(1, {0.0f, 0.0f, 0.0f});
    // No frame has run yet, so this is the place given on activation: 300 units along the exit
    // direction.
    EXPECT_EQ(ship->transform().position(), (Vector3{300.0f, 8.0f, 0.0f}));
    RunGameSeconds(0.5);
    // After 0.5 s the forced wait of 0.55 s still has 0.05 s to go, so the ship must not have set
    // off.
    EXPECT_NEAR(ship->transform().position().x, 300.0f, 2.0f);
    // It faces the group's centre once the wait is over.
    RunGameSeconds(0.1);
    // The heading is the ship's local x axis. A right().x below -0.99 puts it within about 8
    // degrees of straight back along -x.
    EXPECT_LT(ship->transform().right().x, -0.99f);
    // The 0.5 s path is cut at 0.47 s: about 94 % of the way.
    RunGameSeconds(0.5);
    // By now 1.1 s have passed, more than the 0.55 s wait plus the 0.47 s of travel, so the glide
    // is over. About 6 % of 300 units, or 18, should remain, inside the accepted 14 to 26.
    EXPECT_NEAR(ship->transform().position().x, 20.0f, 6.0f);
    EXPECT_GT(ship->transform().position().x, 10.0f);
}

// A sector entered by no flight: the ship is left where its spawn placed it, facing its slot.
TEST_F(Arrival, WithoutAnExitDirectionTheShipKeepsItsPlaceBehindTheSlot) {
    // This clears the fixture's +x direction before the ship exists. With the zero vector there is
    // no way to push it out, so both its place and its turn must survive the 1.5 s below.
    TargetMover::targetDirExit = {};
    ShipController* ship = FleetShip(1, {0.0f, -17.0f, 0.0f});
    const engine::Quaternion facing = engine::Quaternion::FromZ(90.0f);
    ship->transform().SetRotation(facing);
    RunGameSeconds(1.5);
    EXPECT_EQ(ship->transform().position(), (Vector3{0.0f, -17.0f, 0.0f}));
    EXPECT_NEAR(ship->transform().rotation().zAngle(), 90.0f, 0.5f);
}

TEST_F(Arrival, UnnumberedShipMovesOutFromWhereItIs) {
    engine::GameObject* object = CarrierTemplate("Unnumbered");
    object->transform().SetPosition({5.0f, 5.0f, 0.0f});
    object->SetActive(true);
    // The offset is added to the ship's own position, 5 + 300 = 305 on x, and y stays at 5.
    // Position is therefore set before SetActive.
    EXPECT_EQ(object->transform().position(), (Vector3{305.0f, 5.0f, 0.0f}));
}

// Exit direction and slot position are both zero here, so there is no direction to turn toward.
// Normalising such a vector could put NaN into the transform, hence the finite check on x beside
// the check on the 30 degree turn.
TEST_F(Arrival, TurnTowardAZeroDirectionKeepsTheRotation) {
    TargetMover::targetDirExit = {};
    waypoints->Slot(1)->SetLocalPosition({});
    // A forced draw is a fraction of the range, so 0 takes the shortest wait.
    engine::Random::ForceNext({0.0f});
    engine::GameObject* object = CarrierTemplate("Ship1");
    auto* ship = object->GetComponent<ShipController>();
    ship->shipNumber = 1;
    ship->targetWaypoint = waypoints->Slot(1);
    object->transform().SetRotation(engine::Quaternion::FromZ(30.0f));
    object->SetActive(true);
    RunGameSeconds(0.3);
    EXPECT_NEAR(object->transform().eulerAngles().z, 30.0f, 1e-2f);
    EXPECT_FALSE(std::isnan(object->transform().position().x));
}

// Each row of the table sets exactly one of the four flags, which shows that each condition is
// enough by itself to stop the fly-in.
struct NoFlyInCase {
    const char* name;
    bool firstScene, bought, waited, tutorial;
};

// Deriving from Arrival keeps the +x exit direction in force. Without the flag under test,
// activation would throw the ship about 300 units out, so an unchanged position really proves the
// exception.
class NoFlyIn : public Arrival, public ::testing::WithParamInterface<NoFlyInCase> {};

TEST_P(NoFlyIn, ShipStaysWhereItWasPlaced) {
    const NoFlyInCase& c = GetParam();
    // The tutorial is recognised by the loaded scene and not by a flag, so this case swaps the
    // scene and builds the fleet parts again in it. That comes before the statics and the ship are
    // set up.
    if (c.tutorial) {
        Reload(std::string(kTutorialScene));
        BuildFleetParts();
    }
    GameResources::isFirstScene = c.firstScene;
    NavMenu::waitInSectorButtonClicked = c.waited;
    engine::GameObject* object = CarrierTemplate("Ship1");
    auto* ship = object->GetComponent<ShipController>();
    ship->shipNumber = 1;
    // The purchase mark, like the number and the position, must be in place before SetActive, and
    // the result is read straight afterwards without a frame.
    ship->justBought = c.bought;
    object->transform().SetPosition({-7.0f, 3.0f, 0.0f});
    object->SetActive(true);
    EXPECT_EQ(object->transform().position(), (Vector3{-7.0f, 3.0f, 0.0f})) << c.name;
}

// The name field becomes the test's suffix, so googletest accepts only letters, digits and
// underscores in it, and no two rows may share one.
INSTANTIATE_TEST_SUITE_P(Table, NoFlyIn,
                         ::testing::Values(NoFlyInCase{"first_scene", true, false, false, false},
                                           NoFlyInCase{"bought", false, true, false, false},
                                           NoFlyInCase{"waited", false, false, true, false},
                                           NoFlyInCase{"tutorial", false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- escape jumps -----------------------------------------------------------------------------------

struct EscapeCase {
    // The recorded field tells whether the escaped ship must appear in the ShipSpawner lists of
    // enemies from the previous scene.
    const char* name;
    Kind kind;
    bool cantKilled;
    bool recorded;
};

class EscapeJump : public SectorTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeJump, FacingShipWithEnergyJumpsAfterFourSecondsAndAGlide) {
    const EscapeCase& c = GetParam();
    // A freighter stays only in a sector with a station.
    engine::GameObject* sector = engine::GameObject::Create("Sector");
    // The object stays inactive while its components are added, so StationSpawner already holds
    // its station when it wakes.
    sector->SetActive(false);
    sector->AddComponent<ShipSpawner>();
    sector->AddComponent<StationSpawner>()->station = engine::GameObject::Create("Station");
    sector->SetActive(true);
    ShipDesign design;
    design.kind = c.kind;
    design.cantKilled = c.cantKilled;
    design.energy = 40;
    ShipController* ship = MakeShip(design);
    // With steering off the ship keeps its starting heading along +x, which already points at the
    // target set below. The facing condition therefore holds from the start and only the countdown
    // is measured.
    ship->disableRotationNMovement = true;
    Frames(2);
    ship->target = {100.0f, 0.0f, 0.0f};
    auto* companion = ship->GetComponent<MainScript2>();
    // The jump costs a quarter of the design's energy: 40 / 4 = 10.
    ASSERT_EQ(companion->energyRequiredToJump, 10);
    companion->StartRoutine(companion->HyperJumpEnemy());
    // 3.9 s is just short of the four second countdown, so the ship must still be shown and less
    // than half way. The next 0.8 s cover the rest of the countdown and the glide.
    RunGameSeconds(3.9);
    EXPECT_TRUE(ship->gameObject().activeSelf());
    EXPECT_LT(ship->transform().position().x, 50.0f);
    RunGameSeconds(0.8);
    EXPECT_FALSE(ship->gameObject().activeSelf()) << c.name;
    EXPECT_EQ(ship->transform().position(), (Vector3{100.0f, 0.0f, 0.0f}));
    // An escaped ship is switched off at its target without counting as killed.
    EXPECT_FALSE(ship->isKilled);
    EXPECT_FALSE(ship->isDefenceOn);
    // This is an ASSERT because the lines below read element 0 of the lists.
    ASSERT_EQ(ShipSpawner::enemiesFromPrevScene.size(), c.recorded ? 1u : 0u) << c.name;
    if (!c.recorded) return;
    EXPECT_EQ(ShipSpawner::enemiesFromPrevScene[0], "Ship");
    EXPECT_EQ(ShipSpawner::prevSceneEnemyHulls[0], ship->shipStats->hullShip);
    // Name, hull and energy sit at the same index in three parallel lists. The energy is stored
    // after the jump has been paid.
    EXPECT_FLOAT_EQ(ShipSpawner::prevSceneEnemyEnergies[0], ship->shipStats->energyShip - 10.0f);
}

// The first two rows differ only in cantKilled, so that flag alone keeps a ship off the lists. The
// freighter is left out because of its kind.
INSTANTIATE_TEST_SUITE_P(Table, EscapeJump,
                         ::testing::Values(EscapeCase{"carrier", Kind::EnemyCarrier, false, true},
                                           EscapeCase{"story_ship", Kind::EnemyCarrier, true, false},
                                           EscapeCase{"freighter", Kind::Freighter, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectorTest, EscapeJumpWaitsUntilTheShipFacesItsTarget) {
    ShipController* ship = MakeShip({});
    // Its own steering would turn it; here the test turns it.
    ship->disableRotationNMovement = true;
    Frames(2);
    ship->target = {0.0f, 100.0f, 0.0f};
    auto* companion = ship->GetComponent<MainScript2>();
    companion->StartRoutine(companion->HyperJumpEnemy());
    // The target lies 90 degrees off the ship's heading. Five seconds would be enough for the
    // countdown and the glide, so a ship still shown is being held back by its heading.
    RunGameSeconds(5.0);
    EXPECT_TRUE(ship->gameObject().activeSelf());
    ship->transform().SetRotation(engine::Quaternion::FromZ(90.0f));
    // 1.2 s is much less than four, so this also shows that the countdown does not start over once
    // the ship faces its target.
    RunGameSeconds(1.2);
    EXPECT_FALSE(ship->gameObject().activeSelf());
}

// ---- the nearest map node -------------------------------------------------------------------------

struct NodeCase {
    const char* name;
    std::vector<float> squaredDistances;
    int expected;  // index, or -1 for none
};

class ClosestNode : public SectorTest, public ::testing::WithParamInterface<NodeCase> {};

// Distances are compared squared, and a node below 10 counts as lying under the position. In the
// third row 0 and 9.9 are skipped and 10 beats 40, so index 2 is expected.
TEST_P(ClosestNode, SkipsNodesUnderThePosition) {
    const NodeCase& c = GetParam();
    std::vector<engine::Handle<engine::GameObject>> nodes;
    const Vector3 from{3.0f, -2.0f, 0.0f};
    for (float sqr : c.squaredDistances) {
        engine::GameObject* node = engine::GameObject::Create("Node " + std::to_string(nodes.size()));
        // The root turns the squared distance into an offset along x: 25 puts the node 5 units to
        // the right of the start.
        node->transform().SetPosition(from + Vector3{std::sqrt(sqr), 0.0f, 0.0f});
        nodes.emplace_back(node);
    }
    engine::GameObject* found = MainScript2::GetClosestNode(nodes, from);
    if (c.expected < 0) EXPECT_EQ(found, nullptr) << c.name;
    else EXPECT_EQ(found, nodes[static_cast<std::size_t>(c.expected)].get()) << c.name;
}

// Two nodes at 25 must give index 0, so a later node replaces the best one only when it is
// strictly nearer.
INSTANTIATE_TEST_SUITE_P(Table, ClosestNode,
                         ::testing::Values(NodeCase{"empty", {}, -1},
                                           NodeCase{"only_under", {0.0f, 9.9f}, -1},
                                           NodeCase{"exactly_ten_counts", {0.0f, 40.0f, 10.0f, 9.9f}, 2},
                                           NodeCase{"ties_keep_the_first", {25.0f, 25.0f}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fleet::testing
