// The guiding dialogs in play, from the main menu: a new game's first sector greets the player with
// the introduction as the opening crawl ends and hands the game back at its end; the tutorial
// teaches its lessons to the last.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

const std::string kPlayer = "Page Manager";
const std::string kPage = "Dialog Canvas/Dialog Page";
const std::string kContinue = kPage + "/Continue";

class DialogDriver : public GameDriverTest {
protected:
    // From the splash to the main menu's new game, answering the tutorial offer.
    static std::string NewGame(const std::string& tutorialAnswer) {
        return "wait 5.2\nwait-real 2\nclick Page Manager/Main Page/Menu Buttons/New Game Button\nframes 2\n"
               "click Page Manager/Tutorial Offer Page/Panel/Content/" + tutorialAnswer + "\n";
    }
    // Presses continue through `sentences` typed sentences. The first was typed under the opening
    // crawl and stands complete; every later one is pressed once while it types, which completes
    // it, and once more to go on. The presses go where the button is on the screen, so nothing may
    // cover it.
    static std::string ContinueThrough(int sentences) {
        std::string script = "wait-until " + kPlayer + " DialogManager.isTyping == false 30\n"
                             "click-object " + kContinue + "\nframes 3\n";
        for (int i = 1; i < sentences; ++i)
            script += "wait-until " + kPlayer + " DialogManager.isTyping == true 60\n"
                      "click-object " + kContinue + "\nframes 3\n"
                      "wait-until " + kPlayer + " DialogManager.isTyping == false 1\n"
                      "click-object " + kContinue + "\nframes 3\n";
        return script;
    }
    std::string Dump(const std::string& name) const { return "dump " + (dataDir / name).string() + "\n"; }

    engine::Json Object(const std::string& file, const std::string& path) const {
        auto dump = engine::Json::parse(*engine::Files::ReadAllText(dataDir / file));
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no " << path << " in " << file;
        return engine::Json::object();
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
    EXPECT_FALSE(Component("greeted.json", "Page Manager/In Game Page/Controls/Pause", "Button")["fields"]["interactable"]
                     .get<bool>());
    EXPECT_TRUE(Component("greeted.json", kPlayer, "PageManager")["fields"]["isInGamePause"].get<bool>())
        << "the sector stands paused behind the introduction";

    EXPECT_FALSE(Object("after.json", kPage)["activeSelf"].get<bool>());
    EXPECT_FALSE(Component("after.json", kPlayer, "DialogManager")["enabled"].get<bool>());
    EXPECT_TRUE(Component("after.json", "Page Manager/In Game Page/Controls/Pause", "Button")["fields"]["interactable"]
                    .get<bool>());
    EXPECT_EQ(Component("after.json", "Fade/Fade Image", "Image")["fields"]["color"][3].get<int>(), 0)
        << "the scene's fade has cleared";
}

TEST_F(DialogDriver, TheTutorialTeachesToItsLastLesson) {
    const int code = RunScript(NewGame("Yes") + "wait-until Opening Crawl/Skip activeSelf == true 30\n"
                               "click Opening Crawl/Skip\n" + ContinueThrough(21) + "frames 3\n" + Dump("end.json") +
                               "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    const engine::Json player = Component("end.json", kPlayer, "DialogManager");
    EXPECT_EQ(player["fields"]["dialogs"], (engine::Json{{"template", "Dialogs/Tutorial Touch"}}));
    EXPECT_EQ(player["fields"]["arrayIndex"].get<int>(), 5);
    EXPECT_EQ(player["fields"]["elementIndex"].get<int>(), 4);
    EXPECT_TRUE(player["enabled"].get<bool>());
    EXPECT_FALSE(Object("end.json", kPage)["activeSelf"].get<bool>());
    EXPECT_TRUE(Object("end.json", "Tutorial Faction Ships")["activeSelf"].get<bool>());
    EXPECT_FALSE(Component("end.json", kPlayer, "PageManager")["fields"]["isInGamePause"].get<bool>());
}

}  // namespace
}  // namespace fleet::testing
