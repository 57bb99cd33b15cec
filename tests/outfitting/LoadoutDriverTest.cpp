// The loadout and research pages through the driver with the game's own content: a saved game
// continued in calm "Level 65" opens the loadout with its key, drags a laser from the cargo into the
// frigate's free weapon slot (the ship in the sector mounts it), exchanges a shield booster in the
// cargo with the defence beam in a utility slot, scraps the beam for money and is refused an
// unresearched laser; then starts the hyperdrive research with R, flies to a neighbour and finds
// the research finished there.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/content/AssetPaths.h"
#include "engine/platform/Files.h"
#include "game/galaxy/GalaxyTable.h"
#include "game/state/AllSaves.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

namespace fs = std::filesystem;

const std::string kLoadout = "Page Manager/Loadouts Page/Panel/Content/";
const std::string kCargo = kLoadout + "Cargo/Frame/Slots/";
const std::string kCard = kLoadout + "Ships/Ship1Slot/Ship2/";
const std::string kResearch = "Page Manager/Research Page/Panel/Content/";
const std::string kMap = "Page Manager/Map Page/";
const std::string kShip = "Ship2(Clone)";

class LoadoutDriver : public GameDriverTest {
protected:
    // A frigate in fleet place 1 with a missile, a beam and two defence beams, and three modules in
    // the cargo; enough hyperdrive points for its first research.
    void WriteSave() const {
        AllSaves save = CalmLevel65Save();
        auto& strings = save.strings;
        strings["SlotCargoSlot1"] = "Laser1";
        strings["SlotCargoSlot2"] = "Laser2";
        strings["SlotCargoSlot3"] = "Shield Booster1";
        strings["SceneName"] = "Level 65";
        save.floats["Money"] = 20000.0f;
        save.floats["PlayerHyperDrivePoint"] = 6.0f;
        save.bools["NewHyperDriveSystem"] = true;
        WriteAutoSave(save);
    }

    static engine::Json Object(const engine::Json& dump, const std::string& path) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        return nullptr;
    }

    static bool Exists(const engine::Json& dump, const std::string& path) { return Object(dump, path).is_object(); }

    static engine::Json Fields(const engine::Json& dump, const std::string& path, const std::string& type) {
        const engine::Json object = Object(dump, path);
        if (object.is_object())
            for (const auto& component : object["components"])
                if (component["type"] == type) return component["fields"];
        ADD_FAILURE() << "no " << type << " at " << path;
        return engine::Json::object();
    }

    static std::string Key(const engine::Json& dump, const std::string& key) {
        const engine::Json& strings = dump["save"]["strings"];
        return strings.contains(key) ? strings[key].get<std::string>() : "";
    }

    // The nearest sector linked to "Level 65" at the base link distance.
    static std::string Neighbour() {
        const auto tableFile = engine::AssetPaths::Find(std::string(GalaxyTable::kAssetPath));
        if (!tableFile) return "";
        auto table = GalaxyTable::Load(*tableFile);
        const SectorRow* start = table ? table->Find("Level 65") : nullptr;
        if (!start) return "";
        const SectorRow* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (const SectorRow& row : table->Rows()) {
            const float d = std::hypot(row.x - start->x, row.y - start->y);
            if (&row != start && d <= 5.4f && d < bestDistance) {
                best = &row;
                bestDistance = d;
            }
        }
        return best ? best->scene : "";
    }
};

