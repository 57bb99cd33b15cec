// The jumps of a trip come off the missions' deadlines when the next sector wakes.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/state/GameResources.h"
#include "game/state/Saves.h"
#include "tests/support/EngineFixture.h"

using fleet::AllMissionInfos;
using fleet::MissionInfos;
using fleet::Saves;

namespace {

class AllMissionInfosTest : public fleet::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The save is static, so missions accepted in an earlier test would otherwise be counted
        // down here too.
        Saves::allSaves = fleet::AllSaves{};
        fleet::GameResources::isFirstScene = false;
    }

    static MissionInfos Mission(const std::string& where, int jumpsLeft) {
        MissionInfos m;
        m.missionLocation = where;
        m.completeBefore = jumpsLeft;
        m.missionType = "Intercept";
        return m;
    }

    // The scene has to be made first, because its name decides whether the jumps count. The
    // countdown happens while the component is added: the tests read its outcome without running a
    // frame.
    AllMissionInfos* Wake(const std::string& scene) {
        engine::World::Get().NewEmptyScene(scene);
        return engine::GameObject::Create("Mission Controller")->AddComponent<AllMissionInfos>();
    }
};

TEST_F(AllMissionInfosTest, TheTripsJumpsComeOffAndMissionsRunOutBelowZero) {
    auto& missions = Saves::allSaves.allMissions;
    // With 16 jumps made, the deadlines become 16 - 16 = 0, 15 - 16 = -1 and 3 - 16 = -13, so the
    // first mission stays and the other two run out.
    missions = {Mission("Far Reach", 16), Mission("Near Reach", 15), Mission("Old Reach", 3)};
    AllMissionInfos::totalLastJumps = 16;
    AllMissionInfos* deadlines = Wake("Level 2");
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(missions[0].missionLocation, "Far Reach");
    EXPECT_EQ(missions[0].completeBefore, 0) << "0 left still counts";
    ASSERT_EQ(deadlines->expiredMissions.size(), 2u);
    // The expired missions are listed in the reverse of their order in the save.
    EXPECT_EQ(deadlines->expiredMissions[0].missionLocation, "Old Reach") << "the latest accepted first";
    EXPECT_EQ(deadlines->expiredMissions[1].missionLocation, "Near Reach");
    // The count is cleared once taken off, or the next sector would subtract the same trip again.
    EXPECT_EQ(AllMissionInfos::totalLastJumps, 0);
    EXPECT_EQ(AllMissionInfos::instance.get(), deadlines);
}

TEST_F(AllMissionInfosTest, TheFirstSceneAfterALoadTakesNothingOffAndTheTutorialTouchesNothing) {
    Saves::allSaves.allMissions = {Mission("Far Reach", 2)};
    AllMissionInfos::totalLastJumps = 5;
    fleet::GameResources::isFirstScene = true;
    Wake("Level 2");
    EXPECT_EQ(Saves::allSaves.allMissions.at(0).completeBefore, 2);
    EXPECT_EQ(AllMissionInfos::totalLastJumps, 0);

    // Set again because the first wake cleared it. Unlike the first scene, which drops the jumps,
    // the tutorial leaves them standing.
    AllMissionInfos::totalLastJumps = 5;
    fleet::GameResources::isFirstScene = false;
    Wake("Tutorial");
    EXPECT_EQ(Saves::allSaves.allMissions.at(0).completeBefore, 2);
    EXPECT_EQ(AllMissionInfos::totalLastJumps, 5);
}

}  // namespace
