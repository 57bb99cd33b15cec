/*
 * Checks which modules a weapon or utility slot may carry and which one it mounts. SetUp fills the
 * catalogue with bare named objects, and SlotOn builds a ship around a single slot, which fills
 * itself as the ship wakes. Catalogue, save entries and fleet size must therefore be set before
 * SlotOn is called. Results are read from the slot's candidate list and from its child object.
 */
#include <gtest/gtest.h>

#include "game/sector/BuyShipButton.h"
#include "tests/combat/WeaponFixture.h"

using namespace fleet;
using namespace fleet::testing;
using engine::GameObject;

namespace {

class MountingTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        for (const char* name : {"Gun", "Tractor Beam 1", "Hull Repair Beam 1"}) catalogue->weaponPrefabs1To3.emplace_back(Module(name));
        catalogue->weaponPrefabs4.emplace_back(Module("Heavy Gun"));
        catalogue->utilityPrefabs.emplace_back(Module("Point Defence"));
    }

    // The modules are inactive and carry just a name, which is enough for the choice; the mounted
    // copy is expected to be active.
    static GameObject* Module(const std::string& name) {
        GameObject* module = GameObject::Create(name);
        module->SetActive(false);
        return module;
    }

    // A ship whose slot group holds one slot of the kind, woken with the ship.
    TurretSpawner* SlotOn(Kind kind, bool attackSlot, int shipNumber = 2) {
        ShipDesign design;
        design.kind = kind;
        design.tag = kind == Kind::PlayerCarrier ? "Player" : "Faction1";
        design.shipNumber = shipNumber;
        GameObject* root = MakeShipObject(design);
        GameObject* group = GameObject::Create("Slots", &root->transform());
        GameObject* slot = GameObject::Create("Slot 1", &group->transform());
        // Off the ship's centre, so a module left at the ship's position would fail the position
        // check.
        slot->transform().SetLocalPosition({1, 0.5f, 0});
        auto* spawner = slot->AddComponent<TurretSpawner>();
        // Set while the root is still inactive, because the slot picks its catalogue when it
        // wakes.
        spawner->isAttackTurret = attackSlot;
        root->SetActive(true);
        return spawner;
    }

    static std::vector<std::string> Names(const TurretSpawner& slot) {
        std::vector<std::string> names;
        for (const auto& module : slot.turrets) names.push_back(module->name());
        return names;
    }

    // An empty slot gives "", which the tests use to mean that nothing was mounted.
    static std::string Mounted(const TurretSpawner& slot) {
        return slot.transform().childCount() ? slot.transform().GetChild(0)->gameObject().name() : "";
    }
};

// fleetShips is the number of entries put into BuyShipButton::allSC before the ship is made.
struct CandidateCase {
    Kind kind;
    int fleetShips;
    std::vector<std::string> expected;
};

class Candidates : public MountingTest, public ::testing::WithParamInterface<CandidateCase> {};

TEST_P(Candidates, DependOnTheShipAndTheFleet) {
    const CandidateCase& c = GetParam();
    for (int i = 0; i < c.fleetShips; ++i) BuyShipButton::allSC.emplace_back();
    EXPECT_EQ(Names(*SlotOn(c.kind, true)), c.expected);
}

// The player's carrier may draw from both weapon lists, the station from the first. An enemy
// carrier gets neither beam while the fleet has one ship; with two, the repair beam joins its
// candidates but the tractor beam does not.
INSTANTIATE_TEST_SUITE_P(
    Slots, Candidates,
    ::testing::Values(CandidateCase{Kind::PlayerCarrier, 1, {"Gun", "Tractor Beam 1", "Hull Repair Beam 1", "Heavy Gun"}},
                      CandidateCase{Kind::Station, 1, {"Gun", "Tractor Beam 1", "Hull Repair Beam 1"}},
                      CandidateCase{Kind::EnemyCarrier, 1, {"Gun"}},
                      CandidateCase{Kind::EnemyCarrier, 2, {"Gun", "Hull Repair Beam 1"}}));

