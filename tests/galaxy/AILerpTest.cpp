// The fleet marker's flight: real-time motion, hops counted and paid, the stop rules in order, the
// arrival direction, and the two fail-safes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/state/Saves.h"
#include "tests/galaxy/MapFixture.h"

using engine::Vector3;
using fleet::AILerp;
using fleet::AllMissionInfos;
using fleet::MapNodes;
using fleet::Saves;
using fleet::ShipSpawner;
using fleet::TargetMover;
using fleet::testing::MapTest;

namespace {

// High enough to pay for each route here, the dearest of which costs 60.
constexpr float kStartingMoney = 5000.0f;

// Builds small maps and flies the marker over them. The expected prices come to 6 per unit of
// distance: 30 for a hop of 5 units, 60 for the two hops of AddLine and 15 for a hop of 2.5.
class FlightTest : public MapTest {
protected:
    // The current node, then two hops of 5 units east: a faction-1 target beyond a middle node.
    void AddLine(const std::string& middleOwner = "Faction1", const std::string& targetOwner = "Faction1") {
        current = AddNode(kCurrent, {0, 0}, "Faction1");
        middle = AddNode("Level 2", {5, 0}, middleOwner);
        target = AddNode("Level 3", {10, 0}, targetOwner);
        OpenAndPrice();
    }

    // Call this after the nodes are added: it opens the map on them with the money already in the
    // save, then runs time and a frame before a test may press a node.
    void OpenAndPrice() {
        FleetOf(1);
        Saves::allSaves.floats["Money"] = kStartingMoney;
        Open();
        RunRealSeconds(0.2);
        page->SetActive(true);
        Frames(1);
    }

    // Pressing chooses the route and confirming starts the flight, with a short run between the
    // two. Times in the tests count from the confirmation, since this returns right after it.
    void Depart(MapNodes& to) {
        Press(to);
        RunRealSeconds(0.1);
        mover->ConfirmMove();
    }

    float Money() const { return Saves::allSaves.floats.at("Money"); }
    // The tests have no scenes by these names, so a load request is recognised by the loader's
    // complaint in the log.
    bool Requested(const std::string& scene) const {
        return log.Contains("LevelLoader: no scene named \"" + scene + "\"");
    }

    MapNodes* current = nullptr;
    MapNodes* middle = nullptr;
    MapNodes* target = nullptr;
};

TEST_F(FlightTest, TheMarkerFliesOnRealTimeWhileTheGameRunsAtAFifth) {
    AddLine();
    Depart(*target);
    RunRealSeconds(0.15);
    ASSERT_TRUE(marker->isClicked);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), AILerp::kFlightTimeScale);
    // The start is sampled after the flight is under way, so the distance below leaves out any
    // delay at departure.
    const float startX = marker->transform().localPosition().x;
    RunRealSeconds(0.5);
    // 1.5 units in half a real second is a speed of 3 units a second. Motion scaled with the
    // slowed game would fall far short of it.
    EXPECT_NEAR(marker->transform().localPosition().x - startX, 1.5f, 0.06f);
    EXPECT_NEAR(marker->transform().localPosition().y, 0.0f, 1e-4f);
}

TEST_F(FlightTest, EveryNodeEnteredCountsAJumpAndAddsItsHopAndTheTargetEndsTheFlight) {
    AddLine();
    Depart(*target);
    // At 3 units a second the 10 units take about 3.3 seconds, so the marker is still flying after
    // 3 and has stopped after 4.
    RunRealSeconds(3.0);
    EXPECT_FALSE(marker->hasStopped()) << "still between the nodes";
    RunRealSeconds(1.0);
    ASSERT_TRUE(marker->hasStopped());
    EXPECT_EQ(AllMissionInfos::totalLastJumps, 2);
    EXPECT_FLOAT_EQ(Money(), kStartingMoney - 60.0f);
    EXPECT_FLOAT_EQ(marker->speed, 0.0f);
    EXPECT_FALSE(ambushed->activeSelf());
    EXPECT_FALSE(escortStop->activeSelf());
    // The fleet arrives from the node it flew from.
    EXPECT_NEAR(TargetMover::targetDirExit.x, -1.0f, 1e-5f);
    EXPECT_NEAR(TargetMover::targetDirExit.y, 0.0f, 1e-5f);
    EXPECT_FALSE(Requested("Level 3")) << "the load waits a second";
    // The stop came at about 3.3 seconds and the load follows a second later, at about 4.3: not
    // yet at the check above, but well before 5.1.
    RunRealSeconds(1.1);
    EXPECT_TRUE(Requested("Level 3"));
}

