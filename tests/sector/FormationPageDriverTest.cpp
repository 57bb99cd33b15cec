// The formation page in play: it pauses the game as it opens and makes its cards then, so the
// cards take the pointer although no physics step runs. A game continued into a calm "Level 65"
// (its pirates beaten) opens the page with F, drags card 1 and closes the page; opened again, the
// card stands where it was dropped.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

const std::string kView = "Main Camera/Formation View";
const std::string kCard = kView + "/Holder 1/Ship2";

// A fleet of one warship whose sector's pirates were beaten: the bar stands shown.
const char* const kCalmSave =
    R"({"strings":{"AllEnemiesAreDone":"Level 65","PirateDone":"Level 65","SlotShip1Slot":"Ship2",)"
    R"("SlotShip1Slot1":"Missile1","SlotShip1Slot2":"BeamLaser1","SlotShip1Slot3":"DBeamLaser1",)"
    R"("SlotShip1Slot5":"DBeamLaser1"},"floats":{"Money":5000.0},"ints":{},"bools":{},"allMissions":[],)"
    R"("shopModules":[],"shipShopPrefabs":[],"dateTime":"2026-01-01T10:00:00+00:00","sectorsVisited":[],)"
    R"("slotNameByUser":""})";

// The page's view hangs under the camera, whose size the page sets to 25: on the 1920 x 1080
// headless screen a page unit is 1080 / 50 pixels, from the screen's centre.
constexpr float kPixelsPerUnit = 1080.0f / 50.0f;

std::string ScreenPoint(float x, float y) {
    return std::to_string(960.0f + x * kPixelsPerUnit) + " " + std::to_string(540.0f - y * kPixelsPerUnit);
}

class FormationPageDriver : public GameDriverTest {
protected:
    void WriteSave() const {
        const auto folder = dataDir / "game" / "SaveFiles";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Auto Save.json") << kCalmSave;
    }

    // The card's place on the page, from the view's origin.
    engine::Vector2 CardOnPage(const std::string& dumpName) const {
        const auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / dumpName));
        engine::Json view, card;
        for (const auto& object : dump["objects"]) {
            if (object["path"] == kView) view = object["position"];
            if (object["path"] == kCard) card = object["position"];
        }
        if (view.is_null() || card.is_null()) {
            ADD_FAILURE() << "no formation card in " << dumpName;
            return {};
        }
        return {card[0].get<float>() - view[0].get<float>(), card[1].get<float>() - view[1].get<float>()};
    }
};

TEST_F(FormationPageDriver, ACardMadeWhilePausedIsDraggedAndItsPlaceKept) {
    WriteSave();
    const int code = RunScript("wait 5.2\nwait-real 0.6\nclick Page Manager/Main Page/Menu Buttons/Continue Button\n"
                               "wait-real 4\nkey F\nwait-real 0.5\n" + Dump("opened.json") +
                               "drag " + ScreenPoint(0, 4) + " " + ScreenPoint(-8, -4) + "\nwait-real 0.3\n" +
                               Dump("dropped.json") + "key F\nwait-real 0.5\nkey F\nwait-real 0.5\n" +
                               Dump("reopened.json") + "quit\n");
    ASSERT_EQ(code, 0) << stderrText;

    const engine::Vector2 opened = CardOnPage("opened.json");
    EXPECT_NEAR(opened.x, 0.0f, 0.01f);
    EXPECT_NEAR(opened.y, 4.0f, 0.01f);
    for (const char* dump : {"dropped.json", "reopened.json"}) {
        const engine::Vector2 card = CardOnPage(dump);
        EXPECT_NEAR(card.x, -8.0f, 0.1f) << dump;
        EXPECT_NEAR(card.y, -4.0f, 0.1f) << dump;
    }
}

}  // namespace
}  // namespace fleet::testing
