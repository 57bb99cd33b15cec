// The last ship's jump: which carriers follow the fleet, and who owns the sector left behind.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/sector/HyperJumpExtras.h"
#include "tests/sector/SpawnerFixture.h"

namespace fleet::testing {
namespace {

// One roll and the owner it should give: r is the rolled value, f1 and f2 are the shares of the
// two factions, and the flags say which sides are in the sector. An empty owner means the roll
// chose nobody.
struct RollCase {
    float r, f1, f2;
    bool present1, present2, presentPirates;
    std::string owner;
};

class OwnerRoll : public ::testing::TestWithParam<RollCase> {};

TEST_P(OwnerRoll, ASideWinsOnlyInsideItsShareAndWhenPresent) {
    const RollCase& c = GetParam();
    EXPECT_EQ(HyperJumpExtras::OwnerFromRoll(c.r, c.f1, c.f2, c.present1, c.present2, c.presentPirates), c.owner)
        << "r = " << c.r;
}

// With shares of 500 and 500, the first side takes r below 500, the second takes r strictly
// between 500 and 1000, and pirates take what lies above 1000. Both boundaries choose nobody. A
// roll of 100 falls in the first side's share, but with that side absent it is not passed on to
// another. With zero shares, r = 0 is not below 0, so it also chooses nobody.
INSTANTIATE_TEST_SUITE_P(Table, OwnerRoll,
                         ::testing::Values(RollCase{0, 500, 500, true, true, true, "Faction1"},
                                           RollCase{499, 500, 500, true, true, true, "Faction1"},
                                           RollCase{500, 500, 500, true, true, true, ""},
                                           RollCase{501, 500, 500, true, true, true, "Faction2"},
                                           RollCase{999, 500, 500, true, true, true, "Faction2"},
                                           RollCase{1000, 500, 500, true, true, true, ""},
                                           RollCase{1200, 500, 500, true, true, true, "Pirate"},
                                           RollCase{100, 500, 500, false, true, true, ""},
                                           RollCase{0, 0, 0, true, true, true, ""}));

class LastJump : public SpawnerTest {
protected:
    void SetUp() override {
        SpawnerTest::SetUp();
        MakeSpawner();
        player = FleetShip(1, {0.0f, 0.0f, 0.0f});
        Frames(2);
    }

    // The hull is written after the frame has run, so nothing the ship does in its first frame can
    // replace the value that the follower checks compare.
    ShipController* Carrier(const std::string& name, const std::string& side, int hull, bool cantKilled = false) {
        ShipDesign design;
        design.name = name;
        design.tag = side;
        design.cantKilled = cantKilled;
        ShipController* ship = MakeShip(design);
        ship->disableRotationNMovement = true;
        Frames(1);
        ship->shipStats->hullShip = hull;
        return ship;
    }

