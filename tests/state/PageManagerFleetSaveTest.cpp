#include <gtest/gtest.h>

#include "game/sector/BuyShipButton.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/PageManager.h"
#include "tests/combat/CombatFixture.h"
#include "tests/state/RecordingDataService.h"

using namespace fleet;
using fleet::testing::Kind;
using fleet::testing::RecordingDataService;

namespace {

class PageManagerFleetSaveTest : public fleet::testing::CombatTest {
protected:
    std::vector<RecordingDataService::Write> writes;
    RecordingDataService::Installed recording{writes};
};

// The condition write of each fleet ship runs on the page manager, so a ship lost meanwhile still
// has its condition in the second write.
TEST_F(PageManagerFleetSaveTest, AShipLostDuringTheSaveStillHasItsConditionInTheSecondWrite) {
    FirstMonoScript::activeSceneName = "Level 7";
    lists->savedInStart = true;  // the sector's own calm-sector save would write too
    ShipController* ship = MakeShip({.name = "Ship2(Clone)", .tag = "Player", .kind = Kind::PlayerCarrier, .shipNumber = 1});
    Frames(2);
    ASSERT_EQ(BuyShipButton::ship1SC.get(), ship);
    auto* pages = engine::GameObject::Create("Page Manager")->AddComponent<PageManager>();
    pages->SaveEverythingMidGame();
    RunRealSeconds(1.0);
    ship->gameObject().SetActive(false);
    RunRealSeconds(3.0);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_FALSE(writes[0].record.floats.contains("HullMainShip2(Clone)1"));
    EXPECT_EQ(writes[1].record.floats.at("HullMainShip2(Clone)1"), 100.0f);
    EXPECT_TRUE(writes[1].record.floats.contains("ShieldMainShip2(Clone)1"));
    EXPECT_TRUE(writes[1].record.floats.contains("EnergyMainShip2(Clone)1"));
}

}  // namespace
