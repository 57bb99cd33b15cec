// The fleet roster's ship value and the fleet spawn from the save into the formation slots.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/sector/SectorFixture.h"

namespace fleet::testing {
namespace {

using engine::Vector3;

// One row of the table below: the ship's figures and the value GetShipValue must give for them.
// Hull, shield and slots are whole numbers, the two speeds fractions.
struct ValueCase {
    int hull, shield;
    float rotateSpeed, speed;
    int weaponSlots, utilitySlots, maxFighterModules;
    float value;
};

// Stands apart from the FleetSpawn fixture, because GetShipValue is called with plain ShipData and
// needs no scene, roster or save.
class ShipValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ShipValue, WeighsPoolsSpeedsAndSlots) {
    const ValueCase& c = GetParam();
    ShipData data;
    data.hull = c.hull;
    data.shield = c.shield;
    data.rotateSpeed = c.rotateSpeed;
    data.speed = c.speed;
    data.weaponSlots = c.weaponSlots;
    data.utilitySlots = c.utilitySlots;
    data.maxFighterModules = c.maxFighterModules;
    // A large figure on purpose: if energy were weighed, each row would miss its expected value,
    // the all-zero one included.
    data.energy = 999;  // energy does not count
    EXPECT_FLOAT_EQ(BuyShipButton::GetShipValue(data), c.value);
}

// The second row leaves only hull and fighter modules to count, and the last sets every weighed
// figure to 0, so a constant added to the value would show there.
INSTANTIATE_TEST_SUITE_P(Table, ShipValue,
                         ::testing::Values(ValueCase{1000, 500, 1.0f, 1.5f, 3, 2, 0, 16500.0f},
                                           ValueCase{100, 0, 0.0f, 0.0f, 0, 0, 2, 2000.0f},
                                           ValueCase{0, 0, 2.0f, 2.0f, 1, 1, 1, 1700.0f},
                                           ValueCase{0, 0, 0.0f, 0.0f, 0, 0, 0, 0.0f}));

// Readies a roster of three warship templates but spawns nothing by itself. A test first writes
// the save, the templates or the forced draws it needs, then calls StartSector, which reads them.
class FleetSpawn : public SectorTest {
protected:
    // The base SetUp runs first, since the templates go into the roster this fixture inherits.
    void SetUp() override {
        SectorTest::SetUp();
        // The digit in the name sets the ship class: for "Ship2", '2' - '0' + 2 gives class 4, so
        // the three templates are of classes 3, 4 and 5.
        for (const char* name : {"Ship1", "Ship2", "Ship3"})
            roster->shipPrefabs.emplace_back(CarrierTemplate(name, name[4] - '0' + 2));
    }

    // The spawner wakes and hands itself to the roster, and spawns the fleet when it starts.
    void StartSector() {
        // Save strings must be in place before this point, as the fleet is spawned from them
        // within the single frame run here.
        spawnerObject = engine::GameObject::Create("Sector");
        spawnerObject->AddComponent<ShipSpawner>();
        Frames(1);
    }

    // An empty handle gives an empty name, so a ship that failed to spawn shows as a failed
    // comparison instead of a null access.
    static std::string ShipName(const engine::Handle<ShipController>& ship) {
        return ship ? ship->gameObject().name() : "";
    }