TEST_F(MountingTest, AUtilitySlotDrawsFromTheUtilityCatalogue) {
    TurretSpawner* slot = SlotOn(Kind::EnemyCarrier, false);
    EXPECT_EQ(Names(*slot), (std::vector<std::string>{"Point Defence"}));
    EXPECT_EQ(Mounted(*slot), "Point Defence(Clone)");
    EXPECT_TRUE(slot->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(slot->transform().GetChild(0)->position(), slot->transform().position());
}

struct SaveKeyCase {
    const char* saved;  // nullptr: no key
    const char* mounted;
};

class PlayerSlots : public MountingTest, public ::testing::WithParamInterface<SaveKeyCase> {};

TEST_P(PlayerSlots, MountWhatTheSaveNamesAndNeverARandomModule) {
    const SaveKeyCase& c = GetParam();
    // A null name leaves the key out altogether, which is a different case from a key with an
    // unknown name.
    if (c.saved) Saves::allSaves.strings["SlotShip2Slot1"] = c.saved;
    TurretSpawner* slot = SlotOn(Kind::PlayerCarrier, true, 2);
    EXPECT_EQ(slot->key, "SlotShip2Slot1");
    EXPECT_EQ(slot->componentSlotNumber, "1");
    EXPECT_EQ(Mounted(*slot), c.mounted);
}

// A missing key and an unknown name both leave the slot empty. "Heavy Gun" and "Gun" come from
// different weapon lists, so both are searched.
INSTANTIATE_TEST_SUITE_P(Keys, PlayerSlots,
                         ::testing::Values(SaveKeyCase{nullptr, ""}, SaveKeyCase{"Not A Module", ""},
                                           SaveKeyCase{"Heavy Gun", "Heavy Gun(Clone)"}, SaveKeyCase{"Gun", "Gun(Clone)"}));

TEST_F(MountingTest, NothingIsMountedInTheTutorial) {
    Reload("Tutorial");
    // The save names a module that exists, so the scene is what keeps the player's slot empty.
    Saves::allSaves.strings["SlotShip2Slot1"] = "Gun";
    EXPECT_EQ(Mounted(*SlotOn(Kind::PlayerCarrier, true)), "");
    EXPECT_EQ(Mounted(*SlotOn(Kind::EnemyCarrier, true)), "");
}

TEST_F(MountingTest, ARefitReplacesTheModuleAndTheShipKeepsBothValues) {
    GameObject* light = ShotTemplate("Light", ShotData(2, 2));
    GameObject* heavy = ShotTemplate("Heavy", ShotData(8, 8));
    GameObject* first = GunModule(light);
    // The save finds modules by name, so the two guns need different ones.
    first->SetName("Light Gun");
    GameObject* second = GunModule(heavy);
    second->SetName("Heavy Laser");
    catalogue->weaponPrefabs1To3 = {first, second};
    Saves::allSaves.strings["SlotShip2Slot1"] = "Light Gun";
    TurretSpawner* slot = SlotOn(Kind::PlayerCarrier, true);
    const float withFirst = slot->shipController->totalValue;
    Saves::allSaves.strings["SlotShip2Slot1"] = "Heavy Laser";
    slot->SpawnTurret();
    // Gives the replaced module a frame to leave the slot before the children are counted.
    Frames(1);
    ASSERT_EQ(slot->transform().childCount(), 1);
    EXPECT_EQ(Mounted(*slot), "Heavy Laser(Clone)");
    const float heavyValue = ProjectileSpawner::StrengthValue(*heavy->GetComponent<Projectile>()->projectileData, 60, true);
    // The first gun's value stays in the total, so each refit during a ship's life adds to it.
    EXPECT_FLOAT_EQ(slot->shipController->totalValue, withFirst + heavyValue);
}

}  // namespace
