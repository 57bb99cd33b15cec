// A fleet ship's jump out of a contested sector: its cost, the turn to the group ahead, the wait for
// energy, the glide, the count of ships still to go, the completion by the last one, and the cancel.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/galaxy/AILerp.h"
#include "game/galaxy/TargetMover.h"
#include "game/combat/StationSpawner.h"
#include "game/sector/HyperJumpExtras.h"
#include "tests/sector/SpawnerFixture.h"

namespace fleet::testing {
namespace {

using engine::Vector3;

// Frames of 1/64 s add up to the glide's half second exactly.
constexpr double kFrame = 1.0 / 64.0;

// One row gives a kind of ship and the jump cost expected of it when its energy store is 1003.
struct CostCase {
    const char* name;
    Kind kind;
    bool escortFreighter;
    std::int32_t cost;
};

class JumpCost : public SectorTest, public ::testing::WithParamInterface<CostCase> {};

// The cost is a quarter of the store with the fraction dropped: 1003 / 4 = 250.75 gives 250, so a
// store that is not a multiple of four tells truncation from rounding. The escort freighter pays
// the full 1003, while stations and fighters cost nothing.
TEST_P(JumpCost, IsAQuarterOfTheStoreAndTheFreighterPaysAll) {
    const CostCase& c = GetParam();
    // A freighter stays only in a sector with a station.
    engine::GameObject* sector = engine::GameObject::Create("Sector");
    // The sector stays inactive until the station is assigned, so the spawners' start-up code
    // already finds it.
    sector->SetActive(false);
    sector->AddComponent<ShipSpawner>();
    sector->AddComponent<StationSpawner>()->station = engine::GameObject::Create("Station");
    sector->SetActive(true);
    ShipDesign design;
    design.kind = c.kind;
    // The escort freighter's row uses the PlayerCarrier kind plus the flag, so it is tagged
    // Player; Kind::Freighter is a faction's ship and pays the ordinary quarter.
    design.tag = c.kind == Kind::PlayerCarrier || c.kind == Kind::PlayerFighter ? "Player" : "Faction1";
    design.energy = 1003;
    engine::GameObject* object = MakeShipObject(design);
    // The flag goes in before the object is activated, because the cost read two frames later
    // depends on it.
    object->GetComponent<ShipController>()->isEscortFreighterF1 = c.escortFreighter;
    object->GetComponent<ShipController>()->disableRotationNMovement = true;
    object->SetActive(true);
    Frames(2);
    EXPECT_EQ(object->GetComponent<MainScript2>()->energyRequiredToJump, c.cost);
}

INSTANTIATE_TEST_SUITE_P(Table, JumpCost,
                         ::testing::Values(CostCase{"player_carrier", Kind::PlayerCarrier, false, 250},
                                           CostCase{"escort_freighter", Kind::PlayerCarrier, true, 1003},
                                           CostCase{"enemy_carrier", Kind::EnemyCarrier, false, 250},
                                           CostCase{"enemy_freighter", Kind::Freighter, false, 250},
                                           CostCase{"station", Kind::Station, false, 0},
                                           CostCase{"player_fighter", Kind::PlayerFighter, false, 0},
                                           CostCase{"enemy_fighter", Kind::EnemyFighter, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fleet group's centre starts 600 east of the origin, the direction the fleet leaves in.
class JumpUnderFire : public SpawnerTest {
protected:
    static constexpr float kEngineVolume = 0.2f;

    // Builds the map page objects that a departure reaches through pageManager. Each starts in the
    // state opposite to the one a test waits for, so a change can only come from the jump code.
    void SetUp() override {
        SpawnerTest::SetUp();
        MakeSpawner();
        engine::GameObject* panel = engine::GameObject::Create("Map Panel");
        mover = panel->AddComponent<TargetMover>();
        mover->waypointTransform = &waypoints->transform();
        // The leaving direction is a unit vector, so a push of the group by 300 shows up as
        // exactly 300 on x.
        mover->targetDirEnter = {1.0f, 0.0f, 0.0f};
        mover->clickBlock = engine::GameObject::Create("Click Block");
        mover->clickBlock->SetActive(false);
        pageManager->targetMover = mover;
        // The button is left active. It is switched off when a ship begins to glide, and the tests
        // use that as the sign that the glide has started.
        cancel = engine::GameObject::Create("Cancel");
        pageManager->cancelJumpButton = cancel;
        mapBack = engine::GameObject::Create("Back")->AddComponent<engine::Button>();
        pageManager->backButtonMapPage = mapBack;
        mapView = engine::GameObject::Create("Map View");
        mapView->SetActive(false);
        pageManager->mapAStar = mapView;
        auto* mapButton = engine::GameObject::Create("Map")->AddComponent<engine::Button>();
        // The listener counts the clicks the departure sends to the map button, so mapOpened tells
        // both whether the map was opened and whether it was opened twice.
        mapButton->onClick.AddListener([this] {
            ++mapOpened;
            mapView->SetActive(true);
        });
        pageManager->mapButton = mapButton;
        pageManager->aILerp = engine::GameObject::Create("Fleet Marker")->AddComponent<AILerp>();
        extras = engine::GameObject::Create("Jump Extras")->AddComponent<HyperJumpExtras>();
        waypoints->transform().SetPosition({600.0f, 0.0f, 0.0f});
    }

    // A fleet carrier with an engine sound, holding still and facing east unless turned.
    ShipController* Carrier(int n, Vector3 position, float energy, bool escortFreighter = false) {
        engine::GameObject* object = CarrierTemplate("Ship" + std::to_string(n));
        object->AddComponent<engine::AudioSource>()->volume = kEngineVolume;
        auto* ship = object->GetComponent<ShipController>();
        ship->shipNumber = n;
        ship->isEscortFreighterF1 = escortFreighter;
        // The slot and the roster entries are set while the ship is still inactive, so its first
        // update already has a slot to measure its distance to.
        ship->targetWaypoint = waypoints->Slot(n);
        object->transform().SetPosition(position);
        BuyShipButton::RosterSlot(n) = ship;
        BuyShipButton::allSC.emplace_back(ship);
        object->SetActive(true);
        // Long enough for the ship record to have measured its distance to its slot.
        RunGameSeconds(2.0);
        // The store holds what each test gives it.
        ship->shipStats->energyRechargeInOneTime = 0.0f;
        ship->shipStats->energyShip = energy;
        ship->shipStats->notEnoughEnergyForJumpText = engine::GameObject::Create("Not Enough Energy");
        ship->shipStats->notEnoughEnergyForJumpText->SetActive(false);
        return ship;
    }

    // What the confirmation does before it hands the ships their jumps.
    void Depart(std::initializer_list<ShipController*> ships) {
        // The flag must be up before any ship gets its jump: the jumps watch it while they wait,
        // and clearing it is how a test cancels the departure.
        mover->isPreparingHyperJump = true;
        mover->tempShipCount = 0;
        for (ShipController* ship : ships) {
            ship->mainScript2->HyperJump();
            // The count is the number of ships still to go. It rises here once per ship and falls
            // when a ship has jumped, is destroyed, or is the freighter counted out; the one that
            // brings it to zero completes the departure.
            ++mover->tempShipCount;
        }
    }

    static bool MessageShown(const ShipController& ship) {
        return ship.shipStats->notEnoughEnergyForJumpText->activeSelf();
    }

    // Zero degrees faces east, toward the group, and 90 is at a right angle to it. Since the ships
    // hold still, a ship turned to 90 stays in the turning stage until the test turns it back.
    static void Face(ShipController& ship, float degrees) {
        ship.transform().SetRotation(engine::Quaternion::FromZ(degrees));
    }

    // Carries the state all jumps of one departure share: isPreparingHyperJump and tempShipCount.
    TargetMover* mover = nullptr;
    HyperJumpExtras* extras = nullptr;
    engine::GameObject* cancel = nullptr;
    engine::GameObject* mapView = nullptr;
    engine::Button* mapBack = nullptr;
    int mapOpened = 0;
};

// The store is empty, so the ship cannot leave while this test looks at it. The slot, pitch and
// volume are read with no frame run since Depart, so HyperJump itself must set them; only the
// speed is given time to change.
TEST_F(JumpUnderFire, TheShipJoinsTheGroupAheadAtCruisingSpeedWithItsEngineRaised) {
    ShipController* ship = Carrier(1, {0.0f, 0.0f, 0.0f}, 0.0f);
    ship->speed = 0.0f;
    Depart({ship});
    engine::Handle<engine::Transform> slot = waypoints->Slot(1);
    EXPECT_EQ(slot->parent(), &waypoints->transform());
    EXPECT_NEAR(slot->localEulerAngles().z, 90.0f, 1e-3f);
    const auto* engineSound = ship->mainScript2->engineAudioSource.get();
    ASSERT_NE(engineSound, nullptr);
    EXPECT_FLOAT_EQ(engineSound->pitch, 1.5f);
    EXPECT_FLOAT_EQ(engineSound->volume, 2.0f * kEngineVolume);
    RunGameSeconds(1.1);
    EXPECT_FLOAT_EQ(ship->speed, ship->defaultSpeed);
}

// The group is pushed only while isPreparingHyperJump is set and the ship is close to its slot.
// The slot is a child of the group and moves with it, so after one push from 600 to 900 the ship
// is 300 behind again and no second push follows.
TEST_F(JumpUnderFire, AShipNearItsSlotPushesTheGroupOnWhileTheDepartureLasts) {
    ShipController* ship = Carrier(1, {0.0f, 0.0f, 0.0f}, 0.0f);
    Depart({ship});
    ship->transform().SetPosition(waypoints->Slot(1)->position());
    RunGameSeconds(2.1);
    EXPECT_NEAR(waypoints->transform().position().x, 900.0f, 1e-3f) << "once, 300 along the leaving direction";
    mover->isPreparingHyperJump = false;
    // The ship is put back on its slot, now further east, so that the cleared flag is the only
    // difference from the first half.
    ship->transform().SetPosition(waypoints->Slot(1)->position());
    RunGameSeconds(2.1);
    EXPECT_NEAR(waypoints->transform().position().x, 900.0f, 1e-3f);
}

// Follows one ship through every stage of its jump. The second carrier has an empty store and
// never leaves, which keeps the count from reaching zero and the departure from completing.
TEST_F(JumpUnderFire, TheShipTurnsWaitsForItsEnergyAndGlidesIntoTheGroup) {
    ShipController* ship = Carrier(1, {0.0f, 0.0f, 0.0f}, 5.0f);
    ShipController* other = Carrier(2, {0.0f, -50.0f, 0.0f}, 0.0f);
    Face(*ship, 90.0f);
    Face(*other, 90.0f);
    Depart({ship, other});
    // The cost is 10, so the 5 in the store falls short and the ship has to wait once it faces the
    // right way.
    ASSERT_EQ(ship->mainScript2->energyRequiredToJump, 10);
    RunGameSeconds(2.5, kFrame);
    EXPECT_FALSE(MessageShown(*ship)) << "no word while it turns";
    Face(*ship, 0.0f);
    RunGameSeconds(1.1, kFrame);
    EXPECT_TRUE(MessageShown(*ship));
    RunGameSeconds(2.0, kFrame);
    EXPECT_TRUE(MessageShown(*ship));
    EXPECT_EQ(ship->transform().position(), Vector3{}) << "short of energy, it does not jump";

    ship->shipStats->energyShip = 10.0f;
    // A single frame is enough for the message to go once the store holds 10, yet the cancel
    // button is still there: a short delay lies between the end of the wait and the start of the
    // glide.
    RunGameSeconds(kFrame, kFrame);
    EXPECT_FALSE(MessageShown(*ship));
    EXPECT_TRUE(cancel->activeSelf());
    RunGameSeconds(0.12, kFrame);
    EXPECT_FALSE(cancel->activeSelf()) << "once a ship glides the departure cannot be cancelled";
    // The glide sets the position itself, so the ship's own speed is taken out of the movement.
    EXPECT_EQ(ship->speed, 0.0f);
    RunGameSeconds(0.55, kFrame);
    // from + (to - from) * t / 0.5 for the last t below 0.5: 31/32 of the way.
    EXPECT_NEAR(ship->transform().position().y, 0.0f, 1e-3f);
    // With frames of 1/64 s the last t below 0.5 is 31/64, and 31/64 / 0.5 = 31/32, which puts the
    // ship at x = 581.25. Another frame length would stop it elsewhere.
    EXPECT_NEAR(ship->transform().position().x, 600.0f * 31.0f / 32.0f, 1e-2f);
    EXPECT_EQ(mover->tempShipCount, 1);
    // The store held exactly the cost, 10 - 10 = 0. The ship is charged and counted out at the end
    // of the glide, before it shrinks and is switched off.
    EXPECT_FLOAT_EQ(ship->shipStats->energyShip, 0.0f);
    EXPECT_TRUE(ship->gameObject().activeSelf());
    RunGameSeconds(1.0, kFrame);
    EXPECT_FALSE(ship->gameObject().activeSelf());
    EXPECT_EQ(ship->transform().localScale(), Vector3{});
    // The other carrier is still pending, with the count at 1, so the map must stay closed.
    EXPECT_EQ(mapOpened, 0);
}

// With a single ship the count goes from 1 to 0 at the end of its glide, so the same jump also
// completes the departure. The steps are checked in order: the count and the save first, then the
// map with the camera and marker put back, then the marker's click, and last the ship switched
// off.
TEST_F(JumpUnderFire, AFleetOfOneCompletesItsOwnDepartureAndStartsTheFlight) {
    ShipController* ship = Carrier(1, {0.0f, 0.0f, 0.0f}, 40.0f);
    pageManager->camOrthoSizeInStart = 33.0f;
    pageManager->camTransformInStart = {5.0f, 6.0f, -10.0f};
    pageManager->AILerpTransInStart = {1.0f, 2.0f, 0.0f};
    // The current zoom differs from the stored 33, so the later check proves that the stored view
    // was restored.
    camera->orthographicSize = 80.0f;
    Depart({ship});
    RunGameSeconds(0.7);
    EXPECT_EQ(mover->tempShipCount, 0);
    EXPECT_TRUE(Saves::allSaves.floats.contains("Hull" + ship->shipStats->key)) << "the fleet's condition is saved";
    EXPECT_EQ(mapOpened, 0);
    RunGameSeconds(1.0);
    EXPECT_EQ(mapOpened, 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 33.0f);
    EXPECT_EQ(camera->transform().position(), (Vector3{5.0f, 6.0f, -10.0f}));
    EXPECT_EQ(pageManager->aILerp->transform().position(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(mover->clickBlock->activeSelf());
    EXPECT_FALSE(mapBack->interactable) << "the pause key must not close the map under the flight";
    RunGameSeconds(0.2);
    EXPECT_TRUE(pageManager->aILerp->isClicked);
    EXPECT_TRUE(ship->gameObject().activeSelf());
    RunGameSeconds(1.0);
    EXPECT_FALSE(ship->gameObject().activeSelf());
}

// The freighter leaves the count when its escort fails, although its own jump is still waiting for
// energy. The carrier's jump then takes the count from 1 to 0 and opens the map; when the
// freighter jumps later, the count must not drop to -1 nor the map open again.
TEST_F(JumpUnderFire, TheEscortFreighterCountedOutIsNotCountedAgainByItsOwnJump) {
    ShipController* ship = Carrier(1, {0.0f, 0.0f, 0.0f}, 0.0f);
    ShipController* freighter = Carrier(4, {0.0f, -20.0f, 0.0f}, 0.0f, true);
    Depart({ship, freighter});
    // The escort fails while the freighter waits for its full store.
    extras->StartRoutine(freighter->mainScript2->JumpShipCountFreighter());
    // The second call must change nothing: the count goes from 2 to 1, not to 0, so a freighter
    // already counted out has to be remembered as such.
    extras->StartRoutine(freighter->mainScript2->JumpShipCountFreighter());
    Frames(1);
    EXPECT_EQ(mover->tempShipCount, 1);
    ship->shipStats->energyShip = 10.0f;
    RunGameSeconds(2.0);
    EXPECT_EQ(mover->tempShipCount, 0);
    EXPECT_EQ(mapOpened, 1);
    // Carriers here pay 10, a quarter of 40, so 40 is the full store the freighter needs for its
    // own late jump.
    freighter->shipStats->energyShip = 40.0f;
    RunGameSeconds(3.0);
    EXPECT_EQ(mover->tempShipCount, 0);
    EXPECT_EQ(mapOpened, 1);
}

// Depart is not called, so isPreparingHyperJump is unset and the count is already 0. Counting the
// freighter out must not make it negative, nor take the zero for a finished departure and start
// the flight.
TEST_F(JumpUnderFire, TheFreighterCountedOutsideADepartureCountsNothingAndOpensNoMap) {
    ShipController* freighter = Carrier(4, {0.0f, -20.0f, 0.0f}, 0.0f, true);
    extras->StartRoutine(freighter->mainScript2->JumpShipCountFreighter());
    RunGameSeconds(2.0);
    EXPECT_EQ(mover->tempShipCount, 0);
    EXPECT_EQ(mapOpened, 0);
    EXPECT_FALSE(pageManager->aILerp->isClicked);
}

// A ship killed in its glide could be counted out twice, by the jump and by the destruction. Only
// the destruction may do it, so the count stays at 2 until CheckIfShouldHyperJump runs and then
// falls to 1.
TEST_F(JumpUnderFire, AShipKilledDuringItsGlideIsCountedOnceByItsDestruction) {
    ShipController* ship = Carrier(1, {0.0f, 0.0f, 0.0f}, 10.0f);
    ShipController* other = Carrier(2, {0.0f, -50.0f, 0.0f}, 0.0f);
    Depart({ship, other});
    RunGameSeconds(0.3, kFrame);
    ASSERT_FALSE(cancel->activeSelf()) << "the glide has begun";
    ship->isKilled = true;
    RunGameSeconds(1.0, kFrame);
    EXPECT_EQ(mover->tempShipCount, 2) << "a ship killed on its way did not jump";
    // The cost is taken at the end of the glide, which this ship never reaches, so its 10 remain.
    EXPECT_FLOAT_EQ(ship->shipStats->energyShip, 10.0f);
    // The explosions end: the destruction hands the ship to the jump extras.
    ship->gameObject().SetActive(false);
    extras->StartRoutine(extras->CheckIfShouldHyperJump(ship, selection));
    Frames(1);
    EXPECT_EQ(mover->tempShipCount, 1);
    EXPECT_EQ(mapOpened, 0);
    // The surviving ship now has its cost and takes the count from 1 to 0. Had the loss been
    // counted twice, the map would have opened before this.
    other->shipStats->energyShip = 10.0f;
    RunGameSeconds(2.0);
    EXPECT_EQ(mover->tempShipCount, 0);
    EXPECT_EQ(mapOpened, 1);
}

// One row names the stage in which the cancel reaches the ship: still turning, or already facing
// the group and short of energy.
struct CancelCase {
    const char* name;
    bool facing;
    // Energy given after the cancel; the wait for energy does not see it before.
    float energyAfter;
    // Whether the pitch is back to 1 within 1.2 s of the cancel. The turning stage notices the
    // cancel itself; the wait for energy does so only after the store is filled, so until then the
    // engine stays raised.
    bool engineBackAtOnce;
};

class JumpCancel : public JumpUnderFire, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(JumpCancel, ShipsStillWaitingTurnBackWithTheirEngineSoundRestored) {
    const CancelCase& c = GetParam();
    ShipController* ship = Carrier(1, {0.0f, 0.0f, 0.0f}, 0.0f);
    if (!c.facing) Face(*ship, 90.0f);
    Depart({ship});
    RunGameSeconds(1.5);
    // The message belongs to the wait for energy, which comes after the turn, so only the ship
    // that already faces the group shows it.
    EXPECT_EQ(MessageShown(*ship), c.facing);
    mover->isPreparingHyperJump = false;
    RunGameSeconds(1.2);
    const auto* engineSound = ship->mainScript2->engineAudioSource.get();
    EXPECT_EQ(engineSound->pitch == 1.0f, c.engineBackAtOnce);
    ship->shipStats->energyShip = c.energyAfter;
    // The ship now faces the group and holds the 10 it needs, so nothing but the cancel keeps it
    // from jumping.
    Face(*ship, 0.0f);
    RunGameSeconds(2.5);
    EXPECT_FALSE(MessageShown(*ship));
    EXPECT_FLOAT_EQ(engineSound->pitch, 1.0f);
    EXPECT_FLOAT_EQ(engineSound->volume, kEngineVolume);
    EXPECT_EQ(ship->transform().position(), Vector3{}) << "it did not jump";
    EXPECT_TRUE(ship->gameObject().activeSelf());
    // A cancelled ship does not count itself out. Depart sets the count back to zero before the
    // next departure.
    EXPECT_EQ(mover->tempShipCount, 1);
    EXPECT_TRUE(cancel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, JumpCancel,
                         ::testing::Values(CancelCase{"while_turning", false, 10.0f, true},
                                           CancelCase{"while_waiting_for_energy", true, 10.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fleet::testing
