// The station's shops through the driver with the game's own content: a saved game continued in
// calm "Level 65" (a faction 1 station of level 1) opens the station with its key, buys a laser into
// the cargo, buys a corvette into fleet place 2, sells the laser and sells the corvette, whose two
// default lasers go to the cargo.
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

const std::string kModuleShop = "Page Manager/Module Shop Page/Panel/Content/Shop/";
const std::string kShipShop = "Page Manager/Ship Shop Page/Panel/Content/Shop/";
const std::string kStation = "Page Manager/Station Page/Panel/Content/";
const std::string kMoney = "Page Manager/In Game Page/Resources/Money Panel/Money";

class StationShopsDriver : public GameDriverTest {
protected:
    // A game saved in Level 65 after its pirates were beaten, with the station's stock of this
    // sector kept and standing 50 with faction 1.
    void WriteSave() const {
        AllSaves save = CalmLevel65Save();
        auto& strings = save.strings;
        strings["SceneName"] = "Level 65";
        strings["SceneNameShip"] = "Level 65";
        save.bools["NewHyperDriveSystem"] = true;
        save.shopModules = {"Laser1", "Missile1", "Shield Booster1"};
        save.shipShopPrefabs = {"Ship1", "Ship2", "Ship1", "Ship2"};
        WriteAutoSave(save);
    }

    static engine::Json Object(const engine::Json& dump, const std::string& path) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        return nullptr;
    }

    static engine::Json Fields(const engine::Json& dump, const std::string& path, const std::string& type) {
        const engine::Json object = Object(dump, path);
        if (object.is_object())
            for (const auto& component : object["components"])
                if (component["type"] == type) return component["fields"];
        ADD_FAILURE() << "no " << type << " at " << path;
        return engine::Json::object();
    }

    static bool Exists(const engine::Json& dump, const std::string& path) { return Object(dump, path).is_object(); }

    static std::string Money(const engine::Json& dump) { return Fields(dump, kMoney, "Text")["text"]; }

    // A key of the live save record's strings; "" when absent.
    static std::string Key(const engine::Json& dump, const std::string& key) {
        const engine::Json& strings = dump["save"]["strings"];
        return strings.contains(key) ? strings[key].get<std::string>() : "";
    }

    static float Strength(const engine::Json& dump) { return dump["statics"]["ShipSpawner"]["playerStrenght"]; }
};

