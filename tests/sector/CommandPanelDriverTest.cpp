// The command panel in play: opening a page hides the in-game page with the panel, and the
// panel's refresh goes on afterwards. A game continued in calm "Level 65" buys a ship at the
// station; back in the sector, the new ship's card shows at the next refresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Files.h"
#include "game/state/AllSaves.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

namespace fs = std::filesystem;

const std::string kShipShop = "Page Manager/Ship Shop Page/Panel/Content/Shop/";
const std::string kStation = "Page Manager/Station Page/Panel/Content/";
const std::string kSubPanels = "Page Manager/In Game Page/Command Panel/Sub Panels/";

class CommandPanelDriver : public GameDriverTest {
protected:
    // A game saved in Level 65 after its pirates were beaten, with ships for sale at its station.
    void WriteSave() const {
        AllSaves save = CalmLevel65Save();
        auto& strings = save.strings;
        strings["SceneNameShip"] = "Level 65";
        save.shipShopPrefabs = {"Ship1", "Ship2", "Ship1", "Ship2"};
        WriteAutoSave(save);
    }

    bool Shown(const std::string& dumpName, const std::string& path) const {
        const auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / dumpName));
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object["activeInHierarchy"].get<bool>();
        ADD_FAILURE() << "no " << path << " in " << dumpName;
        return false;
    }
};

TEST_F(CommandPanelDriver, AShipBoughtAtTheStationGetsItsCardOnceTheSectorIsShownAgain) {
    WriteSave();
    const std::string script =
        "wait 5.2\nwait-real 0.6\nclick Page Manager/Main Page/Menu Buttons/Continue Button\nwait-real 4\n"
        "key T\nframes 3\nclick " + kStation + "Ship Shop\nframes 3\n"
        "click " + kShipShop + "Station Ships/Places/Place 1/Ship1\nframes 2\n"
        "click " + kShipShop + "Info/Panel Middle/Buy Row/Buy\nwait-real 1\n"
        "click " + kShipShop + "Back\nframes 2\nclick " + kStation + "Back\nwait-real 3\n"
        "dump " + (dataDir / "sector.json").string() + "\nquit\n";
    ASSERT_EQ(RunScript(script), 0) << stderrText;
    EXPECT_TRUE(Shown("sector.json", kSubPanels + "Ship 1"));
    EXPECT_TRUE(Shown("sector.json", kSubPanels + "Ship 2"));
}

}  // namespace
}  // namespace fleet::testing
