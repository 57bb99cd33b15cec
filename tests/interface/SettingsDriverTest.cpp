// The options page in the game itself: the music level and the bloom chosen on the page in one run
// are applied in the next, in the main menu and in a sector.
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

class SettingsDriver : public GameDriverTest {
protected:
    engine::Json Dump(const std::string& name) const {
        return engine::Json::parse(*engine::Files::ReadAllText(dataDir / name));
    }

    static engine::Json Object(const engine::Json& dump, const std::string& path) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no object at " << path;
        return nullptr;
    }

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

    const int second = RunScript("scene Main Menu\nwait-real 1\ndump " + (dataDir / "menu.json").string() +
                                 "\nscene Level 65\nwait-real 2\ndump " + (dataDir / "sector.json").string() + "\nquit\n");
    ASSERT_EQ(second, 0) << stderrText;
    EXPECT_EQ(stderrText.find("[error] GraphicSettings"), std::string::npos) << stderrText;
    EXPECT_EQ(stderrText.find("[error] AudioScript"), std::string::npos) << stderrText;
    for (const char* file : {"menu.json", "sector.json"}) {
        const engine::Json dump = Dump(file);
        const float music = Fields(dump, "Settings", "AudioScript")["musicVolume"].get<float>();
        EXPECT_GT(music, 0.3f) << file;
        EXPECT_LT(music, 0.7f) << file;
        EXPECT_FLOAT_EQ(Fields(dump, page + "/Sound/Music", "Slider")["value"].get<float>(), music) << file;
        EXPECT_FALSE(Object(dump, "Post Processing")["activeSelf"].get<bool>()) << file << ": no bloom";
        EXPECT_EQ(Fields(dump, page + "/Graphics/Bloom", "Dropdown")["value"].get<int>(), 2) << file;
    }
}

TEST_F(SettingsDriver, BloomSparingTheInterfaceIsOffWhileTheGalaxyMapIsOpen) {
    const auto postProcessing = [this](const std::string& file) {
        return Object(Dump(file), "Post Processing")["activeSelf"].get<bool>();
    };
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
    EXPECT_TRUE(postProcessing("sector.json"));
    EXPECT_FALSE(postProcessing("map.json"));
    EXPECT_TRUE(postProcessing("back.json"));
}

TEST_F(SettingsDriver, ThePauseMenuOpensTheOptionsPageAndItsBackButtonReturns) {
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
    EXPECT_FALSE(Object(dump, "Page Manager/Options Page")["activeSelf"].get<bool>());
}

}  // namespace
}  // namespace fleet::testing
