// The guiding dialogs in play, from the main menu: a new game's first sector greets the player with
// the introduction as the opening crawl ends and hands the game back at its end or its skip; once
// saved, the next sector does not greet again; the tutorial teaches its lessons to the last and
// brings its ships on in sight.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

const std::string kPlayer = "Page Manager";
const std::string kPage = "Dialog Canvas/Dialog Page";
const std::string kContinue = kPage + "/Continue";
const std::string kPause = "Page Manager/In Game Page/Controls/Pause";
const std::string kEnemy = "Tutorial Enemy";
const std::string kFactionShips = "Tutorial Faction Ships";

class DialogDriver : public GameDriverTest {
protected:
    // From the splash to the main menu's new game, answering the tutorial offer.
    static std::string NewGame(const std::string& tutorialAnswer) {
        return "wait 5.2\nwait-real 2\nclick Page Manager/Main Page/Menu Buttons/New Game Button\nframes 2\n"
               "click Page Manager/Tutorial Offer Page/Panel/Content/" + tutorialAnswer + "\n";
    }
    // Presses continue on the sentence that stands complete: the first, typed under the opening
    // crawl. The presses go where the button is on the screen, so nothing may cover it.
    static std::string PressOnTheTypedSentence() {
        return "wait-until " + kPlayer + " DialogManager.isTyping == false 30\nclick-object " + kContinue + "\nframes 3\n";
    }
    // Presses continue through `sentences` more: once while each types, which completes it, and once
    // more to go on.
    static std::string PressThrough(int sentences) {
        std::string script;
        for (int i = 0; i < sentences; ++i)
            script += "wait-until " + kPlayer + " DialogManager.isTyping == true 60\n"
                      "click-object " + kContinue + "\nframes 3\n"
                      "wait-until " + kPlayer + " DialogManager.isTyping == false 1\n"
                      "click-object " + kContinue + "\nframes 3\n";
        return script;
    }
    static std::string ContinueThrough(int sentences) { return PressOnTheTypedSentence() + PressThrough(sentences - 1); }
    engine::Json Object(const std::string& file, const std::string& path) const {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / file));
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no " << path << " in " << file;
        return engine::Json::object();
    }
    engine::Json Position(const std::string& file, const std::string& path) const {
        return Object(file, path)["position"];
    }
    engine::Json Component(const std::string& file, const std::string& path, const std::string& type) const {
        const engine::Json object = Object(file, path);
        for (const auto& component : object["components"])
            if (component["type"] == type) return component;
        ADD_FAILURE() << "no " << type << " on " << path;
        return engine::Json::object();
    }
};

TEST_F(DialogDriver, ANewGamesFirstSectorGreetsThePlayerAndHandsTheGameBack) {
    const int code = RunScript(
        NewGame("No") + "wait-until Opening Crawl activeSelf == false 30\n"
        "wait-until " + kPage + " activeInHierarchy == true 3\n"
        "wait-until " + kPage + " CanvasGroup.alpha == 1 3\n" +
        Dump("greeted.json") + ContinueThrough(10) +
        "wait-until " + kPlayer + " PageManager.isInGamePause == false 1\n"
        "wait 3\n" + Dump("after.json") + "quit\n");
    ASSERT_EQ(code, 0) << stderrText;

    EXPECT_TRUE(Object("greeted.json", kPage + "/Skip")["activeInHierarchy"].get<bool>());
    EXPECT_FALSE(Component("greeted.json", kPage + "/Text", "Text")["fields"]["text"].get<std::string>().empty());
    EXPECT_FALSE(Component("greeted.json", kPause, "Button")["fields"]["interactable"]
                     .get<bool>());
    EXPECT_TRUE(Component("greeted.json", kPlayer, "PageManager")["fields"]["isInGamePause"].get<bool>())
        << "the sector stands paused behind the introduction";

    EXPECT_FALSE(Object("after.json", kPage)["activeSelf"].get<bool>());
    EXPECT_FALSE(Component("after.json", kPlayer, "DialogManager")["enabled"].get<bool>());
    EXPECT_TRUE(Component("after.json", kPause, "Button")["fields"]["interactable"]
                    .get<bool>());
    EXPECT_EQ(Component("after.json", "Fade/Fade Image", "Image")["fields"]["color"][3].get<int>(), 0)
        << "the scene's fade has cleared";
}

