// The spawn target, and the help and bribe offers made 2.5 s after the spawning begins.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/sector/SpawnerFixture.h"

namespace fleet::testing {
namespace {

// One row for SetStrenght: the player's strength, the story entries present in the save, and the
// spawn target expected from them.
struct TargetCase {
    const char* name;
    float player;
    std::vector<std::string> storyKeys;
    float target;
};

class SpawnTarget : public SpawnerTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(SpawnTarget, ScalesThePlayersStrengthByBandAndStory) {
    const TargetCase& c = GetParam();
    // The entries must be saved before SetStrenght runs, since it takes no arguments and works
    // from the saved story and the static player strength.
    for (const std::string& key : c.storyKeys) Saves::allSaves.strings[key] = "Test";
    ShipSpawner::playerStrenght = c.player;
    EXPECT_FLOAT_EQ(ShipSpawner::SetStrenght(), c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpawnTarget,
    ::testing::Values(TargetCase{"below_15000", 10000.0f, {}, 7000.0f},
                      TargetCase{"just_below_15000", 14999.0f, {}, 14999.0f * 0.7f},
                      TargetCase{"at_15000", 15000.0f, {}, 12000.0f},
                      TargetCase{"at_30000", 30000.0f, {}, 27000.0f},
                      TargetCase{"at_45000", 45000.0f, {}, 45000.0f},
                      TargetCase{"after_the_cinematic", 10000.0f, {"VXCinematicOver"}, 12000.0f},
                      TargetCase{"after_the_defeat", 50000.0f, {"VXDefeated"}, 65000.0f},
                      TargetCase{"defeat_wins_over_cinematic", 10000.0f, {"VXCinematicOver", "VXDefeated"}, 13000.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The weakest side's strength, the strength set against it, and the credits and reputation points
// expected for helping.
struct RewardCase {
    float weakest, others, reward;
    std::int32_t reputation;
};

class HelpReward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(HelpReward, PaysAThirtiethOfTheDifferenceAndAtLeastOnePoint) {
    const RewardCase& c = GetParam();
    EXPECT_FLOAT_EQ(ShipSpawner::HelpReward(c.weakest, c.others), c.reward);
    // The reputation is worked out from the expected reward, not from the result above, so a wrong
    // reward does not also fail this check.
    EXPECT_EQ(ShipSpawner::HelpReputation(c.reward), c.reputation);
}

// The fraction is dropped from the credits: (9000 - 6000) / 30 = 100, while (1029 - 1000) / 30 is
// 0.97 and pays 0. Reputation never falls to nothing in these rows: a reward of 0 still earns 1
// point, 349 also earns 1, and 700 earns 2.
INSTANTIATE_TEST_SUITE_P(Table, HelpReward,
                         ::testing::Values(RewardCase{6000.0f, 9000.0f, 100.0f, 1},
                                           RewardCase{1000.0f, 22000.0f, 700.0f, 2},
                                           RewardCase{1000.0f, 11470.0f, 349.0f, 1},
                                           RewardCase{1000.0f, 1029.0f, 0.0f, 1}));

struct BribeCase {
    const char* name;
    float draw;
    std::int32_t reputation, stationLevel, fleet, amount;
};

class Bribe : public ::testing::TestWithParam<BribeCase> {};

TEST_P(Bribe, CostsADrawnBaseAndMoreTheWorseTheRelation) {
    const BribeCase& c = GetParam();
    // The draw is queued before the call, so the random part of the price is known and the amount
    // can be compared exactly.
    engine::Random::ForceNext({c.draw});
    EXPECT_EQ(ShipSpawner::BribeCalculate(c.reputation, c.stationLevel, c.fleet), c.amount);
}

// The first two rows differ only in the draw and so show the span of the base, from 50 at the
// lowest draw to 149 at the highest. The other two keep the lowest draw, so what they cost above
// 50 comes from the relation, the station level and the fleet.
INSTANTIATE_TEST_SUITE_P(Table, Bribe,
                         ::testing::Values(BribeCase{"top_reputation_lowest_draw", 0.0f, 25, 3, 3, 50},
                                           BribeCase{"top_reputation_highest_draw", 0.9999f, 25, 3, 3, 149},
                                           BribeCase{"hated_level_2_three_ships", 0.0f, -100, 2, 3, 800},
                                           BribeCase{"neutral_level_1_one_ship", 0.0f, 0, 1, 1, 75}),
                         [](const auto& info) { return std::string(info.param.name); });

class Offers : public SpawnerTest {
protected:
    // The buttons, dots and popups all start hidden, so one found active later was switched on by
    // the spawner.
    void SetUp() override {
        SpawnerTest::SetUp();
        MakeSpawner();
        spawner->helpFactionButton = Hidden("Help");
        spawner->taskRedDot = Hidden("Help Dot");
        spawner->helpFactionPopup = Hidden("Help Popup");
        spawner->bribeButton = Hidden("Bribe");
        spawner->bribeRedDot = Hidden("Bribe Dot");
        spawner->bribePopup = Hidden("Bribe Popup");
    }

    static engine::GameObject* Hidden(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    // The four strengths are static and outlive a spawner, so they are set together and no side
    // keeps a value from an earlier setup. A strength of 0 means that the side is absent from the
    // sector.
    static void SetStrengths(float player, float f1, float f2, float pirates) {
        ShipSpawner::playerStrenght = player;
        ShipSpawner::faction1Strenght = f1;
        ShipSpawner::faction2Strenght = f2;
        ShipSpawner::pirateStrenght = pirates;
    }
};

// The bribe field serves two checks: it is the side expected to ask, and when empty it also means
// that the bribe button stays hidden.
struct OfferCase {
    const char* name;
    float player, f1, f2, pirates;
    std::vector<std::string> enemies;
    bool variants, mission, bribedHere;
    bool help;
    std::string bribe;
};

class OfferCheck : public Offers, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferCheck, ComesTwoAndAHalfSecondsAfterTheSpawningBegins) {
    const OfferCase& c = GetParam();
    lists->playerEnemies = c.enemies;
    spawner->isVXShipsPresent = c.variants;
    ShipSpawner::missionInThisScene = c.mission;
    if (c.bribedHere) Saves::allSaves.strings["BribedSector"] = "Test";
    // The lists, flags, saved entry and strengths are all in place before the spawning starts, so
    // the offer check sees the whole situation of the row.
    SetStrengths(c.player, c.f1, c.f2, c.pirates);
    spawner->StartSpawning();
    RunGameSeconds(2.5);
    // Both buttons are still hidden at 2.5 s, and the next 0.2 s carries the clock past the check.
    // An offer made too early fails here, one made too late fails below.
    EXPECT_FALSE(spawner->helpFactionButton->activeSelf());
    EXPECT_FALSE(spawner->bribeButton->activeSelf());
    RunGameSeconds(0.2);
    EXPECT_EQ(spawner->helpFactionButton->activeSelf(), c.help);
    EXPECT_EQ(spawner->taskRedDot->activeSelf(), c.help);
    EXPECT_EQ(spawner->bribeButton->activeSelf(), !c.bribe.empty());
    EXPECT_EQ(spawner->factionAskingBribe, c.bribe);
}

// Help needs two sides present and a player above 10000; exactly 10000 gets nothing. A bribe needs
// a single side that is the player's enemy, in a sector not yet bribed. The remaining rows change
// one condition of these two and lose the offer.
INSTANTIATE_TEST_SUITE_P(
    Table, OfferCheck,
    ::testing::Values(OfferCase{"two_sides_help", 20000, 5000, 0, 3000, {}, false, false, false, true, ""},
                      OfferCase{"player_at_10000_nothing", 10000, 5000, 0, 3000, {}, false, false, false, false, ""},
                      OfferCase{"variants_nothing", 20000, 5000, 0, 3000, {}, true, false, false, false, ""},
                      OfferCase{"mission_nothing", 20000, 5000, 0, 3000, {}, false, true, false, false, ""},
                      OfferCase{"one_hostile_side_bribe", 20000, 0, 6000, 0, {"Faction2"}, false, false, false, false,
                                "Faction2"},
                      OfferCase{"one_side_at_peace_nothing", 20000, 0, 6000, 0, {}, false, false, false, false, ""},
                      OfferCase{"already_bribed_here_nothing", 20000, 0, 6000, 0, {"Faction2"}, false, false, true,
                                false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Faction2 has strength 0 and is left out, so the weakest side is the pirates at 6000 and not the
// absent one. The reward is (9000 - 6000) / 30 = 100. Accepting then makes an enemy only of
// Faction1, which is why one faction is left to defeat.
TEST_F(Offers, TheHelpPopupPricesTheWeakestSideAndAcceptingMakesTheOthersEnemies) {
    SetStrengths(20000, 9000, 0, 6000);
    spawner->OnOffHelpFactionPopup();
    EXPECT_TRUE(spawner->helpFactionPopup->activeSelf());
    EXPECT_FLOAT_EQ(spawner->minimumStrenght, 6000.0f);
    EXPECT_FLOAT_EQ(spawner->reward, 100.0f);
    EXPECT_EQ(spawner->reputation, 1);

    spawner->AcceptHelpFaction();
    EXPECT_EQ(spawner->taskFrom, "Pirate");
    EXPECT_TRUE(EnemyAllyList::Holds(lists->playerAllies, "Pirate"));
    EXPECT_TRUE(EnemyAllyList::Holds(lists->playerEnemies, "Faction1"));
    EXPECT_FALSE(EnemyAllyList::Holds(lists->playerEnemies, "Faction2"));
    EXPECT_TRUE(spawner->defeatFaction1Task);
    EXPECT_FALSE(spawner->defeatFaction2Task);
    EXPECT_EQ(spawner->enemyFactionsToDefeat, 1);
    EXPECT_TRUE(spawner->taskAccepted);
    EXPECT_FALSE(spawner->helpFactionPopup->activeSelf());
}

TEST_F(Offers, AmongEqualWeakestSidesTheFirstFactionIsHelped) {
    SetStrengths(20000, 5000, 5000, 7000);
    spawner->OnOffHelpFactionPopup();
    spawner->AcceptHelpFaction();
    EXPECT_EQ(spawner->taskFrom, "Faction1");
    // Faction2 and the pirates are both present and not helped, so both count as sides to defeat.
    EXPECT_EQ(spawner->enemyFactionsToDefeat, 2);
}

TEST_F(Offers, TheHelpPopupNeedsTwoSidesAndAcceptingAfterAChangeAlliesNobody) {
    SetStrengths(20000, 9000, 0, 0);
    spawner->OnOffHelpFactionPopup();
    EXPECT_FALSE(spawner->helpFactionPopup->activeSelf());

    SetStrengths(20000, 9000, 0, 6000);
    spawner->OnOffHelpFactionPopup();
    // The popup was priced with a minimum of 6000. Once the pirates drop to 4000 no side stands at
    // that strength, so accepting finds nobody to ally with, yet the task still counts as
    // accepted.
    ShipSpawner::pirateStrenght = 4000.0f;
    spawner->AcceptHelpFaction();
    EXPECT_TRUE(spawner->taskFrom.empty());
    EXPECT_TRUE(lists->playerAllies.empty());
    EXPECT_TRUE(spawner->taskAccepted);
}

TEST_F(Offers, ABribePaidAlliesTheSideAndRemembersTheSectorOnlyWhenAffordable) {
    Saves::allSaves.ints["ReputationFaction2"] = -100;
    Saves::allSaves.floats["Money"] = 100.0f;
    node->stationLevel = 2;
    lists->playerEnemies = {"Faction2"};
    // The lowest draw is queued before the button is activated, because the price is fixed at that
    // moment and not at payment.
    engine::Random::ForceNext({0.0f});
    spawner->ActivateBribeButton("Faction2");
    EXPECT_EQ(spawner->bribeAmount, 50);
    EXPECT_EQ(spawner->bribeAmountString, "50");

    Saves::allSaves.floats["Money"] = 49.0f;
    spawner->ConfirmBribePay();
    // Here count looks for the entry without creating it, which operator[] on a map would do. With
    // 49 credits against a price of 50 nothing changes, and the button stays so that the player
    // can try again.
    EXPECT_FALSE(Saves::allSaves.strings.count("BribedSector"));
    EXPECT_FALSE(EnemyAllyList::Holds(lists->playerAllies, "Faction2"));
    EXPECT_TRUE(spawner->bribeButton->activeSelf());

    Saves::allSaves.floats["Money"] = 60.0f;
    spawner->ConfirmBribePay();
    EXPECT_EQ(Saves::GetString("BribedSector"), "Test");
    EXPECT_TRUE(EnemyAllyList::Holds(lists->playerAllies, "Faction2"));
    // The price is taken once: 60 - 50 = 10.
    EXPECT_FLOAT_EQ(Saves::allSaves.floats["Money"], 10.0f);
    EXPECT_FALSE(spawner->bribeButton->activeSelf());
}

TEST_F(Offers, ABribedSectorAlliesItsOwnerOnceItsShipsAreSpawned) {
    node->isPirateArea = true;
    lists->playerEnemies = {"Pirate"};
    Saves::allSaves.strings["BribedSector"] = "Test";
    spawner->StartSpawning();
    // Half a second is enough for the ships to appear and is well short of the offer check, so the
    // alliance comes from the saved entry and not from a new bribe.
    RunGameSeconds(0.5);
    EXPECT_TRUE(EnemyAllyList::Holds(lists->playerAllies, "Pirate"));
}

}  // namespace
}  // namespace fleet::testing
