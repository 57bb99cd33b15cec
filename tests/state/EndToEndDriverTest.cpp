// The whole game through the driver with its own content, from a fresh data folder: the splash,
// the main menu, a new game without the tutorial, the crawl of "Level 65", a fight with the
// sector's pirates until no hostile ship is left, the auto save and the quit; then a second run in
// the same folder continues into the same sector with the same money and the same fleet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

namespace fs = std::filesystem;

const std::string kInGame = "Page Manager/In Game Page/";
const std::string kMoneyText = kInGame + "Resources/Money Panel/Money";
const std::string kShip = "Ship2(Clone)";

// The splash hands over to the main menu after about five seconds; its buttons then fade in.
const std::string kToTheMainMenu = "wait 5.2\nwait-real 0.6\n";

// A new game opens on the crawl; once skipped, the first sector pauses behind the introduction until
// the player skips it.
const std::string kNewGameIntoLevel65 =
    "click Page Manager/Main Page/Menu Buttons/New Game Button\n"
    "frames 2\n"
    "click Page Manager/Tutorial Offer Page/Panel/Content/No\n"
    "wait-real 8\n"
    "click Opening Crawl/Skip\n"
    "wait-real 1\n" + kSkipTheIntroduction + "wait 2\n";

// With kPiratesInLevel65 two pirate warships spawn south of the fleet and come to it where it waits; speed 8
// shortens the fight. They are gone within five minutes of game time; the loot then glides to the
// fleet and is saved.
const std::string kFightThePirates =
    "click " + kInGame + "Controls/Faster\n"
    "click " + kInGame + "Controls/Faster\n"
    "click " + kInGame + "Controls/Faster\n"
    "wait 300\n";

const std::string kQuitThroughThePausePage =
    "key Escape\n"
    "frames 2\n"
    "click Page Manager/Pause Page/Panel/Content/Quit\n"
    "frames 2\n"
    "click Page Manager/Quit Page/Panel/Content/Yes\n"
    "frames 5\n";

class EndToEndDriver : public GameDriverTest {
protected:
    engine::Json Read(const fs::path& file) const { return engine::Json::parse(*engine::Files::ReadAllText(file)); }

    fs::path AutoSave() const { return dataDir / "game" / "SaveFiles" / "Auto Save.json"; }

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

    // Active ships at the scene's root with that flag of ShipController set.
    static std::vector<std::string> RootShips(const engine::Json& dump, const std::string& flag) {
        std::vector<std::string> ships;
        for (const auto& object : dump["objects"]) {
            const std::string path = object["path"];
            if (path.find('/') != std::string::npos || !object.value("activeSelf", true)) continue;
            for (const auto& component : object["components"])
                if (component["type"] == "ShipController" && component["fields"].value(flag, false)) ships.push_back(path);
        }
        return ships;
    }

    // Active ships at the scene's root that are hostile to the player: the pirates, and faction 1
    // only at war (not declared here).
    static std::vector<std::string> HostileShips(const engine::Json& dump) { return RootShips(dump, "isPirate"); }

    // The ship's stats sit on its stat canvas.
    static engine::Json ShipStats(const engine::Json& dump) {
        return Fields(dump, kShip + "/Stat Canvas(Clone)/Stats", "ShipStats");
    }

    static void ExpectNoErrorLines(const std::string& stderrText) {
        EXPECT_EQ(stderrText.find("[error]"), std::string::npos) << stderrText;
    }
};

TEST_F(EndToEndDriver, ANewGameFoughtToCalmIsSavedAndContinuedWithTheSameSectorMoneyAndFleet) {
    const int first = RunScript(kToTheMainMenu + kNewGameIntoLevel65 + Dump("started.json") + kFightThePirates +
                                Dump("calm.json") + kQuitThroughThePausePage,
                                kPiratesInLevel65);
    ASSERT_EQ(first, 0) << stderrText;
    ExpectNoErrorLines(stderrText);

    const engine::Json started = Read(dataDir / "started.json");
    const engine::Json calm = Read(dataDir / "calm.json");
    EXPECT_EQ(started["scene"], "Level 65");
    EXPECT_FALSE(HostileShips(started).empty()) << "no pirates to fight";
    EXPECT_TRUE(HostileShips(calm).empty());
    ASSERT_TRUE(Object(calm, kShip).is_object()) << "the fleet was lost";

    // The pirates' loot was picked up, so the money is no longer the starting amount.
    const std::string moneyAtStart = Fields(started, kMoneyText, "Text")["text"];
    const std::string moneyWhenCalm = Fields(calm, kMoneyText, "Text")["text"];
    EXPECT_EQ(moneyAtStart, "5000");
    EXPECT_NE(moneyWhenCalm, moneyAtStart);

    // The auto save holds the sector, the money and the fleet as they were when calm.
    const engine::Json save = Read(AutoSave());
    const engine::Json stats = ShipStats(calm);
    const std::string key = stats["key"];
    EXPECT_EQ(save["strings"]["AllEnemiesAreDone"], "Level 65");
    EXPECT_EQ(save["strings"]["SlotShip1Slot"], "Ship2");
    EXPECT_EQ(std::to_string(save["floats"]["Money"].get<int>()), moneyWhenCalm);
    EXPECT_EQ(save["floats"]["HullMain" + key].get<float>(), stats["hullShip"].get<float>());
    // Once calm, the save carries full shields.
    EXPECT_EQ(save["floats"]["ShieldMain" + key].get<float>(), stats["maxShield"].get<float>());

    const int second = RunScript(kToTheMainMenu + "click Page Manager/Main Page/Menu Buttons/Continue Button\n" +
                                 "wait-real 3\n" + Dump("continued.json") + "quit\n");
    ASSERT_EQ(second, 0) << stderrText;
    ExpectNoErrorLines(stderrText);

    const engine::Json continued = Read(dataDir / "continued.json");
    EXPECT_EQ(continued["scene"], "Level 65");
    EXPECT_FALSE(Object(continued, "Dialog Canvas/Dialog Page")["activeSelf"].get<bool>())
        << "a saved game is not introduced again";
    EXPECT_EQ(Fields(continued, kMoneyText, "Text")["text"], moneyWhenCalm);
    EXPECT_EQ(RootShips(continued, "isPlayer"), RootShips(calm, "isPlayer"));
    ASSERT_TRUE(Object(continued, kShip).is_object());
    const engine::Json again = ShipStats(continued);
    EXPECT_EQ(again["key"], key);
    EXPECT_EQ(again["hullShip"], save["floats"]["HullMain" + key].get<int>());
    EXPECT_EQ(again["shieldShip"].get<float>(), save["floats"]["ShieldMain" + key].get<float>());
    EXPECT_EQ(Read(AutoSave())["floats"]["Money"], save["floats"]["Money"]);
}

}  // namespace
}  // namespace fleet::testing
