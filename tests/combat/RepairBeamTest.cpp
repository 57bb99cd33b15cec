/*
 * Checks which friend a repair beam picks, which sides it serves, what it restores and costs, and
 * what it adds to its ship's value. The fixture mounts a repair module on a healer and hands back
 * the beam on the module's weapon. Choice and side cases call FindClosestFriendlyShip directly
 * with no game time passing, while the healing cases run the clock and then read hull, shield and
 * energy from shipStats. The tests place and damage the ships and set the relations first, and
 * mount the beam last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/combat/BeamFixture.h"

using namespace fleet;
using namespace fleet::testing;
using engine::GameObject;

namespace {

class RepairBeamTest : public BeamTestBase {
protected:
    // The beam sits on the module's weapon, so it is fetched through Weapon(module) and not from
    // the ship. The defaults, repair 5 and range 60, put a friend 30 away well within reach.
    RepairBeam* Healer(ShipController* ship, bool shield = false, int repair = 5, int range = 60) {
        GameObject* module = Mount(ship, RepairModule(shield, repair, range));
        return Weapon(module)->GetComponent<RepairBeam>();
    }

    // The hull is written after Target has built the ship, so it replaces the starting value. The
    // cases use 100 for a full hull; the default 50 leaves the friend in need of repair.
    ShipController* Friend(const std::string& tag, engine::Vector3 at, int hull = 50) {
        ShipController* ship = Target(tag, at);
        ship->shipStats->hullShip = hull;
        return ship;
    }

    ShipController* PlayerCarrier() {
        ShipDesign design;
        design.kind = Kind::PlayerCarrier;
        design.tag = "Player";
        design.shipNumber = 1;
        return Hold(MakeShip(design));
    }
};

struct Candidate {
    engine::Vector3 at;
    bool damaged;
    // Sprite order relative to the healer's.
    int orderDelta;
};

struct ChoiceCase {
    const char* name;
    std::vector<Candidate> friends;
    bool healerDamaged;
    // Index into friends; −1 the healer itself; −2 none.
    int chosen;
};

class RepairChoice : public RepairBeamTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(RepairChoice, TakesTheNearestDamagedFriendByListOrderAndTheNearSpriteRule) {
    const ChoiceCase& c = GetParam();
    ShipController* healer = Target("Faction1", {});
    if (c.healerDamaged) healer->shipStats->hullShip = 60;
    // Kept in creation order, so that an index in a case names the same ship here. The tie case
    // relies on that order.
    std::vector<ShipController*> friends;
    for (const Candidate& f : c.friends) {
        ShipController* ship = Friend("Faction1", f.at, f.damaged ? 50 : 100);
        friends.push_back(ship);
    }
    // Orders are written relative to the healer's, after the ships exist and before the beam
    // searches, so a case does not depend on the absolute orders the ships hold.
    for (std::size_t i = 0; i < friends.size(); ++i)
        friends[i]->spriteRenderer->sortingOrder = healer->spriteRenderer->sortingOrder + c.friends[i].orderDelta;
    RepairBeam* beam = Healer(healer);
    GameObject* expected = c.chosen == -1 ? &healer->gameObject() : c.chosen == -2 ? nullptr : &friends[c.chosen]->gameObject();
    EXPECT_EQ(beam->FindClosestFriendlyShip(), expected) << c.name;
}

// A friend 10 away, drawn one order below the healer, is passed over for one at 30, yet at 18 away
// the same order does no harm: the near-sprite rule ends somewhere between the two. In the first
// case both friends are 30 away and index 0 wins the tie.
INSTANTIATE_TEST_SUITE_P(
    Searches, RepairChoice,
    ::testing::Values(
        ChoiceCase{"equal distances: the earlier in the list", {{{30, 0, 0}, true, 0}, {{-30, 0, 0}, true, 0}}, false, 0},
        ChoiceCase{"a full friend is skipped", {{{20, 0, 0}, false, 0}, {{30, 0, 0}, true, 0}}, false, 1},
        ChoiceCase{"a near friend drawn below is skipped", {{{10, 0, 0}, true, -1}, {{30, 0, 0}, true, 0}}, false, 1},
        ChoiceCase{"a near friend drawn level is taken", {{{10, 0, 0}, true, 0}, {{30, 0, 0}, true, 0}}, false, 0},
        ChoiceCase{"a far friend drawn below is taken", {{{18, 0, 0}, true, -1}, {{30, 0, 0}, true, 0}}, false, 0},
        ChoiceCase{"the damaged healer heals itself first", {{{30, 0, 0}, true, 0}}, true, -1},
        ChoiceCase{"all full: none", {{{30, 0, 0}, false, 0}}, false, -2}));

struct SideCase {
    bool playerHealer;
    const char* friendTag;
    bool allied;
    bool chosen;
};

class RepairSides : public RepairBeamTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(RepairSides, HealsOwnSideAndTheAlliesOfThePlayer) {
    const SideCase& c = GetParam();
    ShipController* healer = c.playerHealer ? PlayerCarrier() : Target("Faction1", {});
    // The list holds the sides allied with the player. For a player healer the entry is therefore
    // the friend's side, for a faction healer it is the healer's own side, Faction1.
    if (c.allied) lists->playerAllies = {c.playerHealer ? c.friendTag : "Faction1"};
    ShipController* other = Friend(c.friendTag, {30, 0, 0});
    RepairBeam* beam = Healer(healer);
    // Where a case expects no choice, a search that returns nothing passes as well as one that
    // returns another ship.
    EXPECT_EQ(beam->FindClosestFriendlyShip() == &other->gameObject(), c.chosen)
        << c.playerHealer << " " << c.friendTag << " " << c.allied;
}

// The last case shows that alliances do not chain: Faction1 is the player's ally, yet its healer
// leaves a damaged Faction2 ship alone.
INSTANTIATE_TEST_SUITE_P(Relations, RepairSides,
                         ::testing::Values(SideCase{true, "Player", false, true}, SideCase{true, "Faction1", true, true},
                                           SideCase{true, "Faction1", false, false}, SideCase{true, "Pirate", true, true},
                                           SideCase{false, "Player", true, true}, SideCase{false, "Player", false, false},
                                           SideCase{false, "Faction2", true, false}));

struct HealCase {
    bool shield;
};

class RepairHealing : public RepairBeamTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(RepairHealing, RestoresItsRepairOnceAsItLights) {
    const bool shield = GetParam().shield;
    ShipController* healer = Target("Faction1", {});
    // One pool starts at 50 and the other at 100, so the second shows that the beam leaves the
    // kind it does not repair untouched.
    ShipController* other = Friend("Faction1", {30, 0, 0}, shield ? 100 : 50);
    other->shipStats->shieldShip = shield ? 50.0f : 100.0f;
    RepairBeam* beam = Healer(healer, shield);
    // The beam is lit after 1.1 seconds, and by 1.95 it has healed exactly once: 50 + 5 = 55, with
    // the healer's energy down by 3 from 40 to 37. A second heal or payment would show in these
    // numbers.
    RunGameSeconds(1.1);
    ASSERT_TRUE(beam->isLaserEnabled);
    EXPECT_EQ(beam->closestTarget.get(), &other->gameObject());
    RunGameSeconds(0.85);
    EXPECT_EQ(other->shipStats->hullShip, shield ? 100 : 55);
    EXPECT_FLOAT_EQ(other->shipStats->shieldShip, shield ? 55.0f : 100.0f);
    EXPECT_FLOAT_EQ(healer->shipStats->energyShip, 37.0f);
    EXPECT_EQ(other->shipStats->damageByPlayerToThisShip, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RepairHealing, ::testing::Values(HealCase{false}, HealCase{true}));

TEST_F(RepairBeamTest, WithTheDefenceToggleOffItNeitherHealsNorPays) {
    ShipController* healer = Target("Faction1", {});
    ShipController* other = Friend("Faction1", {30, 0, 0});
    healer->isDefenceOn = false;
    RepairBeam* beam = Healer(healer);
    // More than twice the 1.95 seconds in which a beam with the toggle on heals and pays, so
    // unchanged values mean a held beam and not a late one.
    RunGameSeconds(4.5);
    EXPECT_FALSE(beam->isLaserEnabled);
    EXPECT_EQ(other->shipStats->hullShip, 50);
    EXPECT_FLOAT_EQ(healer->shipStats->energyShip, 40.0f);
}

TEST_F(RepairBeamTest, AFriendBeyondRangeIsNotHealed) {
    ShipController* healer = Target("Faction1", {});
    ShipController* other = Friend("Faction1", {30, 0, 0});
    // Range and distance are both 30, so a friend exactly at the limit is already out of reach.
    // distanceFromAllyShip holds the squared distance, 30 x 30 = 900, and must not be compared
    // with a plain range.
    RepairBeam* beam = Healer(healer, false, 5, 30);
    RunGameSeconds(1.5);
    EXPECT_FLOAT_EQ(beam->distanceFromAllyShip, 900.0f);
    EXPECT_EQ(other->shipStats->hullShip, 50);
}

struct RepairStrengthCase {
    bool shield;
    int repair, range, energy;
    float expected;
};

class RepairStrength : public ::testing::TestWithParam<RepairStrengthCase> {};

TEST_P(RepairStrength, WeighsHullRepairAboveShieldRepair) {
    const RepairStrengthCase& c = GetParam();
    EXPECT_FLOAT_EQ(RepairBeam::StrengthValue(c.shield, c.repair, c.range, c.energy, 2.0f, 3.0f), c.expected);
}

// The first two rows differ only in the kind of repair: 1580 for hull against 987.5 for shield, a
// ratio of 1.6.
INSTANTIATE_TEST_SUITE_P(Formulas, RepairStrength,
                         ::testing::Values(RepairStrengthCase{false, 5, 40, 3, 1580.0f},
                                           RepairStrengthCase{true, 5, 40, 3, 987.5f},
                                           RepairStrengthCase{false, 10, 30, 8, 1180.0f}));

TEST_F(RepairBeamTest, LinksItsTurretAndCountsOnPlayerCarriers) {
    ShipController* healer = PlayerCarrier();
    // Read before the module is mounted, so the difference at the end leaves out the carrier's own
    // value and must equal the beam's strength with both last factors at 1.
    const float before = healer->totalValue;
    RepairBeam* beam = Healer(healer);
    GameObject* turret = beam->gameObject().parentObject();
    EXPECT_EQ(turret->GetComponent<AttackTurret>()->repairBeam.get(), beam);
    EXPECT_EQ(BeamSpawner::playerBeamCount, 1);
    EXPECT_FLOAT_EQ(turret->GetComponent<engine::AudioSource>()->pitch, 1.5f);
    EXPECT_FLOAT_EQ(healer->totalValue - before, RepairBeam::StrengthValue(false, 5, 60, 3, 1.0f, 1.0f));
}

}  // namespace