// One flight along the line of AddLine. The reputation is the one with the pirates, whoever owns
// the nodes, and stopsIn names the scene that must be requested.
struct StopCase {
    const char* name;
    const char* middleOwner;
    const char* targetOwner;
    int pirateReputation;
    float playerStrength;
    bool escort;
    float draw;  // the forced uniform draw at the hostile node; negative where the way has none
    const char* stopsIn;
    bool ambushNotice, escortNotice;
};

TEST_F(FlightTest, TheStopRulesApplyInOrder) {
    // A draw above the chance to slip through is an ambush, and one equal to it is not. At
    // strength 9999 the chance is 0.3, so 0.31 stops the fleet in Level 2 and 0.3 lets it pass; at
    // 30001 the chance is 0.7 and 0.69 passes.
    const StopCase cases[] = {
        {"a friendly way to the target", "Faction1", "Faction1", 0, 5000, false, -1.0f, "Level 3", false, false},
        {"pirates at 26 are no danger", "Pirate", "Faction1", 26, 5000, false, -1.0f, "Level 3", false, false},
        {"pirates at 25 ambush a weak fleet above its chance", "Pirate", "Faction1", 25, 9999, false, 0.31f,
         "Level 2", true, false},
        {"a draw at the chance slips through", "Pirate", "Faction1", 25, 9999, false, 0.3f, "Level 3", false, false},
        {"a strong fleet slips through more often", "Pirate", "Faction1", 25, 30001, false, 0.69f, "Level 3", false,
         false},
        {"an escort stops at the first node even among friends", "Faction1", "Faction1", 100, 5000, true, -1.0f,
         "Level 2", false, true},
        {"a hostile target is reached without an ambush", "Faction1", "Pirate", 0, 5000, false, -1.0f, "Level 3",
         false, false},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh fixture, because nodes, money, log lines and the escort flag
        // would carry over. The escort flag is set just for the row that needs it, so nothing
        // below clears it.
        TearDown();
        SetUp();
        Saves::allSaves.ints["ReputationPirate"] = c.pirateReputation;
        ShipSpawner::playerStrenght = c.playerStrength;
        if (c.escort) Saves::allSaves.bools["EscortMissionIsOn"] = true;
        AddLine(c.middleOwner, c.targetOwner);
        Depart(*target);
        // Forced after the departure, so that nothing drawn while the map opens or the node is
        // pressed can use up the value meant for the hostile node.
        if (c.draw >= 0.0f) engine::Random::ForceNext({c.draw});
        // Long enough for both hops, about 3.3 seconds, and the second's wait before the load.
        RunRealSeconds(6.0);
        EXPECT_TRUE(Requested(c.stopsIn));
        const int hops = std::string(c.stopsIn) == "Level 2" ? 1 : 2;
        EXPECT_EQ(AllMissionInfos::totalLastJumps, hops);
        EXPECT_FLOAT_EQ(Money(), kStartingMoney - 30.0f * static_cast<float>(hops));
        EXPECT_EQ(ambushed->activeSelf(), c.ambushNotice);
        EXPECT_EQ(escortStop->activeSelf(), c.escortNotice);
        // After one hop the fleet stands at (5, 0) and came from (0, 0), so the exit direction is
        // again (-1, 0).
        if (hops == 1) {
            EXPECT_NEAR(TargetMover::targetDirExit.x, -1.0f, 1e-5f) << "back toward the start";
        }
    }
}

struct BandCase {
    float strength;
    float chance;
};

TEST(AmbushBands, TheChanceToSlipThroughGrowsWithTheFleetsStrength) {
    // The rows stand on both sides of each step, and the upper end belongs to the lower band:
    // 10000 still gives 0.3, 10001 gives 0.5.
    const BandCase cases[] = {{0, 0.3f},     {9999, 0.3f},  {10000, 0.3f}, {10001, 0.5f},
                              {20000, 0.5f}, {20001, 0.6f}, {30000, 0.6f}, {30001, 0.7f}};
    for (const BandCase& c : cases) EXPECT_FLOAT_EQ(AILerp::SlipThroughChance(c.strength), c.chance) << c.strength;
}

struct HostileCase {
    const char* owner;
    int reputation;
    bool hostile;
};

