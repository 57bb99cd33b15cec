// Ships search their side's target list on fixed cadences of game time, choose the nearest enemy
// beyond the floor distance, and wander, hover or return when there is none to chase.
#include <optional>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/Saves.h"
#include "tests/combat/CombatFixture.h"

namespace fleet::testing {
namespace {

using engine::Vector3;

class TargetChoiceTest : public CombatTest {
protected:
    // The position is set before the object is switched on, so that whatever runs on enabling
    // already sees the ship in its place. The start has not run yet on return; tests that depend
    // on it step a frame first.
    ShipController* MakeAt(Kind kind, const std::string& tag, Vector3 at, const std::string& name) {
        ShipDesign design;
        design.name = name;
        design.kind = kind;
        design.tag = tag;
        // Zero speed keeps the distances a test sets up from changing while game time runs.
        design.speed = 0.0f;
        engine::GameObject* object = MakeShipObject(design);
        object->transform().SetPosition(at);
        object->SetActive(true);
        return object->GetComponent<ShipController>();
    }

    // Enters the ship by hand in the lists that Faction1 searches, so the searcher in these tests
    // has to be of Faction1. A fighter goes into the full list alone, which is what lets a warship
    // pass fighters by. The order of calls is the order in the list, and the tie test depends on
    // it.
    ShipController* Enemy(Vector3 at, Kind kind = Kind::Station, const std::string& name = "Enemy") {
        ShipController* enemy = MakeAt(kind, "Pirate", at, name);
        lists->faction1AllTargetsSC.emplace_back(enemy);
        if (!enemy->IsFighter()) lists->faction1AllTargetsSCExcludingFighters.emplace_back(enemy);
        return enemy;
    }