TEST_F(StationShopsDriver, BuyAModuleAndAShipThenSellBoth) {
    WriteSave();
    const std::string script =
        "wait 5.2\n"
        "wait-real 0.6\n"
        "click Page Manager/Main Page/Menu Buttons/Continue Button\n"
        "wait-real 4\n"
        "key T\n"
        "frames 3\n"
        "click " + kStation + "Module Shop\n"
        "frames 3\n"
        "click " + kModuleShop + "Stock Area/Stock/Laser1\n"
        "frames 2\n" + Dump("laser.json") +
        "click " + kModuleShop + "Info/Action Row/Action\n"
        "wait-real 1.5\n" + Dump("module-bought.json") +
        "click " + kModuleShop + "Back\n"
        "frames 2\n"
        "click " + kStation + "Ship Shop\n"
        "frames 3\n"
        "click " + kShipShop + "Station Ships/Places/Place 1/Ship1\n"
        "frames 2\n"
        "click " + kShipShop + "Info/Panel Middle/Buy Row/Buy\n"
        "wait-real 1.5\n" + Dump("ship-bought.json") +
        "click " + kShipShop + "Back\n"
        "frames 2\n"
        "click " + kStation + "Module Shop\n"
        "frames 3\n"
        "click " + kModuleShop + "Cargo/Slots/CargoSlot1/Laser1\n"
        "frames 2\n"
        "click " + kModuleShop + "Info/Action Row/Action\n"
        "wait-real 1.5\n" + Dump("module-sold.json") +
        "click " + kModuleShop + "Back\n"
        "frames 2\n"
        "click " + kStation + "Ship Shop\n"
        "frames 3\n"
        "click " + kShipShop + "Fleet/Frame/Places/Ship2Slot/Ship1\n"
        "frames 2\n"
        "click " + kShipShop + "Info/Panel Middle/Buy Row/Buy\n"
        "wait-real 1.5\n"
        "click " + kShipShop + "Back\n"
        "frames 2\n"
        "click " + kStation + "Module Shop\n"
        "frames 3\n" + Dump("ship-sold.json") + "quit\n";
    ASSERT_EQ(RunScript(script), 0) << stderrText;
    for (const char* component : {"ComponentStats", "BuyComponentButton", "ShopComponentSpawner", "SlotInventory",
                                  "BuyShipStats", "ShipCommons", "BuyShipButton", "content"})
        EXPECT_EQ(stderrText.find(std::string("[error] ") + component), std::string::npos) << stderrText;

    // The kept stock; the laser's price less a discount of a quarter of half its price.
    const engine::Json laser = Read("laser.json");
    const engine::Json icon = Fields(laser, kModuleShop + "Stock Area/Stock/Laser1", "ComponentStats");
    EXPECT_EQ(icon["actualPrice"], 746);
    EXPECT_EQ(icon["finalPrice"], 653);
    EXPECT_TRUE(Exists(laser, kModuleShop + "Stock Area/Stock/Missile1"));
    EXPECT_EQ(Fields(laser, kModuleShop + "Info/Name", "Text")["text"], "Laser I");

    const engine::Json moduleBought = Read("module-bought.json");
    EXPECT_TRUE(Exists(moduleBought, kModuleShop + "Cargo/Slots/CargoSlot1/Laser1"));
    EXPECT_FALSE(Exists(moduleBought, kModuleShop + "Stock Area/Stock/Laser1"));
    EXPECT_EQ(Money(moduleBought), "59347");
    EXPECT_EQ(Key(moduleBought, "SlotCargoSlot1"), "Laser1");

    // The corvette stands in fleet place 2 and flies from the station as fleet ship 2.
    const engine::Json shipBought = Read("ship-bought.json");
    EXPECT_TRUE(Exists(shipBought, kShipShop + "Fleet/Frame/Places/Ship2Slot/Ship1"));
    const engine::Json corvette = Object(shipBought, "Ship1(Clone)");
    ASSERT_TRUE(corvette.is_object());
    EXPECT_TRUE(corvette["activeSelf"].get<bool>());
    EXPECT_EQ(Fields(shipBought, "Ship1(Clone)", "ShipController")["shipNumber"], 2);
    EXPECT_EQ(Money(shipBought), "50273");
    EXPECT_EQ(Key(shipBought, "SlotShip2Slot"), "Ship1");
    EXPECT_EQ(Key(shipBought, "SlotShip2Slot1"), "Laser1");
    EXPECT_EQ(Key(shipBought, "SlotShip2Slot2"), "Laser1");

    const engine::Json moduleSold = Read("module-sold.json");
    EXPECT_FALSE(Exists(moduleSold, kModuleShop + "Cargo/Slots/CargoSlot1/Laser1"));
    EXPECT_EQ(Money(moduleSold), "50646");
    EXPECT_EQ(Key(moduleSold, "SlotCargoSlot1"), "");

    // Sold: the corvette is gone from the fleet and its two lasers lie in the cargo.
    const engine::Json shipSold = Read("ship-sold.json");
    EXPECT_FALSE(Object(shipSold, "Ship1(Clone)")["activeSelf"].get<bool>());
    EXPECT_FALSE(Exists(shipSold, kShipShop + "Fleet/Frame/Places/Ship2Slot/Ship1"));
    EXPECT_TRUE(Exists(shipSold, kModuleShop + "Cargo/Slots/CargoSlot1/Laser1"));
    EXPECT_TRUE(Exists(shipSold, kModuleShop + "Cargo/Slots/CargoSlot2/Laser1"));
    EXPECT_EQ(Money(shipSold), "55831");
    EXPECT_EQ(Key(shipSold, "SlotShip2Slot"), "");
    EXPECT_EQ(Key(shipSold, "SlotShip2Slot1"), "");
    EXPECT_EQ(Key(shipSold, "SlotCargoSlot1"), "Laser1");
    EXPECT_EQ(Key(shipSold, "SlotCargoSlot2"), "Laser1");
    // Bought and sold within the station's pause, the corvette never counted.
    EXPECT_FLOAT_EQ(Strength(shipSold), Strength(moduleBought));
}

}  // namespace
}  // namespace fleet::testing
