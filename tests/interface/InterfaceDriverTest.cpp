// The small interface kit in the game itself: the tips carousel and the link buttons of the main
// menu, the faction icons' tooltips, the music and the smaller carousel of a sector's pause page.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

// Each test plays one script through RunScript with dump commands at the moments of interest, and
// checks the dumped scenes only after the run has ended. A check therefore sees the state at its
// dump, not the state at the end of the script.
class InterfaceDriver : public GameDriverTest {
protected:
    // Takes the first component that fits both path and type, and searches on past objects with
    // the same path that lack the type. A miss is recorded as a non-fatal failure and yields an
    // empty object, so the calling test carries on.
    static engine::Json Component(const engine::Json& dump, const std::string& path, const std::string& type) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path)
                for (const auto& component : object["components"])
                    if (component["type"] == type) return component["fields"];
        ADD_FAILURE() << "no " << type << " at " << path;
        return engine::Json::object();
    }

    // The texts of the carousel's tip labels that show.
    static std::vector<std::string> ShownTips(const engine::Json& dump, const std::string& carousel) {
        // The tips are clones that share one path, so several objects can match. Filtering by
        // activeSelf makes the length of the result the number of tips showing at once, which the
        // tests expect to be one.
        std::vector<std::string> shown;
        for (const auto& object : dump["objects"])
            if (object["path"] == carousel + "/Tip(Clone)" && object["activeSelf"].get<bool>())
                for (const auto& component : object["components"])
                    if (component["type"] == "Text") shown.push_back(component["fields"]["text"]);
        return shown;
    }
};

const std::string kMenuCarousel = "Page Manager/Main Page/Tips/Carousel";
const std::string kTouchText = "Touch Tooltip Canvas/Panel/Text";

TEST_F(InterfaceDriver, TheMenusTipsTurnBothWaysAndItsLinkButtonsAreOnlyLogged) {
    // Each click is followed by a second of real time, so the turn has finished before the dump.
    // The link clicks come last and are checked inside the script itself by expect-log.
    const int code = RunScript(
        "scene Main Menu\n"
        "wait-real 1\n" +
        Dump("first.json") +
        "click-object " + kMenuCarousel + "/Right\n"
        "wait-real 1\n" +
        Dump("right.json") +
        "click-object " + kMenuCarousel + "/Left\n"
        "wait-real 1\n" +
        Dump("left.json") +
        "click-object Page Manager/Main Page/Links/Discord\n"
        "expect-log Links: would open https://fleet.example/community/discord\n"
        "click-object Page Manager/Main Page/Links/Feedback\n"
        "expect-log Links: would open https://fleet.example/feedback\n"
        "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    // Any error line at all fails this test, while the sector test below looks only for tooltip
    // errors.
    EXPECT_EQ(stderrText.find("[error]"), std::string::npos) << stderrText;
    const auto first = ShownTips(Read("first.json"), kMenuCarousel);
    const auto right = ShownTips(Read("right.json"), kMenuCarousel);
    // Fatal checks, because first[0] is read next. They also show that a turn leaves exactly one
    // tip visible.
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_FALSE(first[0].empty());
    EXPECT_NE(right, first);
    // One step right and one step left must end on the starting tip, so Left has to undo Right
    // rather than merely show another text.
    EXPECT_EQ(ShownTips(Read("left.json"), kMenuCarousel), first);
}

TEST_F(InterfaceDriver, ASectorsFactionIconsNameTheSideAndStanceAndItsPausePageCarriesTheTips) {
    const std::string sides = "Page Manager/In Game Page/Sides/";
    const std::string pauseCarousel = "Page Manager/Pause Page/Tips/Carousel";
    // The first tooltip is closed, and its closing awaited, before the second icon is clicked.
    // Otherwise the wait for an active panel would be met at once by the old tooltip, and the dump
    // could hold the pirates' text again.
    const int code = RunScript(
        "scene Level 65\n"
        "wait-until Opening Crawl/Skip activeInHierarchy == true 20\n"
        "click-object Opening Crawl/Skip\n"
        "wait-real 1\n"
        "click-object " + sides + "Pirate\n"
        "wait-until Touch Tooltip Canvas/Panel activeSelf == true 5\n" +
        Dump("pirate.json") +
        "click-object Touch Tooltip Canvas/Panel\n"
        "wait-until Touch Tooltip Canvas/Panel activeSelf == false 5\n"
        "click-object " + sides + "Faction1\n"
        "wait-until Touch Tooltip Canvas/Panel activeSelf == true 5\n" +
        Dump("faction.json") +
        "click-object Touch Tooltip Canvas/Panel\n"
        "key Escape\n"
        "wait-until Page Manager/Pause Page activeSelf == true 5\n"
        "wait-real 0.5\n" +
        Dump("paused.json") +
        "click-object " + pauseCarousel + "/Right\n"
        "wait-real 1\n" +
        Dump("turned.json") + "quit\n",
        kPiratesInLevel65);
    ASSERT_EQ(code, 0) << stderrText;
    EXPECT_EQ(stderrText.find("[error] Tooltip"), std::string::npos) << stderrText;

    // A new game meets the pirates as enemies and the sector's owner as neutral.
    EXPECT_EQ(Component(Read("pirate.json"), kTouchText, "Text")["text"], "Pirates - Hostile");
    EXPECT_EQ(Component(Read("faction.json"), kTouchText, "Text")["text"], "Faction 1 - Neutral");

    const engine::Json paused = Read("paused.json");
    const auto shown = ShownTips(paused, pauseCarousel);
    // This single tip is kept as the reference for the dump taken after the carousel's turn.
    ASSERT_EQ(shown.size(), 1u);
    for (const auto& object : paused["objects"])
        if (object["path"] == "Page Manager/Pause Page/Tips") {
            // 0.75 has an exact binary form, so the whole array can be compared without a
            // tolerance.
            EXPECT_EQ(object["scale"], engine::Json::parse("[0.75, 0.75, 1.0]")) << "smaller outside the menu";
        }
    // The game is paused: the fades run on real time.
    EXPECT_NE(ShownTips(Read("turned.json"), pauseCarousel), shown);
    const engine::Json music = Component(paused, "Music", "AudioSource");
    EXPECT_EQ(music["clip"], "Music/RAZUZIZOR");
    EXPECT_TRUE(music["loop"].get<bool>());
    // 0.65 has no exact binary form, so the value is read back as a float and compared within a
    // few units of rounding.
    EXPECT_FLOAT_EQ(music["volume"].get<float>(), 0.65f);
}

}  // namespace
}  // namespace fleet::testing