// The first auto save comes within seconds of the start (the sector holds no enemy of the player's
// yet) and names the sector to go on in, so the next sector is not introduced again.
TEST_F(DialogDriver, SkippingTheIntroductionHandsTheGameBackAndASavedGameIsNotIntroducedAgain) {
    const int code = RunScript(NewGame("No") + "wait-until Opening Crawl activeSelf == false 30\n" +
                               kSkipTheIntroduction + "wait 2\n" + Dump("skipped.json") +
                               "scene Level 64\nwait-real 3\n" + Dump("next.json") + "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    EXPECT_FALSE(Object("skipped.json", kPage)["activeSelf"].get<bool>());
    EXPECT_FALSE(Component("skipped.json", kPlayer, "DialogManager")["enabled"].get<bool>());
    EXPECT_FALSE(Component("skipped.json", kPlayer, "PageManager")["fields"]["isInGamePause"].get<bool>());
    EXPECT_TRUE(Component("skipped.json", kPause, "Button")["fields"]["interactable"].get<bool>());

    const auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / "skipped.json"));
    ASSERT_TRUE(dump["save"]["strings"].contains("AllEnemiesAreDone"));
    EXPECT_FALSE(Component("next.json", kPlayer, "DialogManager")["enabled"].get<bool>());
    EXPECT_FALSE(Object("next.json", kPage)["activeSelf"].get<bool>());
    EXPECT_TRUE(Component("next.json", kPause, "Button")["fields"]["interactable"].get<bool>());
}

// Touch devices are the game's platform, so the touch variant plays.
TEST_F(DialogDriver, TheTutorialTeachesToItsLastLessonAndBringsItsShipsOnInSight) {
    // Groups 1 to 4 hold thirteen typed sentences; the next press meets the enemy's marker.
    const int code = RunScript(NewGame("Yes") + "wait-until Opening Crawl/Skip activeSelf == true 30\n"
                               "click Opening Crawl/Skip\nwait-until " + kPage + " activeInHierarchy == true 5\n" +
                               Dump("start.json") + PressOnTheTypedSentence() + PressThrough(12) + "frames 2\n" +
                               Dump("enemy.json") + PressThrough(8) + "frames 3\n" + Dump("end.json") + "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    EXPECT_FALSE(Object("start.json", kEnemy)["activeSelf"].get<bool>());
    EXPECT_FALSE(Object("start.json", kFactionShips)["activeSelf"].get<bool>());
    EXPECT_FALSE(Object("start.json", kPage + "/Skip")["activeSelf"].get<bool>());
    EXPECT_TRUE(Component("start.json", kPause, "Button")["fields"]["interactable"].get<bool>());

    EXPECT_TRUE(Object("enemy.json", kEnemy)["activeSelf"].get<bool>());
    EXPECT_TRUE(Object("enemy.json", kFactionShips)["activeSelf"].get<bool>());
    const engine::Json sides = Component("enemy.json", "Sector", "EnemyAllyList")["fields"];
    EXPECT_TRUE(sides["isPiratePresent"].get<bool>());
    EXPECT_TRUE(sides["isFaction1Present"].get<bool>());
    EXPECT_TRUE(sides["isFaction2Present"].get<bool>());
    EXPECT_FALSE(Object("enemy.json", kPage)["activeSelf"].get<bool>()) << "the marker closed its group";
    // In the camera's view: its half height up and down, and 16:9 of that across.
    const engine::Json camera = Position("enemy.json", "Main Camera");
    const float halfHeight = Component("enemy.json", "Main Camera", "Camera")["fields"]["orthographicSize"].get<float>();
    for (const std::string& ship : {kEnemy, kFactionShips + "/Faction1 Ship", kFactionShips + "/Faction2 Ship"}) {
        const engine::Json at = Position("enemy.json", ship);
        EXPECT_LT(std::abs(at[0].get<float>() - camera[0].get<float>()), halfHeight * 16 / 9) << ship;
        EXPECT_LT(std::abs(at[1].get<float>() - camera[1].get<float>()), halfHeight) << ship;
    }

    const engine::Json player = Component("end.json", kPlayer, "DialogManager");
    EXPECT_EQ(player["fields"]["dialogs"], (engine::Json{{"template", "Dialogs/Tutorial Touch"}}));
    EXPECT_EQ(player["fields"]["arrayIndex"].get<int>(), 5);
    EXPECT_EQ(player["fields"]["elementIndex"].get<int>(), 4);
    EXPECT_TRUE(player["enabled"].get<bool>());
    EXPECT_FALSE(Object("end.json", kPage)["activeSelf"].get<bool>());
    EXPECT_FALSE(Component("end.json", kPlayer, "PageManager")["fields"]["isInGamePause"].get<bool>());
}

}  // namespace
}  // namespace fleet::testing