    ShipController* player = nullptr;
};

// The draws are listed in the order the jump takes them: first how many ships follow, then the
// pirates' will. The hated pirates' row lists just the count.
struct FollowCase {
    const char* name;
    std::string area;
    std::string side;
    std::int32_t reputation;
    bool otherSidePresent;
    bool firstCantBeKilled;
    std::vector<float> draws;
    std::vector<std::string> followers;
};

// LastJump is a plain fixture, so the parameter interface is mixed in here instead of deriving
// from TestWithParam a second time.
class Followers : public LastJump, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(Followers, ComeFromTheOnlySideOfTheSectorThatHatesThePlayer) {
    const FollowCase& c = GetParam();
    node->isFaction1Area = c.area == "Faction1";
    node->isPirateArea = c.area == "Pirate";
    Carrier("A", c.side, 40, c.firstCantBeKilled);
    Carrier("B", c.side, 70);
    Saves::allSaves.ints[c.side == "Pirate" ? "ReputationPirate" : "ReputationFaction1"] = c.reputation;
    lists->isFaction2Present = c.otherSidePresent;
    // A leftover name from an earlier jump: the rows that expect no followers pass only if the
    // jump clears the list.
    ShipSpawner::enemiesFollowingPlayer = {"Stale(Clone)"};
    std::vector<float> draws = c.draws;
    draws.push_back(0.0f);  // the owner roll
    // Queues the values one by one, so their order here is the order in which the jump consumes
    // them.
    for (float d : draws) engine::Random::ForceNext({d});
    HyperJumpExtras::RelatedHyperJump(*player);
    EXPECT_EQ(ShipSpawner::enemiesFollowingPlayer, c.followers);
    EXPECT_EQ(ShipSpawner::enemyFollowingHulls.size(), c.followers.size());
    if (!c.followers.empty()) {
        EXPECT_EQ(ShipSpawner::factionFollowingPlayer, c.side);
        // Names and hulls are parallel lists. With A and B following, the last hull must be B's
        // 70; with A alone it must be 40.
        EXPECT_EQ(ShipSpawner::enemyFollowingHulls.back(), c.followers.back() == "A" ? 40 : 70);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Followers,
    ::testing::Values(FollowCase{"reputation_minus_25_stays", "Faction1", "Faction1", -25, false, false, {0.99f, 0.0f}, {}},
                      FollowCase{"reputation_minus_26_both_follow", "Faction1", "Faction1", -26, false, false, {0.99f, 0.0f},
                                 {"A", "B"}},
                      FollowCase{"a_draw_of_one", "Faction1", "Faction1", -26, false, false, {0.0f, 0.0f}, {"A"}},
                      FollowCase{"another_side_present", "Faction1", "Faction1", -26, true, false, {0.99f, 0.0f}, {}},
                      FollowCase{"story_ship_first_with_one", "Faction1", "Faction1", -26, false, true, {0.0f, 0.0f}, {}},
                      FollowCase{"hated_pirates_always_follow", "Pirate", "Pirate", -30, false, false, {0.99f}, {"A", "B"}},
                      FollowCase{"pirates_at_10_willing", "Pirate", "Pirate", 10, false, false, {0.99f, 0.6f}, {"A", "B"}},
                      FollowCase{"pirates_at_10_unwilling", "Pirate", "Pirate", 10, false, false, {0.99f, 0.5f}, {}},
                      FollowCase{"pirates_at_25_never", "Pirate", "Pirate", 25, false, false, {0.99f, 0.9f}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LastJump, AMissionInTheSectorLeavesTheFollowersAsTheyWere) {
    node->isFaction1Area = true;
    Carrier("A", "Faction1", 40);
    // Far below the -26 that is enough for a faction to follow, so the mission alone explains why
    // nothing is added. The earlier name must survive too, unlike in a jump without a mission.
    Saves::allSaves.ints["ReputationFaction1"] = -80;
    ShipSpawner::missionInThisScene = true;
    ShipSpawner::enemiesFollowingPlayer = {"Earlier(Clone)"};
    HyperJumpExtras::RelatedHyperJump(*player);
    EXPECT_EQ(ShipSpawner::enemiesFollowingPlayer, std::vector<std::string>{"Earlier(Clone)"});
}

TEST_F(LastJump, TheOwnerIsWrittenOnlyWhenTheRollDrawsASide) {
    lists->isFaction1Present = true;
    lists->isFaction2Present = true;
    ShipSpawner::faction1Strenght = 500.0f;
    ShipSpawner::faction2Strenght = 500.0f;
    // count, pirates' will, then x = 500 of 0..1000: the boundary between the two shares.
    engine::Random::ForceNext({0.0f, 0.0f, 0.5f});
    HyperJumpExtras::RelatedHyperJump(*player);
    // Looks for the key itself, since reading the value could not tell a missing owner from a
    // stored empty one.
    EXPECT_FALSE(Saves::allSaves.strings.count("AreaOfTest"));
    // 0.7 gives 700, inside the second side's share of 500 to 1000.
    engine::Random::ForceNext({0.0f, 0.0f, 0.7f});
    HyperJumpExtras::RelatedHyperJump(*player);
    EXPECT_EQ(Saves::GetString("AreaOfTest"), "Faction2");
}

}  // namespace
}  // namespace fleet::testing
