// The formation slots: twice the saved offsets in the group's axes, defaults, the tutorial.
#include <gtest/gtest.h>

#include "tests/sector/SectorFixture.h"

namespace fleet::testing {
namespace {

using engine::Vector3;

// A slot's number, the default offset that is saved for it, and its place in the group, which is
// twice that offset: 12 becomes 24.
struct SlotCase {
    int number;
    float defaultX, defaultY;
    Vector3 slotFromDefault;
};

class FormationSlot : public SectorTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(FormationSlot, SetterSavesTheDefaultAndPlacesTheSlotAtTwiceIt) {
    const SlotCase& c = GetParam();
    waypoints->SetShipPos(c.number);
    auto& floats = Saves::allSaves.floats;
    // at() fails on a missing key, so this also shows that the setter wrote the default into the
    // empty save.
    EXPECT_FLOAT_EQ(floats.at(Waypoints::OffsetKeyX(c.number)), c.defaultX);
    EXPECT_FLOAT_EQ(floats.at(Waypoints::OffsetKeyY(c.number)), c.defaultY);
    EXPECT_EQ(waypoints->Slot(c.number)->localPosition(), c.slotFromDefault);

    // Saved offsets are used as they are.
    floats[Waypoints::OffsetKeyX(c.number)] = 5.0f;
    // The saved pair (5, -3) matches no row's default, so the doubled (10, -6) can only come from
    // the save.
    floats[Waypoints::OffsetKeyY(c.number)] = -3.0f;
    waypoints->SetShipPos(c.number);
    EXPECT_EQ(waypoints->Slot(c.number)->localPosition(), (Vector3{10.0f, -6.0f, 0.0f}));
}

TEST_P(FormationSlot, TutorialUsesTheFixedFormation) {
    const SlotCase& c = GetParam();
    Reload(std::string(kTutorialScene));
    BuildFleetParts();
    // If the saved 7 were used, the slot would land at (14, 14), which is no row's expected place.
    Saves::allSaves.floats[Waypoints::OffsetKeyX(c.number)] = 7.0f;
    Saves::allSaves.floats[Waypoints::OffsetKeyY(c.number)] = 7.0f;
    waypoints->SetShipPos(c.number);
    EXPECT_EQ(waypoints->Slot(c.number)->localPosition(), c.slotFromDefault);
}

INSTANTIATE_TEST_SUITE_P(Table, FormationSlot,
                         ::testing::Values(SlotCase{1, 0.0f, 4.0f, {0.0f, 8.0f, 0.0f}},
                                           SlotCase{2, 12.0f, 0.0f, {24.0f, 0.0f, 0.0f}},
                                           SlotCase{3, -12.0f, 0.0f, {-24.0f, 0.0f, 0.0f}},
                                           SlotCase{4, 0.0f, -10.0f, {0.0f, -20.0f, 0.0f}}));

TEST_F(SectorTest, EnablingTheGroupAppliesOnlySavedOffsets) {
    waypoints->Slot(2)->SetLocalPosition({1.0f, 1.0f, 0.0f});
    waypoints->Slot(3)->SetLocalPosition({2.0f, 2.0f, 0.0f});
    Saves::allSaves.floats["Ship3x"] = 5.0f;
    Saves::allSaves.floats["Ship3y"] = -3.0f;
    // Switching the group off and on makes it apply the offsets again. Slot 3 has keys and moves
    // to twice (5, -3); slot 2 has none, so it keeps its place and no default is saved for it.
    waypoints->gameObject().SetActive(false);
    waypoints->gameObject().SetActive(true);
    EXPECT_EQ(waypoints->Slot(2)->localPosition(), (Vector3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(waypoints->Slot(3)->localPosition(), (Vector3{10.0f, -6.0f, 0.0f}));
    EXPECT_FALSE(Saves::allSaves.floats.contains("Ship2x"));
}

TEST_F(SectorTest, SlotsAndMarkersComeFromTheGroupsChildren) {
    ASSERT_EQ(waypoints->waypointSR.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        // Slots count from 1 and children from 0, so the order of the children decides which ship
        // flies to which slot.
        EXPECT_EQ(waypoints->Slot(n).get(), waypoints->transform().GetChild(n - 1));
        EXPECT_EQ(waypoints->waypointSR[static_cast<std::size_t>(n - 1)]->transform().parent(),
                  waypoints->Slot(n).get());
    }
}

TEST_F(SectorTest, TutorialSavesOnlySlotOnesDefault) {
    Reload(std::string(kTutorialScene));
    BuildFleetParts();
    // In the tutorial slot 1 still writes its default to the save, while slot 2 is placed without
    // writing any key.
    waypoints->SetFirstShipPos();
    waypoints->SetSecondShipPos();
    EXPECT_FLOAT_EQ(Saves::allSaves.floats.at("Ship1y"), 4.0f);
    EXPECT_FALSE(Saves::allSaves.floats.contains("Ship2x"));
}

TEST_F(SectorTest, MissingSlotIsLoggedAndNothingMoves) {
    waypoints->thirdShipPosition.reset();
    waypoints->SetThirdShipPos();
    EXPECT_TRUE(log.ContainsError("Waypoint: thirdShipPosition is null"));
    // The missing slot is noticed before the default is saved, so a failed call leaves the save as
    // it was.
    EXPECT_FALSE(Saves::allSaves.floats.contains("Ship3x"));
}

}  // namespace
}  // namespace fleet::testing
