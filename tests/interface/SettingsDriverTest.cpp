// The options page in the game itself: the music level and the bloom chosen on the page in one run
// are applied in the next, in the main menu and in a sector.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

// The tests choose options by clicking on the page and then look at dumps. Where a choice has to
// survive a restart, a second run touches no control, so whatever it shows was carried over from
// the first run.
class SettingsDriver : public GameDriverTest {
protected:
    // Parses a dump that a finished script wrote into the data folder, so it can only be called
    // after RunScript.
    engine::Json Dump(const std::string& name) const {
        return engine::Json::parse(*engine::Files::ReadAllText(dataDir / name));
    }

    // Returns a copy of the first object at the path. A miss records a failure and returns a JSON
    // null, which Fields recognises by its is_object check.
    static engine::Json Object(const engine::Json& dump, const std::string& path) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no object at " << path;
        return nullptr;
    }

    // A missing object is reported twice, once by Object and once here, and the search through its
    // components is skipped because there is nothing to iterate over. Both kinds of miss return a
    // JSON null.
    static engine::Json Fields(const engine::Json& dump, const std::string& path, const std::string& type) {
        const engine::Json object = Object(dump, path);
        if (object.is_object())
            for (const auto& component : object["components"])
                if (component["type"] == type) return component["fields"];
        ADD_FAILURE() << "no " << type << " at " << path;
        return nullptr;
    }
};

constexpr const char* kPage = "Page Manager/Options Page/Panel/Content";

TEST_F(SettingsDriver, TheMusicLevelAndTheBloomChosenOnThePageAreAppliedAtTheNextStart) {
    const std::string page = kPage;
    // Every tab click is followed by a wait for its panel, since the controls on it can only be
    // clicked once it is showing. The dropdown gets a short pause for its list to open before an
    // item is picked. The last wait shows that the bloom choice already takes effect in this run.
    const int first = RunScript(
        "scene Main Menu\n"
        "wait-real 1\n"
        "click-object Page Manager/Main Page/Menu Buttons/Options Button\n"
        "wait-until Page Manager/Options Page activeSelf == true 5\n"
        "click-object " + page + "/Tabs/Sound Tab\n"
        "wait-until " + page + "/Sound activeSelf == true 5\n"
        "click-object " + page + "/Sound/Music\n"
        "click-object " + page + "/Tabs/Graphics Tab\n"
        "wait-until " + page + "/Graphics activeSelf == true 5\n"
        "click-object " + page + "/Graphics/Bloom\n"
        "wait-real 0.2\n"
        "click-object Page Manager/Options Page/Dropdown List/Item 2: Disable everywhere\n"
        "wait-until Post Processing activeSelf == false 5\n"
        "quit\n");
    ASSERT_EQ(first, 0) << stderrText;

    // Both scenes are dumped in one run, so the settings have to hold in the menu and again after
    // the change to the sector.
    const int second = RunScript("scene Main Menu\nwait-real 1\ndump " + (dataDir / "menu.json").string() +
                                 "\nscene Level 65\nwait-real 2\ndump " + (dataDir / "sector.json").string() + "\nquit\n");
    ASSERT_EQ(second, 0) << stderrText;
    // stderrText is checked after the second run, the one that loads the stored choices.
    EXPECT_EQ(stderrText.find("[error] GraphicSettings"), std::string::npos) << stderrText;
    EXPECT_EQ(stderrText.find("[error] AudioScript"), std::string::npos) << stderrText;
    for (const char* file : {"menu.json", "sector.json"}) {
        const engine::Json dump = Dump(file);
        const float music = Fields(dump, "Settings", "AudioScript")["musicVolume"].get<float>();
        // A press at the middle of the music slider gives about a half. The wide band tolerates
        // the exact point of the press, yet excludes both ends of the range, 0 and 1.
        EXPECT_GT(music, 0.3f) << file;
        EXPECT_LT(music, 0.7f) << file;
        // The slider must agree with the level held by the component, so the page does not show
        // one value while another is in use.
        EXPECT_FLOAT_EQ(Fields(dump, page + "/Sound/Music", "Slider")["value"].get<float>(), music) << file;
        EXPECT_FALSE(Object(dump, "Post Processing")["activeSelf"].get<bool>()) << file << ": no bloom";
        // Item 2 of the list was clicked, and the dropdown's value is that index.
        EXPECT_EQ(Fields(dump, page + "/Graphics/Bloom", "Dropdown")["value"].get<int>(), 2) << file;
    }
}