    // Game time at which `found` first holds, stepping frames of 0.01 s of real time.
    template <class F>
    std::optional<double> WhenFirst(F found, double withinSeconds) {
        // The limit is in game time while the step is in real time: at time scale 8 a frame covers
        // 0.08 s of game time. The condition is read after each frame, so the answer can be up to
        // one such step late.
        const double until = engine::Time::time() + withinSeconds;
        while (engine::Time::time() < until) {
            engine::World::Get().Frame(0.01);
            if (found()) return engine::Time::time();
        }
        // An empty result means the limit ran out, which callers catch with ASSERT_TRUE before
        // they read the value.
        return std::nullopt;
    }
};

struct CadenceCase {
    Kind kind;
    ShipMode startMode;
    float timeScale;
    // Game seconds from enabling to the first search, the same at any time scale.
    double firstSearch;
};

class FirstSearch : public TargetChoiceTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(FirstSearch, ComesAtItsGameTimeAfterEnablingAtAnySpeed) {
    const CadenceCase c = GetParam();
    // 40 units are 1600 squared, well beyond the floor of 300, so the very first search must
    // accept this enemy and its moment can be read from closestEnemy.
    Enemy({0.0f, 40.0f, 0.0f});
    engine::Time::SetTimeScale(c.timeScale);
    const double start = engine::Time::time();
    ShipController* ship = MakeAt(c.kind, "Faction1", {}, "Searcher");
    // Set after enabling but before the first frame, so the wait before the first search is that
    // of this mode.
    ship->mode = c.startMode;
    const auto found = WhenFirst([&] { return static_cast<bool>(ship->closestEnemy); }, 10.0);
    ASSERT_TRUE(found);
    // The tolerance grows with the frame's share of game time: 0.031 s at scale 1 and 0.171 s at
    // scale 8, about two frames of 0.08 s.
    EXPECT_NEAR(*found - start, c.firstSearch, 0.02 * c.timeScale + 0.011);
}

// The expected times fit 0.7 s plus one wait of the mode: 1 s when attacking gives 1.7, 2 s when
// idle gives 2.7, and 4 s for an idle fighter gives 4.7. The rows at scale 8 repeat the same
// times, since the cadence runs on game time.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FirstSearch,
    ::testing::Values(CadenceCase{Kind::EnemyCarrier, ShipMode::Attack, 1.0f, 1.7},
                      CadenceCase{Kind::EnemyCarrier, ShipMode::Idle, 1.0f, 2.7},
                      CadenceCase{Kind::Station, ShipMode::Attack, 1.0f, 1.7},
                      CadenceCase{Kind::Station, ShipMode::Idle, 1.0f, 2.7},
                      CadenceCase{Kind::EnemyFighter, ShipMode::Attack, 1.0f, 1.7},
                      CadenceCase{Kind::EnemyFighter, ShipMode::Idle, 1.0f, 4.7},
                      CadenceCase{Kind::EnemyCarrier, ShipMode::Attack, 8.0f, 1.7},
                      CadenceCase{Kind::EnemyCarrier, ShipMode::Idle, 8.0f, 2.7},
                      CadenceCase{Kind::EnemyFighter, ShipMode::Idle, 8.0f, 4.7}));

struct RepeatCase {
    Kind kind;
    double idleEvery;
};

class IdleSearch : public TargetChoiceTest, public ::testing::WithParamInterface<RepeatCase> {};

// An idle ship notices a newcomer only at its next idle search: every 2 s, a fighter every 4 s.
TEST_P(IdleSearch, RepeatsAtTheIdleCadence) {
    ShipController* ship = MakeAt(GetParam().kind, "Faction1", {}, "Searcher");
    ship->mode = ShipMode::Idle;
    // Lets the first idle search pass with an empty list, so that the enemy added below can be
    // noticed by a later one alone.
    RunGameSeconds(5.0);
    ASSERT_EQ(ship->mode, ShipMode::Idle);
    Enemy({0.0f, 40.0f, 0.0f});
    const double start = engine::Time::time();
    const auto found = WhenFirst([&] { return ship->mode == ShipMode::Attack; }, 10.0);
    ASSERT_TRUE(found);
    // Searches fall on 2.7 + 2k (ships) or 4.7 + 4k (fighters) seconds after enabling.
    const double first = GetParam().kind == Kind::EnemyFighter ? 4.7 : 2.7;
    // Steps to the first search after the enemy appears. With start near 5.0, a ship goes 2.7,
    // 4.7, 6.7 and a fighter 4.7, 8.7. These are compared with absolute game time, so the ship
    // must have been enabled at time 0.
    double expected = first;
    while (expected < start) expected += GetParam().idleEvery;
    EXPECT_NEAR(*found, expected, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IdleSearch,
                         ::testing::Values(RepeatCase{Kind::EnemyCarrier, 2.0}, RepeatCase{Kind::Station, 2.0},
                                           RepeatCase{Kind::EnemyFighter, 4.0}));

TEST_F(TargetChoiceTest, AnAttackingWarshipSearchesEverySecondAndFollowsAtItsOffset) {
    ShipController* enemy = Enemy({0.0f, 40.0f, 0.0f});
    ShipController* ship = MakeAt(Kind::EnemyCarrier, "Faction1", {}, "Searcher");
    // Ends just after the first attacking search at 1.7 s and well before the next at 2.7 s.
    RunGameSeconds(1.75);
    ASSERT_EQ(ship->closestEnemy.get(), &enemy->gameObject());
    EXPECT_NEAR(ship->distanceFromEnemy, 40.0f, 1e-3f);
    // The ship steers for a point beside the enemy, not for the enemy itself; the two offset draws
    // made on enabling keep that point within 150 units on each axis.
    const Vector3 offset = ship->target - enemy->transform().position();
    EXPECT_LE(std::abs(offset.x), 150.0f);
    EXPECT_LE(std::abs(offset.y), 150.0f);
    // The loss is noticed at the next search, 1 s after the first: 1.7 + 1 = 2.7 s.
    enemy->gameObject().SetActive(false);
    const auto lost = WhenFirst([&] { return ship->mode == ShipMode::Idle; }, 3.0);
    ASSERT_TRUE(lost);
    EXPECT_NEAR(*lost, 2.7, 0.03);
}

// ---- floors, leashes and ties (searches called directly) ------------------------------------------

struct FloorCase {
    float distance;
    bool attacks;
};

class TargetFloor : public TargetChoiceTest, public ::testing::WithParamInterface<FloorCase> {};

// The floor is compared as a squared distance: 17 units give 289 and are ignored, 18 give 324 and
// are attacked. At distance 0 the enemy shares the ship's position and is ignored too.
TEST_P(TargetFloor, EnemiesWithinSquaredThreeHundredAreIgnored) {
    Enemy({GetParam().distance, 0.0f, 0.0f});
    ShipController* ship = MakeAt(Kind::EnemyCarrier, "Faction1", {}, "Searcher");
    ship->FindClosestEnemyToTargetAndFollow();
    EXPECT_EQ(ship->mode, GetParam().attacks ? ShipMode::Attack : ShipMode::Idle);
    EXPECT_EQ(static_cast<bool>(ship->closestEnemy), GetParam().attacks);
}

INSTANTIATE_TEST_SUITE_P(Distances, TargetFloor,
                         ::testing::Values(FloorCase{17.0f, false}, FloorCase{18.0f, true}, FloorCase{0.0f, false}));

// Both enemies are 50 units away, so a later one must be strictly nearer to replace the one
// already picked.
TEST_F(TargetChoiceTest, OfTwoEnemiesAtTheSameDistanceTheFirstListedWins) {
    ShipController* first = Enemy({0.0f, 50.0f, 0.0f}, Kind::Station, "First");
    Enemy({0.0f, -50.0f, 0.0f}, Kind::Station, "Second");
    ShipController* ship = MakeAt(Kind::EnemyCarrier, "Faction1", {}, "Searcher");
    ship->FindClosestEnemyToTargetAndFollow();
    EXPECT_EQ(ship->closestEnemy.get(), &first->gameObject());
}

// Squared, the two distances are 19881 and 20164, so the limit lies between them.
struct LeashCase {
    float distance;
    bool attacks;
};

class FighterLeash : public TargetChoiceTest, public ::testing::WithParamInterface<LeashCase> {};

// The fighter stands at the origin, so the case's distance is the one from fighter to enemy. The
// carrier is 500 units off in another direction, which makes a return to it easy to tell from
// hovering on the spot.
TEST_P(FighterLeash, AFighterBeyondItsLeashReturnsNearItsMotherShip) {
    const Vector3 carrierAt{0.0f, -500.0f, 0.0f};
    MakeAt(Kind::EnemyCarrier, "Faction1", carrierAt, "Carrier");
    Enemy({GetParam().distance, 0.0f, 0.0f});
    ShipController* fighter = MakeAt(Kind::EnemyFighter, "Faction1", {}, "Fighter");
    fighter->FindClosestEnemyToTargetAndFollow();
    EXPECT_EQ(fighter->mode, GetParam().attacks ? ShipMode::Attack : ShipMode::Idle);
    if (!GetParam().attacks) {
        const Vector3 off = fighter->target - carrierAt;
        EXPECT_LT(std::abs(off.x), 35.0f);
        EXPECT_LT(std::abs(off.y), 35.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, FighterLeash,
                         ::testing::Values(LeashCase{141.0f, true}, LeashCase{142.0f, false}));

// At 500 units the enemy is far beyond the leash of the cases above, but with no carrier to return
// to the leash does not apply.
TEST_F(TargetChoiceTest, AFighterWithNoCarrierLeftFightsHoweverFar) {
    Enemy({500.0f, 0.0f, 0.0f});
    ShipController* fighter = MakeAt(Kind::EnemyFighter, "Faction1", {}, "Fighter");
    fighter->FindClosestEnemyToTargetAndFollow();
    EXPECT_EQ(fighter->mode, ShipMode::Attack);
}

struct PirateLeashCase {
    float fromWaypoint;
    bool attacks;
};

class PirateHuntLeash : public TargetChoiceTest, public ::testing::WithParamInterface<PirateLeashCase> {};

// Pirate and prey shift together and stay 50 units apart, so a change in the outcome can come only
// from the distance to the waypoint. The prey's is 14884 squared in the attacking case and 15129
// in the other.
TEST_P(PirateHuntLeash, AHuntedPirateHoversAtItsWaypointInsteadOfChasingFar) {
    auto* missions = engine::GameObject::Create("Missions")->AddComponent<CheckForMissions>();
    missions->isPirateHuntMission = true;
    ShipController* enemy = MakeAt(Kind::Station, "Faction1", {GetParam().fromWaypoint, 0.0f, 0.0f}, "Prey");
    // The pirate searches its own side's list, so the Enemy helper, which fills the Faction1
    // lists, is of no use here.
    lists->pirateAllTargetsSC.emplace_back(enemy);
    ShipController* pirate = MakeAt(Kind::EnemyCarrier, "Pirate", {GetParam().fromWaypoint, 50.0f, 0.0f}, "Pirate");
    // The waypoint is the origin, which lets the checks below read the target's coordinates as
    // offsets from it.
    pirate->pirateHuntMissionWaypoint = {};
    pirate->FindClosestEnemyToTargetAndFollow();
    EXPECT_EQ(pirate->mode, GetParam().attacks ? ShipMode::Attack : ShipMode::Idle);
    if (!GetParam().attacks) {
        EXPECT_LT(std::abs(pirate->target.x), 70.0f);
        EXPECT_LT(std::abs(pirate->target.y), 70.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, PirateHuntLeash,
                         ::testing::Values(PirateLeashCase{122.0f, true}, PirateLeashCase{123.0f, false}));

// The range of the new point depends on whether the target list has an entry, even one too near to
// attack: without one it runs from -100 to 99, with one from -50 to 49.
struct WanderCase {
    bool enemyInList;
    float low;
    float high;
};

class Wandering : public TargetChoiceTest, public ::testing::WithParamInterface<WanderCase> {};

// Forced draws 0 and 1 give the two ends of the wander range.
TEST_P(Wandering, AnIdleWarshipAtItsTargetPicksANewPointNearby) {
    // At 5 units, 25 squared, this enemy lies inside the floor: the list is not empty, yet the
    // ship stays idle.
    if (GetParam().enemyInList) Enemy({5.0f, 0.0f, 0.0f});
    ShipController* ship = MakeAt(Kind::EnemyCarrier, "Faction1", {}, "Searcher");
    // 9 units from the ship counts as arrived, since a target is kept only when it is farther than
    // 10.
    ship->target = {9.0f, 0.0f, 0.0f};
    // Queued after the ship is enabled, because enabling takes two draws for the offset and would
    // use these up. The first value goes to x and the second to y.
    engine::Random::ForceNext({0.0f, 1.0f});
    ship->FindClosestEnemyToTargetAndFollow();
    EXPECT_EQ(ship->mode, ShipMode::Idle);
    EXPECT_FLOAT_EQ(ship->target.x, GetParam().low);
    EXPECT_FLOAT_EQ(ship->target.y, GetParam().high);
    // A target farther than 10 units stays.
    ship->target = {11.0f, 0.0f, 0.0f};
    ship->FindClosestEnemyToTargetAndFollow();
    EXPECT_FLOAT_EQ(ship->target.x, 11.0f);
}

INSTANTIATE_TEST_SUITE_P(Lists, Wandering,
                         ::testing::Values(WanderCase{false, -100.0f, 99.0f}, WanderCase{true, -50.0f, 49.0f}));

// ---- preference for targets that are not fighters ------------------------------------------------

struct PreferenceCase {
    const char* storyKey;
    float playerStrength;
    float draw;
    // True when the draw lies below the chance for this story state and player strength.
    bool prefersWarships;
};

class Preference : public TargetChoiceTest, public ::testing::WithParamInterface<PreferenceCase> {};

TEST_P(Preference, TheDrawAtStartDecidesWhetherAWarshipPassesFightersBy) {
    const PreferenceCase c = GetParam();
    if (*c.storyKey) Saves::allSaves.strings[c.storyKey] = "1";
    // The chance is settled at the ship's start, so the strength has to be in place before the
    // frame below.
    ShipSpawner::playerStrenght = c.playerStrength;
    // The fighter is nearer, 30 units against 80, so a warship without the preference takes it and
    // the choice shows how the draw came out.
    Enemy({0.0f, 30.0f, 0.0f}, Kind::EnemyFighter, "Near Fighter");
    ShipController* warship = Enemy({0.0f, 80.0f, 0.0f}, Kind::Station, "Far Warship");
    // The warship's two offset draws come at enabling, the preference draw at its start.
    ShipController* ship = MakeAt(Kind::EnemyCarrier, "Faction1", {}, "Searcher");
    // With "VXDefeated" the preference is certain and nothing is drawn.
    if (std::string(c.storyKey) != "VXDefeated") engine::Random::ForceNext({c.draw});
    Frames(1);
    ship->FindClosestEnemyToTargetAndFollow();
    EXPECT_EQ(ship->closestEnemy.get() == &warship->gameObject(), c.prefersWarships);
}

// The pairs of draws enclose each chance: 0.5 below a strength of 15000, 0.6 from 15000, 0.7 from
// 30000 to 44999 and 0.8 from 45000. "VXCinematicOver" gives 0.9 even at strength 0, and
// "VXDefeated" leaves nothing to chance.
INSTANTIATE_TEST_SUITE_P(
    Draws, Preference,
    ::testing::Values(PreferenceCase{"", 14999.0f, 0.49f, true}, PreferenceCase{"", 14999.0f, 0.51f, false},
                      PreferenceCase{"", 15000.0f, 0.59f, true}, PreferenceCase{"", 15000.0f, 0.61f, false},
                      PreferenceCase{"", 30000.0f, 0.69f, true}, PreferenceCase{"", 44999.0f, 0.71f, false},
                      PreferenceCase{"", 45000.0f, 0.79f, true}, PreferenceCase{"", 45000.0f, 0.81f, false},
                      PreferenceCase{"VXCinematicOver", 0.0f, 0.89f, true},
                      PreferenceCase{"VXCinematicOver", 0.0f, 0.91f, false},
                      PreferenceCase{"VXDefeated", 0.0f, 1.0f, true}));

// The list without fighters is empty here, so the preference finds nothing in it and the search
// has to fall back on the fighter.
TEST_F(TargetChoiceTest, WithOnlyFightersInRangeAPreferringWarshipStillAttacksOne) {
    Saves::allSaves.strings["VXDefeated"] = "1";
    ShipController* fighter = Enemy({0.0f, 30.0f, 0.0f}, Kind::EnemyFighter, "Fighter");
    ShipController* ship = MakeAt(Kind::EnemyCarrier, "Faction1", {}, "Searcher");
    Frames(1);
    ship->FindClosestEnemyToTargetAndFollow();
    EXPECT_EQ(ship->closestEnemy.get(), &fighter->gameObject());
}

TEST_F(TargetChoiceTest, WithoutFactionListsTheSearchLogsAndFindsNothing) {
    ShipController* ship = MakeAt(Kind::EnemyCarrier, "Faction1", {}, "Searcher");
    // Cleared after the ship is made, so that the search, and not the ship's creation, meets the
    // missing lists.
    EnemyAllyList::instance.reset();
    ship->FindClosestEnemyToTargetAndFollow();
    EXPECT_TRUE(log.ContainsError("Shipcontroller: allTargets is null Searcher"));
    EXPECT_EQ(ship->mode, ShipMode::Idle);
}

TEST_F(TargetChoiceTest, APlayerCarrierMeasuresItsPickedEnemyOnlyWhileItAttacksThatSide) {
    ShipController* pirate = MakeAt(Kind::Station, "Pirate", {0.0f, 30.0f, 0.0f}, "Picked");
    ShipDesign design;
    design.kind = Kind::PlayerCarrier;
    design.tag = "Player";
    ShipController* carrier = MakeShip(design);
    carrier->preferredEnemy = &pirate->gameObject();
    carrier->GetPreferredNClosest();
    // Infinity marks a picked enemy that may not be attacked: the pirate side is not yet in
    // playerEnemiesTmp. Once it is, the 30 units give 900 squared.
    EXPECT_EQ(carrier->distanceFromPreferredSqr, ShipController::kInfinity);
    lists->playerEnemiesTmp.push_back("Pirate");
    carrier->GetPreferredNClosest();
    EXPECT_FLOAT_EQ(carrier->distanceFromPreferredSqr, 900.0f);
    // A picked enemy that has gone inactive is dropped at the next measurement, not merely put at
    // infinity.
    pirate->gameObject().SetActive(false);
    carrier->GetPreferredNClosest();
    EXPECT_FALSE(carrier->preferredEnemy);
}

}  // namespace
}  // namespace fleet::testing