    // Null until StartSector. Kept so that a test can add further components to the sector's
    // object afterwards.
    engine::GameObject* spawnerObject = nullptr;
};

// The save holds no slot keys here, which is what makes this a new game. The spawn then writes the
// ship and its modules into the save itself.
TEST_F(FleetSpawn, NewGameSpawnsShip2BehindSlotOneWithItsModules) {
    StartSector();
    ASSERT_EQ(BuyShipButton::allSC.size(), 1u);
    EXPECT_EQ(ShipName(BuyShipButton::ship1SC), "Ship2(Clone)");
    EXPECT_FALSE(BuyShipButton::ship2SC);
    EXPECT_FALSE(BuyShipButton::ship4SC);
    const auto& strings = Saves::allSaves.strings;
    EXPECT_EQ(strings.at("SlotShip1Slot"), "Ship2");
    EXPECT_EQ(strings.at("SlotShip1Slot1"), "Missile1");
    EXPECT_EQ(strings.at("SlotShip1Slot2"), "BeamLaser1");
    EXPECT_EQ(strings.at("SlotShip1Slot3"), "DBeamLaser1");
    EXPECT_EQ(strings.at("SlotShip1Slot5"), "DBeamLaser1");
    // Module slot 4 is left empty by having no key at all, not by an empty string.
    EXPECT_FALSE(strings.contains("SlotShip1Slot4"));

    ShipController& ship = *BuyShipButton::ship1SC;
    // The slot belongs to a group that is turned by a drawn angle, so the starting place is
    // measured along the slot's own right axis and not the world's.
    const engine::Transform& slot = *waypoints->firstShipPosition;
    // The ship starts 25 units behind the slot and has the slot as its target, so it glides into
    // place.
    EXPECT_EQ(ship.targetWaypoint.get(), &slot);
    EXPECT_EQ(ship.shipNumber, 1);
    // Its own movement may already have taken it a step.
    const Vector3 expected = slot.position() - slot.right() * 25.0f;
    EXPECT_NEAR(ship.transform().position().x, expected.x, 0.5f);
    EXPECT_NEAR(ship.transform().position().y, expected.y, 0.5f);
    EXPECT_TRUE(selection->isShip1Selected);
    EXPECT_TRUE(ship.gameObject().activeSelf());
    // The camera looks at slot 1 and keeps its depth.
    EXPECT_NEAR(camera->transform().position().x, slot.position().x, 1e-3f);
    EXPECT_NEAR(camera->transform().position().y, slot.position().y, 1e-3f);
    EXPECT_FLOAT_EQ(camera->transform().position().z, -10.0f);
}

TEST_F(FleetSpawn, GroupStandsAtDrawnSpawnPositionsAndTurn) {
    // The spawner's pirate count as it wakes; x from the first spawn position, y from the last,
    // then a quarter turn.
    engine::Random::ForceNext({0.0f, 0.0f, 0.9999f, 0.25f});
    // The draws must be forced before this call, which uses them up in order. A draw of 0 takes
    // the first spawn position and 0.9999 the last, and 0.25 of a full turn is 90 degrees.
    StartSector();
    const engine::Transform& group = waypoints->transform();
    EXPECT_FLOAT_EQ(group.position().x, -140.0f);
    EXPECT_FLOAT_EQ(group.position().y, 139.0f);
    EXPECT_NEAR(group.eulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(FleetSpawn, ShipValueIsAddedToWhatTheCopyHolds) {
    // Index 1 is Ship2, the template a new game flies. Its copy starts with the 7, so a spawn that
    // assigned the value instead of adding it would lose the 7.
    roster->shipPrefabs[1]->GetComponent<ShipController>()->totalValue = 7.0f;
    StartSector();
    const ShipController& ship = *BuyShipButton::ship1SC;
    EXPECT_FLOAT_EQ(ship.totalValue, 7.0f + BuyShipButton::GetShipValue(*ship.shipData));
}

// A warship slot naming a template that does not exist flies the new-game ship, so the fleet the
// save names exists; a freighter of no template stays away.
TEST_F(FleetSpawn, SavedSlotsSpawnInOrderAndAnUnknownWarshipFliesTheNewGameShip) {
    // Held by reference, so the check on slot 2 further down sees what the spawn wrote back to the
    // save.
    auto& strings = Saves::allSaves.strings;
    strings["SlotShip1Slot"] = "Ship3";
    strings["SlotShip2Slot"] = "Ship9";
    strings["SlotShip3Slot"] = "Ship1";
    strings["SlotShip4Slot"] = "Freighter9";
    StartSector();
    // Three ships from four filled slots: the unknown warship is replaced, the unknown freighter
    // is not. The list follows the slot order.
    ASSERT_EQ(BuyShipButton::allSC.size(), 3u);
    EXPECT_EQ(ShipName(BuyShipButton::allSC[0]), "Ship3(Clone)");
    EXPECT_EQ(ShipName(BuyShipButton::allSC[1]), "Ship2(Clone)");
    EXPECT_EQ(ShipName(BuyShipButton::allSC[2]), "Ship1(Clone)");
    EXPECT_EQ(BuyShipButton::ship2SC->shipNumber, 2);
    EXPECT_TRUE(selection->isShip2Selected);
    // The replacement is stored too, so the save no longer names the template that does not exist.
    EXPECT_EQ(strings["SlotShip2Slot"], "Ship2");
    EXPECT_FALSE(BuyShipButton::ship4SC);
    EXPECT_TRUE(log.ContainsError("BuyShipButton: no ship template named \"Ship9\" for fleet slot 2; it flies the "
                                  "new-game ship Ship2"));
    EXPECT_TRUE(log.ContainsError("BuyShipButton: no ship template named \"Freighter9\" for fleet slot 4"));
}

TEST_F(FleetSpawn, AFleetOfTemplatesThatAreGoneStillFlies) {
    // The only filled slot names no template, so without the replacement the player would have no
    // ship at all.
    Saves::allSaves.strings["SlotShip1Slot"] = "Frigate of an older version";
    StartSector();
    ASSERT_TRUE(BuyShipButton::ship1SC);
    EXPECT_EQ(ShipName(BuyShipButton::ship1SC), "Ship2(Clone)");
}

TEST_F(FleetSpawn, OnlyTheFreighterKeyCountsAsANewGame) {
    // No warship slot has a key, so slot 1 gets the new-game ship. The roster has no template
    // called "Freighter", so slot 4 stays empty.
    Saves::allSaves.strings["SlotShip4Slot"] = "Freighter";
    StartSector();
    EXPECT_EQ(ShipName(BuyShipButton::ship1SC), "Ship2(Clone)");
    EXPECT_FALSE(BuyShipButton::ship4SC);
}

// The classes of the fleet's ships, one template and one slot for each, and the save key the best
// of them must unlock.
struct DriveCase {
    std::vector<int> classes;
    std::string key;
};

// FleetSpawn is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HyperDriveUnlock : public FleetSpawn, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(HyperDriveUnlock, FromTheBestClassOncePerSave) {
    const DriveCase& c = GetParam();
    // The default templates go, so that only the classes of this case are in the roster. Entry 0
    // becomes "Class0" in "SlotShip1Slot"; the table keeps to three entries, so the freighter's
    // slot 4 is not used.
    roster->shipPrefabs.clear();
    for (std::size_t i = 0; i < c.classes.size(); ++i) {
        const std::string name = "Class" + std::to_string(i);
        roster->shipPrefabs.emplace_back(CarrierTemplate(name, c.classes[i]));
        Saves::allSaves.strings["SlotShip" + std::to_string(i + 1) + "Slot"] = name;
    }
    StartSector();
    auto& bools = Saves::allSaves.bools;
    EXPECT_TRUE(bools.at(c.key));
    EXPECT_TRUE(bools.at("NewHyperDriveSystem"));
    // Exactly the two keys checked above, so the lesser classes in the fleet unlock nothing of
    // their own.
    EXPECT_EQ(bools.size(), 2u);

    // The next sector of the same save changes nothing.
    bools.erase(c.key);
    // "NewHyperDriveSystem" is still in the save while the unlock key was erased, so a second
    // unlock would put the key back.
    roster->SpawnInStart();
    EXPECT_FALSE(bools.contains(c.key));
}

// The number in the key is the best class less one: classes 2 and 4 give 3, class 5 gives 4, and a
// fleet of class 0 gives -1.
INSTANTIATE_TEST_SUITE_P(Table, HyperDriveUnlock,
                         ::testing::Values(DriveCase{{2, 4}, "HyperDrive3Unlocked"},
                                           DriveCase{{5}, "HyperDrive4Unlocked"},
                                           DriveCase{{0, 0, 0}, "HyperDrive-1Unlocked"}));

TEST_F(FleetSpawn, PlacedFleetIsNotSpawnedButGetsItsSlots) {
    // A ship placed in the scene enters the roster itself when it starts.
    engine::GameObject* object = CarrierTemplate("Placed");
    auto* placed = object->GetComponent<ShipController>();
    // Set before the object is activated, so the number is there when the ship starts and enters
    // the roster.
    placed->shipNumber = 3;
    object->SetActive(true);
    Frames(2);
    ASSERT_EQ(BuyShipButton::allSC.size(), 1u);
    StartSector();
    // Still one ship: the empty save would otherwise have brought a new-game ship as well. The
    // placed one gets the third slot from its number.
    EXPECT_EQ(BuyShipButton::allSC.size(), 1u);
    EXPECT_EQ(placed->targetWaypoint.get(), waypoints->thirdShipPosition.get());
}

TEST_F(FleetSpawn, ArrivalSceneOfTheHostileForceHoldsTheFleet) {
    Saves::allSaves.strings["VorraxSector"] = "Test";
    StartSector();
    // The ship is made and takes its place in the roster, but stays inactive; the camera is not
    // moved to slot 1 and the spawner does not log its start.
    ASSERT_TRUE(BuyShipButton::ship1SC);
    EXPECT_FALSE(BuyShipButton::ship1SC->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(camera->transform().position().x, 0.0f);
    EXPECT_FALSE(log.Contains("ShipSpawner: StartSpawning"));
}

TEST_F(FleetSpawn, InterceptPlacesTheGroupAlongTheExitUnturned) {
    TargetMover::targetDirExit = {0.0f, 1.0f, 0.0f};
    engine::GameObject* mission = engine::GameObject::Create("Intercept");
    roster->intercept = mission->AddComponent<Intercept>();
    // The spawner's pirate count as it wakes, then the distance's spread.
    engine::Random::ForceNext({0.0f, 0.0f});
    StartSector();
    const engine::Transform& group = waypoints->transform();
    // With a spread of 0 the group stands 300 units along the exit direction, here straight up.
    // The allies' jump target is that same point, and they spawn twice as far out, at 600.
    EXPECT_NEAR(group.position().y, 300.0f, 1e-3f);
    EXPECT_NEAR(group.eulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(roster->intercept->allyJumpTargetPosition.y, 300.0f, 1e-3f);
    EXPECT_NEAR(roster->intercept->allySpawnPosition.y, 600.0f, 1e-3f);
}

TEST_F(FleetSpawn, BoughtShipStandsAtTheStationAndSkipsItsGlide) {
    StartSector();
    engine::GameObject* station = engine::GameObject::Create("Station");
    station->transform().SetPosition({40.0f, -30.0f, 0.0f});
    roster->stationSpawner = spawnerObject->AddComponent<StationSpawner>();
    roster->stationSpawner->station = station;
    GameResources::isFirstScene = false;
    TargetMover::targetDirExit = {1.0f, 0.0f, 0.0f};
    // The buying flag and the chosen template are both set before SpawnShip is called; slot 1
    // already holds the new-game ship, so the purchase goes to slot 2.
    roster->isBuying = true;
    roster->selectedShipMain = roster->shipPrefabs[0];
    roster->SpawnShip(waypoints->secondShipPosition.get(), 2);
    ShipController& bought = *BuyShipButton::ship2SC;
    EXPECT_TRUE(bought.justBought);
    EXPECT_FLOAT_EQ(bought.transform().position().x, 40.0f);
    EXPECT_FLOAT_EQ(bought.transform().position().y, -30.0f);
    // The purchase re-forms the selected slots and gives them their keys.
    EXPECT_FLOAT_EQ(Saves::allSaves.floats.at("Ship2x"), 12.0f);
    // The 12 is slot 2's default offset, as nothing was saved for it. The slot is a child of the
    // group again, so it moves and turns with the formation.
    EXPECT_EQ(waypoints->secondShipPosition->parent(), &waypoints->transform());
}

}  // namespace
}  // namespace fleet::testing