TEST_F(LoadoutDriver, FitExchangeAndScrapModulesThenResearchAcrossAJump) {
    WriteSave();
    const std::string neighbour = Neighbour();
    ASSERT_FALSE(neighbour.empty());
    const std::string script =
        "wait 5.2\n"
        "wait-real 0.6\n"
        "click Page Manager/Main Page/Menu Buttons/Continue Button\n"
        "wait-real 4\n"
        "key L\n"
        "wait-until " + kCard + "Ship1Slot4 activeInHierarchy == true 5\n"
        "frames 2\n"
        "drag-object " + kCargo + "CargoSlot1/Laser1 -> " + kCard + "Ship1Slot4\n"
        "frames 3\n" + Dump("fitted.json") +
        "drag-object " + kCargo + "CargoSlot3/Shield Booster1 -> " + kCard + "Ship1Slot3/DBeamLaser1\n"
        "wait-real 0.6\n" + Dump("exchanged.json") +
        "drag-object " + kCargo + "CargoSlot2/Laser2 -> " + kCard + "Ship1Slot4\n"
        "frames 3\n" + Dump("refused.json") +
        "click-object " + kCargo + "CargoSlot3/DBeamLaser1\n"
        "frames 2\n"
        "click-object " + kLoadout + "Info/Scrap\n"
        "frames 2\n" + Dump("asked.json") +
        "click-object " + kLoadout + "Scrap Popup/Confirm\n"
        "wait-real 1.5\n" + Dump("scrapped.json") +
        "click-object " + kLoadout + "Back\n"
        "frames 3\n"
        "key R\n"
        "wait-until " + kResearch + "Lines/HyperDrive/HyperDrive2 activeInHierarchy == true 5\n"
        "frames 2\n"
        "click-object " + kResearch + "Lines/HyperDrive/HyperDrive2\n"
        "frames 2\n"
        "click-object " + kResearch + "Info/Start\n"
        "frames 2\n" + Dump("started.json") +
        "click-object " + kResearch + "Back\n"
        "frames 3\n"
        "wait-until Page Manager/In Game Page/Map Button.interactable == true 20\n"
        "click-object Page Manager/In Game Page/Map\n"
        "wait-until " + kMap + "Map View activeInHierarchy == true 5\n"
        "click-object " + kMap + "Map View/Map Plane/Map Nodes/" + neighbour + "\n"
        "wait-until " + kMap + "Map Panel TargetMover.jumpCost > 0 5\n"
        "click-object " + kMap + "Map Frame/Panel/Jump\n"
        "wait-until " + kMap + "Map View/Map Plane/Fleet Marker AILerp.isClicked == true 5\n"
        "wait-until " + kMap + "Map View/Map Plane/Fleet Marker AILerp.isClicked == false 30\n"
        "wait-until " + kShip + " ShipController.shipNumber == 1 5\n"
        "wait-real 1\n"
        "key R\n"
        "frames 3\n" + Dump("arrived.json") + "quit\n";
    ASSERT_EQ(RunScript(script), 0) << stderrText;
    for (const char* component : {"DragDrop", "SlotInventory", "InsideShipSlotInventory", "ShipSlotInventory",
                                  "ShipNameInventory", "InventoryShipChange", "Research", "content"})
        EXPECT_EQ(stderrText.find(std::string("[error] ") + component), std::string::npos) << stderrText;

    // The laser went into the free weapon slot and the frigate in the sector mounts it.
    const engine::Json fitted = Read("fitted.json");
    EXPECT_EQ(Key(fitted, "SlotShip1Slot4"), "Laser1");
    EXPECT_EQ(Key(fitted, "SlotCargoSlot1"), "");
    EXPECT_TRUE(Exists(fitted, kCard + "Ship1Slot4/Laser1"));
    EXPECT_TRUE(Exists(fitted, kShip + "/Slots/Slot 4/Laser1(Clone)"));

    // The booster and the defence beam changed places; the utility mount carries the booster.
    const engine::Json exchanged = Read("exchanged.json");
    EXPECT_EQ(Key(exchanged, "SlotShip1Slot3"), "Shield Booster1");
    EXPECT_EQ(Key(exchanged, "SlotCargoSlot3"), "DBeamLaser1");
    EXPECT_TRUE(Exists(exchanged, kCargo + "CargoSlot3/DBeamLaser1"));
    EXPECT_TRUE(Exists(exchanged, kShip + "/Slots/Slot 3/Shield Booster1(Clone)"));
    EXPECT_FALSE(Exists(exchanged, kShip + "/Slots/Slot 3/DBeamLaser1(Clone)"));

    // An unresearched laser stays in the cargo with the page's refusal shown.
    const engine::Json refused = Read("refused.json");
    EXPECT_EQ(Key(refused, "SlotCargoSlot2"), "Laser2");
    EXPECT_TRUE(Exists(refused, kCargo + "CargoSlot2/Laser2"));
    EXPECT_EQ(Object(refused, kLoadout + "Error")["activeSelf"], true);

    // Scrapping pays half the owned price, which is half the list price.
    const engine::Json asked = Read("asked.json");
    const int owned = Fields(asked, kCargo + "CargoSlot3/DBeamLaser1", "ComponentStats")["actualPrice"];
    EXPECT_EQ(Fields(asked, kLoadout + "Scrap Popup/Module", "Text")["text"], "Defence Beam I");
    const engine::Json scrapped = Read("scrapped.json");
    EXPECT_EQ(Key(scrapped, "SlotCargoSlot3"), "");
    EXPECT_FALSE(Exists(scrapped, kCargo + "CargoSlot3/DBeamLaser1"));
    EXPECT_FLOAT_EQ(scrapped["save"]["floats"]["Money"].get<float>(), 20000.0f + static_cast<float>(owned / 2));

    // The research was paid and runs for one jump; the next sector finishes it.
    const engine::Json started = Read("started.json");
    EXPECT_EQ(Key(started, "CurrentlyResearching"), "HyperDrive2Unlocked");
    EXPECT_EQ(started["save"]["ints"]["HyperDrive2UnlockedResearchDaysLeft"], 1);
    EXPECT_FLOAT_EQ(started["save"]["floats"]["PlayerHyperDrivePoint"].get<float>(), 1.0f);
    const engine::Json arrived = Read("arrived.json");
    EXPECT_EQ(arrived["scene"], neighbour);
    EXPECT_EQ(arrived["save"]["bools"]["HyperDrive2Unlocked"], true);
    EXPECT_EQ(Key(arrived, "CurrentlyResearching"), "");
    EXPECT_EQ(Fields(arrived, kResearch + "Lines/HyperDrive/HyperDrive2/Label", "Text")["text"], "Hyperdrive II");
    EXPECT_EQ(Fields(arrived, kResearch + "Lines/HyperDrive/HyperDrive3", "Button")["interactable"], true);
}

}  // namespace
}  // namespace fleet::testing
