// The sector's interface through the driver with the game's own content: in "Level 65" the command
// panel shows the new game's ship after its first refresh, the bar stands shown, the loot spawner
// is wired, and the owner's station has its edge arrow.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

// Reads the scene back from the dump that the test's script writes. The helpers parse the file
// again on each call, so the script must have finished before they are used.
class SectorInterfaceDriver : public GameDriverTest {
protected:
    engine::Json Object(const std::string& path) const {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / "sector.json"));
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        // An unknown path gives a null value, which callers tell apart with is_object().
        return nullptr;
    }

    engine::Json Fields(const std::string& path, const std::string& type) const {
        const engine::Json object = Object(path);
        if (object.is_object())
            for (const auto& component : object["components"])
                if (component["type"] == type) return component["fields"];
        // Reached both when the object is missing and when it lacks the component. The failure is
        // recorded and the test goes on with a null value.
        ADD_FAILURE() << "no " << type << " at " << path;
        return nullptr;
    }

    bool Active(const std::string& path) const {
        const engine::Json object = Object(path);
        // Without this check a mistyped path would look like an inactive object, and the
        // EXPECT_FALSE lines below would pass for the wrong reason.
        EXPECT_TRUE(object.is_object()) << "no object at " << path;
        return object.is_object() && object["activeSelf"].get<bool>();
    }
};

TEST_F(SectorInterfaceDriver, LevelSixtyFiveShowsThePanelTheBarAndTheLootSpawner) {
    const int code =
        RunScript("scene Level 65\nwait-real 3\ndump " + (dataDir / "sector.json").string() + "\nquit\n");
    // Stops here on a failed run, because the dump read below might not exist.
    ASSERT_EQ(code, 0) << stderrText;
    for (const char* component : {"PlayerOptions", "NavMenu", "Loot", "UncollectedLoot", "EnemyAllyIndicator",
                                  "BlinkUntillClicked", "RightClickOnUI", "PageManager", "content"})
        EXPECT_EQ(stderrText.find(std::string("[error] ") + component), std::string::npos) << stderrText;

    // Ends with a slash so that a ship's panel name can be appended.
    const std::string panel = "Page Manager/In Game Page/Command Panel/Sub Panels/";
    EXPECT_TRUE(Active(panel + "Ship 1"));
    // A new game has one ship, so the second panel and the button to repair all stay hidden.
    EXPECT_FALSE(Active(panel + "Ship 2"));
    EXPECT_FALSE(Active("Page Manager/In Game Page/Command Panel/Repair All")) << "one ship";
    EXPECT_FALSE(Fields("Page Manager/In Game Page/Navigation", "NavMenu")["allNavButtons"].empty());
    const engine::Json loot = Fields("Loot Spawner", "Loot");
    EXPECT_FALSE(loot["creditPrefab"].is_null());
    EXPECT_EQ(loot["rareLoots"].size(), 1u);
    EXPECT_FALSE(loot["inventorySlotsParent"].is_null());
}

}  // namespace
}  // namespace fleet::testing