// Each control pressed once on the page; a slider is pressed at its middle.
struct PageControl {
    // Starts with a slash, as it is appended to the page's path.
    const char* path;
    const char* type;
    const char* field;
    // The JSON type decides the comparison: a floating-point value is compared with a tolerance, a
    // bool or an integer exactly. A slider's value must therefore be written as 1.0 and not as 1.
    engine::Json chosen;
};

TEST_F(SettingsDriver, EveryOtherChoiceOnThePageIsShownAndAppliedAtTheNextStart) {
    const std::string page = kPage;
    const std::string list = "click-object Page Manager/Options Page/Dropdown List/";
    // The slider values are the middles of their ranges: 0.5 for 0 to 1, 1.0 for 0 to 2, and 1.6
    // for 0.2 to 3.0, as (0.2 + 3.0) / 2. The dropdown values are the indexes of the items clicked
    // in the script. This table and the script below must be changed together.
    const PageControl controls[] = {
        {"/Graphics/Send Logs", "Toggle", "isOn", false},
        {"/Graphics/Interface Scaling", "Slider", "value", 0.5},
        {"/Graphics/Bloom Strength", "Slider", "value", 1.0},
        {"/Graphics/Frame Rate", "Dropdown", "value", 2},
        {"/Graphics/Anti-aliasing", "Dropdown", "value", 0},
        {"/Sound/Effects", "Slider", "value", 0.5},
        {"/Sound/Sound On", "Toggle", "isOn", false},
        {"/Controls/Pan", "Slider", "value", 1.6},
        {"/Controls/Zoom", "Slider", "value", 1.6},
        {"/Controls/Left Handed", "Toggle", "isOn", true},
    };
    // The graphics controls are clicked without choosing a tab first, so the script relies on the
    // page opening at that tab. The sound and controls tabs are selected and awaited before their
    // controls are used.
    const int first = RunScript(
        "scene Main Menu\n"
        "wait-real 1\n"
        "click-object Page Manager/Main Page/Menu Buttons/Options Button\n"
        "wait-until Page Manager/Options Page activeSelf == true 5\n"
        "click-object " + page + "/Graphics/Send Logs\n"
        "click-object " + page + "/Graphics/Interface Scaling\n"
        "click-object " + page + "/Graphics/Bloom Strength\n"
        "click-object " + page + "/Graphics/Frame Rate\n" +
        list + "Item 2: 60\n"
        "click-object " + page + "/Graphics/Anti-aliasing\n" +
        list + "Item 0: None\n"
        "click-object " + page + "/Tabs/Sound Tab\n"
        "wait-until " + page + "/Sound activeSelf == true 5\n"
        "click-object " + page + "/Sound/Effects\n"
        "click-object " + page + "/Sound/Sound On\n"
        "click-object " + page + "/Tabs/Controls Tab\n"
        "wait-until " + page + "/Controls activeSelf == true 5\n"
        "click-object " + page + "/Controls/Pan\n"
        "click-object " + page + "/Controls/Zoom\n"
        "click-object " + page + "/Controls/Left Handed\n"
        "quit\n");
    ASSERT_EQ(first, 0) << stderrText;

    // This run goes straight to the sector without passing through the main menu, so the stored
    // choices must be applied by the sector's own start.
    const int second = RunScript("scene Level 65\nwait-real 2\ndump " + (dataDir / "sector.json").string() + "\nquit\n");
    ASSERT_EQ(second, 0) << stderrText;
    EXPECT_EQ(stderrText.find("[error] GraphicSettings"), std::string::npos) << stderrText;
    const engine::Json dump = Dump("sector.json");
    for (const PageControl& control : controls) {
        const engine::Json shown = Fields(dump, page + control.path, control.type)[control.field];
        // A float holding 1.6 differs slightly from the double 1.6 once it is widened, hence the
        // tolerance.
        if (control.chosen.is_number_float()) EXPECT_NEAR(shown.get<double>(), control.chosen.get<double>(), 1e-4) << control.path;
        else EXPECT_EQ(shown, control.chosen) << control.path;
    }
    // The loop above covers only what the page shows. These checks follow four of the choices to
    // the camera, the canvas scaler and the post-processing that use them.
    const engine::Json camera = Fields(dump, "Main Camera", "DragCamera2D");
    EXPECT_NEAR(camera["dragSpeed"].get<double>(), 1.6, 1e-4);
    EXPECT_NEAR(camera["zoomStep"].get<double>(), 1.6, 1e-4);
    // 0.5 here and 1.0 below are exact in binary, so plain equality works where 1.6 needed a
    // tolerance.
    EXPECT_EQ(Fields(dump, "Page Manager/In Game Page", "CanvasScaler")["matchWidthOrHeight"], 0.5);
    EXPECT_EQ(Fields(dump, "Post Processing", "PostProcessVolume")["bloomIntensity"], 1.0);
}

