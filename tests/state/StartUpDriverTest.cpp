// The start-up and the save files through the driver with the game's own content: what the
// player's saves hold decides where the game goes on, and nothing of it is lost on the way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

namespace fs = std::filesystem;

const std::string kMoneyText = "Page Manager/In Game Page/Resources/Money Panel/Money";
const std::string kToTheMainMenu = "wait 5.2\nwait-real 0.6\n";
const std::string kContinue = "click Page Manager/Main Page/Menu Buttons/Continue Button\nwait-real 3\n";

class StartUpDriver : public GameDriverTest {
protected:
    fs::path GameData() const { return dataDir / "game"; }
    fs::path AutoSave() const { return GameData() / "SaveFiles" / "Auto Save.json"; }
    void WriteAutoSave(const std::string& text) const {
        fs::create_directories(AutoSave().parent_path());
        std::ofstream(AutoSave(), std::ios::binary) << text;
    }
    engine::Json Read(const fs::path& file) const { return engine::Json::parse(*engine::Files::ReadAllText(file)); }

    static engine::Json Object(const engine::Json& dump, const std::string& path) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        return nullptr;
    }
    static std::string Text(const engine::Json& dump, const std::string& path) {
        const engine::Json object = Object(dump, path);
        if (object.is_object())
            for (const auto& component : object["components"])
                if (component["type"] == "Text") return component["fields"]["text"];
        ADD_FAILURE() << "no text at " << path;
        return "";
    }
};

// A "Level 12" save of 4321 credits without a date (a record written without the member) is the
// player's game: Continue goes on with it, and nothing writes a fresh game over it.
TEST_F(StartUpDriver, ContinueGoesOnWithASaveThatHasNoDate) {
    WriteAutoSave(R"({"strings":{"AllEnemiesAreDone":"Level 12","SlotShip1Slot":"Ship2"},"floats":{"Money":4321.0}})");
    ASSERT_EQ(RunScript(kToTheMainMenu + kContinue + Dump("continued.json") + "quit\n"), 0) << stderrText;

    const engine::Json continued = Read(dataDir / "continued.json");
    EXPECT_EQ(continued["scene"], "Level 12");
    EXPECT_EQ(Text(continued, kMoneyText), "4321");
    const engine::Json save = Read(AutoSave());
    EXPECT_EQ(save["strings"]["AllEnemiesAreDone"], "Level 12");
    EXPECT_EQ(save["floats"]["Money"], 4321.0);
}

// A run begun in a sector has the save store, the kept object and the cloud of a run begun at the
// splash: the calm sector's auto save is written and uploaded.
TEST_F(StartUpDriver, ARunStartedInASectorBootsTheStartUpAndSaves) {
    ASSERT_EQ(RunScript("wait-real 6\n" + Dump("sector.json") + "quit\n", {"--scene", "Level 12"}), 0) << stderrText;

    EXPECT_EQ(stderrText.find("Unable to save data"), std::string::npos) << stderrText;
    EXPECT_EQ(stderrText.find("[error]"), std::string::npos) << stderrText;
    const engine::Json save = Read(AutoSave());
    EXPECT_EQ(save["strings"]["AllEnemiesAreDone"], "Level 12");
    EXPECT_EQ(save["floats"]["Money"], 5000.0);
    EXPECT_TRUE(fs::exists(GameData() / "CloudSaves" / "auto-save.dat"));
    EXPECT_TRUE(fs::exists(GameData() / "sectors-visited.json"));
    EXPECT_TRUE(Object(Read(dataDir / "sector.json"), "Kept Object").is_object());
}

// Such a run does not write its fresh game over the player's.
TEST_F(StartUpDriver, ARunStartedInASectorKeepsThePlayersAutoSave) {
    const std::string players = R"({"strings":{"AllEnemiesAreDone":"Level 40"},"floats":{"Money":4321.0}})";
    WriteAutoSave(players);
    ASSERT_EQ(RunScript("wait-real 6\nquit\n", {"--scene", "Level 12"}), 0) << stderrText;
    EXPECT_NE(stderrText.find("Saves: the auto save holds a game that this run did not load"), std::string::npos)
        << stderrText;
    EXPECT_EQ(*engine::Files::ReadAllText(AutoSave()), players);
}

// FIFOs in place of the files read at start would hold the start-up for ever; they are set aside
// as unreadable, and the game starts.
TEST_F(StartUpDriver, TheStartUpDoesNotWaitOnFifosInPlaceOfItsFiles) {
    for (const fs::path& file : {GameData() / "Saves-all.json", GameData() / "settings" / "settings.json",
                                 GameData() / "CloudSaves" / "account.json", GameData() / "sectors-visited.json"}) {
        fs::create_directories(file.parent_path());
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
    }
    ASSERT_EQ(RunScript(kToTheMainMenu + Dump("menu.json") + "quit\n"), 0) << stderrText;
    EXPECT_EQ(Read(dataDir / "menu.json")["scene"], "Main Menu");
    EXPECT_NE(stderrText.find("Saves: Saves-all.json cannot be read (not a regular file)"), std::string::npos);
    EXPECT_NE(stderrText.find("settings.json cannot be read (not a regular file)"), std::string::npos);
    EXPECT_FALSE(fs::exists(GameData() / "Saves-all.json"));
}

// Developer scenes are no place a save can send the game: Continue refuses the save and the menu
// stays, with its one save store.
TEST_F(StartUpDriver, ASaveNamingADeveloperSceneIsNotContinued) {
    for (const char* scene : {"Splash", "Battle Test"}) {
        SCOPED_TRACE(scene);
        WriteAutoSave(std::string(R"({"strings":{"AllEnemiesAreDone":")") + scene +
                      R"("},"floats":{"Money":10.0},"dateTime":"2024-03-01T10:00:00"})");
        ASSERT_EQ(RunScript(kToTheMainMenu + kContinue + Dump("menu.json") + "quit\n"), 0) << stderrText;
        EXPECT_EQ(Read(dataDir / "menu.json")["scene"], "Main Menu");
        EXPECT_NE(stderrText.find(std::string("LoadGame: the save goes on in \"") + scene + "\", which is no sector"),
                  std::string::npos)
            << stderrText;
        EXPECT_EQ(stderrText.find("a second save store woke"), std::string::npos) << stderrText;
    }
}

// A fleet slot naming a ship template that no longer exists flies the new-game ship, so the player
// has a fleet and the game goes on.
TEST_F(StartUpDriver, ASaveNamingAMissingShipTemplateStillHasAFleet) {
    WriteAutoSave(R"({"strings":{"AllEnemiesAreDone":"Level 12","SlotShip1Slot":"Ghost"},"floats":{"Money":100.0},)"
                  R"("dateTime":"2024-03-01T10:00:00"})");
    ASSERT_EQ(RunScript(kToTheMainMenu + kContinue + "wait 5\n" + Dump("sector.json") + "quit\n"), 0) << stderrText;

    const engine::Json sector = Read(dataDir / "sector.json");
    EXPECT_EQ(sector["scene"], "Level 12");
    const engine::Json ship = Object(sector, "Ship2(Clone)");
    ASSERT_TRUE(ship.is_object()) << "no fleet";
    EXPECT_TRUE(ship["activeSelf"].get<bool>());
    EXPECT_FALSE(Object(sector, "Page Manager/Game Over Page")["activeSelf"].get<bool>());
    EXPECT_NE(stderrText.find("no ship template named \"Ghost\" for fleet slot 1; it flies the new-game ship Ship2"),
              std::string::npos)
        << stderrText;
}

}  // namespace
}  // namespace fleet::testing