TEST_F(MapTest, ASectorIsHostileBelowItsOwnersThreshold) {
    // The last friendly value is 26 for pirates and -24 for either faction; one point lower is
    // hostile. A node without an owner stays friendly even at -100.
    const HostileCase cases[] = {{"Pirate", 26, false},   {"Pirate", 25, true},    {"Faction1", -24, false},
                                 {"Faction1", -25, true}, {"Faction2", -24, false}, {"Faction2", -25, true},
                                 {"", -100, false}};
    MapNodes* node = AddNode("Level 2", {0, 0});
    for (const HostileCase& c : cases) {
        // The node is shared by all rows, so all three flags are rewritten each time. The three
        // reputations get the same value, which leaves the owner alone to decide which threshold
        // applies.
        node->isFaction1Area = std::string(c.owner) == "Faction1";
        node->isFaction2Area = std::string(c.owner) == "Faction2";
        node->isPirateArea = std::string(c.owner) == "Pirate";
        for (const char* key : {"ReputationFaction1", "ReputationFaction2", "ReputationPirate"})
            Saves::allSaves.ints[key] = c.reputation;
        EXPECT_EQ(AILerp::IsHostileSector(*node), c.hostile) << c.owner << " " << c.reputation;
    }
}

TEST_F(FlightTest, AMarkerThatNeverMovesIsEndedByTheFailSafeWithTheWholeRoutePaid) {
    AddLine();
    marker->canMove = false;
    Depart(*target);
    // The fail-safe fires about 5 seconds after the departure: not yet at 4.8, but by 5.2.
    RunRealSeconds(4.8);
    EXPECT_FALSE(log.Contains("Fail Safe"));
    RunRealSeconds(0.4);
    EXPECT_TRUE(log.Contains("Fail Safe"));
    EXPECT_FLOAT_EQ(Money(), kStartingMoney - 60.0f);
    EXPECT_EQ(AllMissionInfos::totalLastJumps, 0) << "no hop is counted";
    EXPECT_NEAR(TargetMover::targetDirExit.x, -1.0f, 1e-5f);
    RunRealSeconds(1.1);
    EXPECT_TRUE(Requested("Level 3"));
    // Checked again after the load, which must not charge the route a second time.
    EXPECT_FLOAT_EQ(Money(), kStartingMoney - 60.0f);
}

// The flight stops within the fail-safe's first second and the load does not come: the marker
// stands still at both samples, yet the route is paid once.
TEST_F(FlightTest, AFlightThatAlreadyStoppedIsNotPaidAgainByTheFailSafe) {
    current = AddNode(kCurrent, {0, 0}, "Faction1");
    target = AddNode("Level 2", {2.5f, 0}, "Faction1");
    OpenAndPrice();
    Depart(*target);
    // Runs well past the 5 seconds at which the fail-safe ended the motionless flight above, so a
    // missing log line shows that it held back. The 2.5 units themselves take about 0.8 seconds.
    RunRealSeconds(8.0);
    EXPECT_TRUE(Requested("Level 2"));
    EXPECT_FALSE(log.Contains("Fail Safe"));
    EXPECT_FLOAT_EQ(Money(), kStartingMoney - 15.0f);
}

TEST_F(FlightTest, TheEmergencyArrivalPaysTheWholeRouteAndLoadsTheTargetAtOnce) {
    AddLine();
    Press(*target);
    RunRealSeconds(0.1);
    // Called without confirming the move, so the route chosen by the press is enough. No time runs
    // before the checks, so the payment and the load request must come from the call itself.
    marker->FailSafe2();
    EXPECT_TRUE(log.Contains("Fail Safe 2"));
    EXPECT_TRUE(Requested("Level 3"));
    EXPECT_FLOAT_EQ(Money(), kStartingMoney - 60.0f);
    EXPECT_NEAR(TargetMover::targetDirExit.x, -1.0f, 1e-5f);
}

TEST_F(FlightTest, TheMarkerTurnsTowardWhereItFlies) {
    current = AddNode(kCurrent, {0, 0}, "Faction1");
    target = AddNode("Level 2", {0, 5}, "Faction1");
    OpenAndPrice();
    Depart(*target);
    // The flight of 5 units takes about 1.7 seconds, so the marker is still on its way when its
    // angle is read. Straight up is 90 degrees, counted from the east.
    RunRealSeconds(0.8);
    EXPECT_NEAR(marker->transform().rotation().zAngle(), 90.0f, 1.0f);
}

}  // namespace