TEST_F(SettingsDriver, BloomSparingTheInterfaceIsOffWhileTheGalaxyMapIsOpen) {
    // Reads only the object's own active flag, which is how the bloom is switched off as a whole.
    const auto postProcessing = [this](const std::string& file) {
        return Object(Dump(file), "Post Processing")["activeSelf"].get<bool>();
    };
    // The choice is made in the menu and the sector is loaded in the same run, so this covers the
    // change of scene and not a restart. The three dumps are taken before the map opens, while it
    // is open and after it has closed.
    const int code = RunScript(
        "scene Main Menu\n"
        "wait-real 1\n"
        "click-object Page Manager/Main Page/Menu Buttons/Options Button\n"
        "wait-until Page Manager/Options Page activeSelf == true 5\n"
        "click-object " + std::string(kPage) + "/Graphics/Bloom\n"
        "wait-real 0.2\n"
        "click-object Page Manager/Options Page/Dropdown List/Item 1: Disable for interface\n"
        "scene Level 65\n"
        "wait-until Opening Crawl/Skip activeInHierarchy == true 20\n"
        "click-object Opening Crawl/Skip\n"
        "wait-real 1\n"
        "dump " + (dataDir / "sector.json").string() + "\n"
        "key M\n"
        "wait-until Page Manager/Map Page activeSelf == true 5\n"
        "dump " + (dataDir / "map.json").string() + "\n"
        "click-object Page Manager/Map Page/Map Frame/Back\n"
        "wait-until Page Manager/Map Page activeSelf == false 5\n"
        "dump " + (dataDir / "back.json").string() + "\n"
        "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    EXPECT_EQ(stderrText.find("[error] TargetMover"), std::string::npos) << stderrText;
    // The on, off, on sequence ties the change to the map: the bloom is on in the sector, so the
    // choice alone does not turn it off, and it returns when the map closes.
    EXPECT_TRUE(postProcessing("sector.json"));
    EXPECT_FALSE(postProcessing("map.json"));
    EXPECT_TRUE(postProcessing("back.json"));
}

TEST_F(SettingsDriver, ThePauseMenuOpensTheOptionsPageAndItsBackButtonReturns) {
    // The wait after the click on Back already proves that the pause page is active again, as the
    // script would otherwise not end with code 0.
    const int code = RunScript(
        "scene Level 65\n"
        "wait-until Opening Crawl/Skip activeInHierarchy == true 20\n"
        "click-object Opening Crawl/Skip\n"
        "wait-real 1\n"
        "key Escape\n"
        "wait-until Page Manager/Pause Page activeSelf == true 5\n"
        "click-object Page Manager/Pause Page/Panel/Header/Options\n"
        "wait-until Page Manager/Options Page activeSelf == true 5\n"
        "click-object " + std::string(kPage) + "/Back\n"
        "wait-until Page Manager/Pause Page activeSelf == true 5\n"
        "dump " + (dataDir / "pause.json").string() + "\n"
        "quit\n");
    ASSERT_EQ(code, 0) << stderrText;
    const engine::Json dump = Dump("pause.json");
    // Completes the return: the options page must have closed, not merely have the pause page
    // active along with it.
    EXPECT_FALSE(Object(dump, "Page Manager/Options Page")["activeSelf"].get<bool>());
}

}  // namespace
}  // namespace fleet::testing
