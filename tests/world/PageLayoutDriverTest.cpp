// Every page fits the screen from 1024x600 up. In "Main Menu" and in a sector, at each screen size,
// the test opens every page the page manager holds and every popup a button brings up, one at a
// time from the scene's start, and checks what is shown then: each control lies on the screen, no
// two controls overlap (nor does the save icon cover one), each label stays on its control, and
// everything the page draws lies on the screen.
//
// The pages come from the scenes themselves: the children of the page manager's object, and the
// popups that buttons' bindings bring up. A page opens by pressing a button bound to bring it up
// (after opening the page that button is on). A page that no such button opens needs its steps in
// kOpeningSteps: one line with the page's path and the driver lines that open it from the scene's
// start, separated by "; ". A panel a page shows only after a press on it needs its lines in
// kStepsOnItsPage, run once its page is open. A page the test cannot open fails it, naming the page.
//
// The sector is entered by continuing a prepared save: a calm "Level 65" (its pirates beaten), two
// ships of which the first is damaged (the repair popups), too little money (the wait-in-sector
// button) and the station's stock kept (the shops' cards), so that every page that needs such a
// state can be reached. 1600x900 is not checked apart: it shows the 1920x1080 layout scaled down.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/platform/Files.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

using engine::Json;

// Pages no button brings up, or whose button needs a step first: path, then the driver lines.
const std::map<std::string, std::string> kOpeningSteps = {
    {"Page Manager/Map Page", "click Page Manager/In Game Page/Map"},
    {"Page Manager/Formation Page", "click Page Manager/In Game Page/Navigation/Formation"},
    {"Page Manager/Research Page", "click Page Manager/In Game Page/Navigation/Research"},
    {"Page Manager/Loadouts Page", "click Page Manager/In Game Page/Navigation/Loadouts"},
    {"Page Manager/Missions Page", "click Page Manager/In Game Page/Navigation/Missions"},
    {"Page Manager/Station Page", "click Page Manager/In Game Page/Navigation/Station"},
    {"Page Manager/In Game Page/Sides/Faction2/Popup",
     "show Page Manager/In Game Page/Sides/Faction2; click Page Manager/In Game Page/Sides/Faction2"},
    {"Page Manager/In Game Page/Sides/Pirate/Popup",
     "show Page Manager/In Game Page/Sides/Pirate; click Page Manager/In Game Page/Sides/Pirate"},
    {"Page Manager/In Game Page/Command Panel/Repair Page",
     "click Page Manager/In Game Page/Command Panel/Sub Panels/Ship 1/Controls/Repair"},
    {"Page Manager/In Game Page/Command Panel/Repair All Page", "click Page Manager/In Game Page/Command Panel/Repair All"},
    {"Page Manager/Overwrite Page",
     "click Menu Canvas/Menu; click Page Manager/Pause Page/Panel/Content/Save; "
     "click Page Manager/Load Page/Panel/Content/Slots/Manual Slot 1; click Page Manager/Load Page/Panel/Content/Save"},
    {"Page Manager/New Game Warning Page", "click Page Manager/Main Page/Menu Buttons/New Game Button"},
    {"Page Manager/Tutorial Offer Page", "show Page Manager/Tutorial Offer Page"},
    {"Page Manager/Game Over Page", "show Page Manager/Game Over Page"},
    {"Page Manager/Hyper Jump Page", "show Page Manager/Hyper Jump Page"},
    {"Page Manager/Loading Page", "show Page Manager/Loading Page"},
    {"Page Manager/Login Failed", "show Page Manager/Login Failed"},
};

// Panels a page shows only after a press on it (a map node, a shop's card, a tab): path, then the
// driver lines run once the page it is on is open, however that page opens in the scene.
const std::map<std::string, std::string> kStepsOnItsPage = {
    {"Page Manager/Map Page/Map Frame/Panel",
     "wait-until Page Manager/Map Page/Map View activeInHierarchy == true 5; "
     "click-object Page Manager/Map Page/Map View/Map Plane/Map Nodes/Level 2"},
    {"Page Manager/Map Page/Map Frame/Ambushed", "show Page Manager/Map Page/Map Frame/Ambushed"},
    {"Page Manager/Map Page/Map Frame/Escort Stop", "show Page Manager/Map Page/Map Frame/Escort Stop"},
    {"Page Manager/Module Shop Page/Panel/Content/Shop/Info",
     "click Page Manager/Module Shop Page/Panel/Content/Shop/Stock Area/Stock/Laser1"},
    {"Page Manager/Ship Shop Page/Panel/Content/Shop/Info/Panel Middle",
     "click Page Manager/Ship Shop Page/Panel/Content/Shop/Station Ships/Places/Place 1/Ship1"},
    {"Page Manager/Options Page/Panel/Content/Sound", "click Page Manager/Options Page/Panel/Content/Tabs/Sound Tab"},
    {"Page Manager/Options Page/Panel/Content/Controls",
     "click Page Manager/Options Page/Panel/Content/Tabs/Controls Tab"},
};

struct ScreenSize {
    int width;
    int height;
};

struct LayoutCase {
    const char* scene;
    // Run once before the first page: how the scene is entered.
    const char* entry;
    // Run before each page: the scene afresh, once its bar and panels have settled and while the
    // first auto save blinks its icon.
    const char* start;
    ScreenSize size;
};

std::string Name(const ::testing::TestParamInfo<LayoutCase>& info) {
    std::string name = std::string(info.param.scene) + "_" + std::to_string(info.param.size.width) + "x" +
                       std::to_string(info.param.size.height);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

constexpr const char* kMenuEntry = "scene Main Menu\nwait-real 1\n";
// A page that paused the game leaves it paused through the driver's scene loads (the game's own
// loads set the speed back), so each start sets it.
constexpr const char* kMenuStart = "scene Main Menu\nspeed 1\nwait-real 1\n";
constexpr const char* kSectorEntry =
    "scene Main Menu\nwait-real 1\nclick Page Manager/Main Page/Menu Buttons/Continue Button\nwait-real 2\n";
constexpr const char* kSectorStart = "scene Level 65\nspeed 1\nwait-real 4.5\n";

const LayoutCase kCases[] = {
    {"Main Menu", kMenuEntry, kMenuStart, {1024, 600}},
    {"Main Menu", kMenuEntry, kMenuStart, {1200, 900}},
    {"Main Menu", kMenuEntry, kMenuStart, {1920, 1080}},
    {"Level 65", kSectorEntry, kSectorStart, {1024, 600}},
    {"Level 65", kSectorEntry, kSectorStart, {1200, 900}},
    {"Level 65", kSectorEntry, kSectorStart, {1920, 1080}},
};

// A calm "Level 65" for two ships, the first missing half its hull (as the auto save and the last
// jump left it, so that every load of the sector restores it), with 300 credits and the station's
// stock kept, so that the shops' cards to press are known.
Json PreparedSave() {
    Json strings = {{"AllEnemiesAreDone", "Level 65"}, {"PirateDone", "Level 65"}, {"SceneName", "Level 65"},
                    {"SceneNameShip", "Level 65"}};
    for (const char* slot : {"1", "2"}) {
        const std::string ship = std::string("SlotShip") + slot + "Slot";
        strings[ship] = "Ship2";
        strings[ship + "1"] = "Missile1";
        strings[ship + "2"] = "BeamLaser1";
        strings[ship + "3"] = "DBeamLaser1";
    }
    return {{"strings", strings},
            {"floats", {{"Money", 300.0}, {"HullMainShip2(Clone)1", 300.0}, {"HullShip2(Clone)1", 300.0}}},
            {"ints", {{"ReputationFaction1", 0}, {"ReputationFaction2", 0}, {"ReputationPirate", 0}}},
            {"bools", {{"HyperDrive1Unlocked", true}, {"NewHyperDriveSystem", true}}},
            {"allMissions", Json::array()},
            {"shopModules", {"Laser1", "Missile1", "Shield Booster1"}},
            {"shipShopPrefabs", {"Ship1", "Ship2", "Ship1", "Ship2"}},
            {"dateTime", "2031-12-24T23:59:00+00:00"},
            {"sectorsVisited", Json::array()},
            {"slotNameByUser", ""}};
}

struct Box {
    double x = 0, y = 0, w = 0, h = 0;

    static Box Of(const Json& r) { return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()}; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool Empty() const { return w <= 0 || h <= 0; }
    Box Clip(const Box& o) const {
        double x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        return {x0, y0, std::max(0.0, std::min(right(), o.right()) - x0), std::max(0.0, std::min(bottom(), o.bottom()) - y0)};
    }
    // Within another, short of a pixel's rounding.
    bool Inside(const Box& o) const {
        constexpr double kSlack = 1.0;
        return x >= o.x - kSlack && y >= o.y - kSlack && right() <= o.right() + kSlack && bottom() <= o.bottom() + kSlack;
    }
    // Overlapping by more than a pixel's rounding each way.
    bool Overlaps(const Box& o) const {
        constexpr double kSlack = 1.0;
        Box i = Clip(o);
        return i.w > kSlack && i.h > kSlack;
    }
    std::string Describe() const {
        std::ostringstream s;
        s << "[" << x << ", " << y << ", " << w << " x " << h << "]";
        return s.str();
    }
};

bool Within(const std::string& path, const std::string& ancestor) {
    return path == ancestor || path.rfind(ancestor + "/", 0) == 0;
}

// What the scene holds at its start: its pages and popups, the buttons that bring them up.
class SceneMap {
public:
    explicit SceneMap(const Json& dump) {
        for (const Json& object : dump["objects"]) objects_[object["path"].get<std::string>()] = object;
        for (const auto& [path, object] : objects_)
            if (Has(object, "PageManager")) pageManager_ = path;
        for (const auto& [path, object] : objects_)
            if (!pageManager_.empty() && path.rfind(pageManager_ + "/", 0) == 0 &&
                path.find('/', pageManager_.size() + 1) == std::string::npos)
                targets_.insert(path);
        // A button that brings up a hidden object outside itself (a button inside one closes it).
        for (const auto& [path, object] : objects_)
            for (const std::string& argument : BoundArguments(object))
                if (objects_.contains(argument) && !Within(path, argument) &&
                    !objects_[argument]["activeSelf"].get<bool>() && Has(objects_[argument], "RectTransform")) {
                    targets_.insert(argument);
                    if (object["activeSelf"].get<bool>()) openers_[argument].push_back(path);
                }
        for (const auto* table : {&kOpeningSteps, &kStepsOnItsPage})
            for (const auto& [path, steps] : *table)
                if (objects_.contains(path)) targets_.insert(path);
    }

    const std::string& pageManager() const { return pageManager_; }
    const std::set<std::string>& targets() const { return targets_; }

    // The save icon the page manager blinks, if its scene saves.
    std::optional<std::string> SaveIcon() const {
        const Json fields = FieldsOf(objects_.at(pageManager_), "PageManager");
        const Json& icon = fields["saveIconSR"];
        if (!icon.is_object() || !icon.contains("ref")) return std::nullopt;
        return icon["ref"].get<std::string>();
    }

    // Driver lines that bring the page up from the scene's start; none when the test knows none.
    std::optional<std::vector<std::string>> StepsTo(const std::string& target, std::set<std::string> visiting = {}) const {
        if (auto listed = kOpeningSteps.find(target); listed != kOpeningSteps.end()) return Split(listed->second);
        if (auto listed = kStepsOnItsPage.find(target); listed != kStepsOnItsPage.end()) {
            std::optional<std::string> page = HostOf(target);
            if (!page || visiting.contains(*page)) return std::nullopt;
            visiting.insert(target);
            auto steps = StepsTo(*page, visiting);
            if (!steps) return steps;
            for (std::string& step : Split(listed->second)) steps->push_back(std::move(step));
            return steps;
        }
        if (objects_.at(target)["activeInHierarchy"].get<bool>()) return std::vector<std::string>{};
        visiting.insert(target);
        std::optional<std::vector<std::string>> best;
        auto opener = openers_.find(target);
        if (opener == openers_.end()) return best;
        for (const std::string& button : opener->second) {
            std::optional<std::vector<std::string>> steps = std::vector<std::string>{};
            if (std::optional<std::string> host = HostOf(button)) {
                if (visiting.contains(*host)) continue;
                steps = StepsTo(*host, visiting);
            }
            if (!steps) continue;
            steps->push_back("click " + button);
            if (!best || steps->size() < best->size()) best = steps;
        }
        return best;
    }

private:
    static bool Has(const Json& object, const std::string& type) {
        for (const Json& component : object["components"])
            if (component["type"] == type) return true;
        return false;
    }
    static Json FieldsOf(const Json& object, const std::string& type) {
        for (const Json& component : object["components"])
            if (component["type"] == type) return component["fields"];
        return Json::object();
    }
    // The objects a button's bound calls pass as their argument.
    static std::vector<std::string> BoundArguments(const Json& object) {
        std::vector<std::string> out;
        const Json fields = FieldsOf(object, "Button");
        if (!fields.contains("onClick")) return out;
        for (const Json& call : fields["onClick"])
            if (call["argument"].is_object() && call["argument"].contains("ref"))
                out.push_back(call["argument"]["ref"].get<std::string>());
        return out;
    }
    static std::vector<std::string> Split(const std::string& steps) {
        std::vector<std::string> out;
        std::size_t start = 0;
        while (start <= steps.size()) {
            std::size_t end = steps.find("; ", start);
            out.push_back(steps.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 2;
        }
        return out;
    }
    // The innermost page or popup a button is on.
    std::optional<std::string> HostOf(const std::string& button) const {
        std::optional<std::string> host;
        for (const std::string& target : targets_)
            if (button != target && Within(button, target) && (!host || target.size() > host->size())) host = target;
        return host;
    }

    std::map<std::string, Json> objects_;
    std::string pageManager_;
    std::set<std::string> targets_;
    std::map<std::string, std::vector<std::string>> openers_;
};

// One layout report: what showed once a page was opened.
class Shown {
public:
    Shown(const Json& report, std::optional<std::string> saveIcon) : saveIcon_(std::move(saveIcon)) {
        screen_ = {0, 0, report["screen"][0].get<double>(), report["screen"][1].get<double>()};
        std::vector<std::size_t> open;
        for (const Json& e : report["elements"]) {
            Element element;
            element.path = e["path"].get<std::string>();
            element.rect = Box::Of(e["rect"]);
            element.visible = e.contains("clip") ? element.rect.Clip(Box::Of(e["clip"])) : element.rect;
            element.control = e.contains("control");
            if (e.contains("reached") && e["reached"].is_string()) element.reached = e["reached"].get<std::string>();
            if (e.contains("textRect")) {
                element.text = Box::Of(e["textRect"]);
                if (e.contains("clip")) element.text = element.text->Clip(Box::Of(e["clip"]));
            }
            // The report runs down each canvas's tree, so an element's ancestors are the elements
            // before it whose paths lead to it; paths alone cannot tell apart siblings of one name
            // (two modules of a kind in a shop's stock).
            while (!open.empty() && !Within(element.path, elements_[open.back()].path)) open.pop_back();
            while (!open.empty() && elements_[open.back()].path == element.path) open.pop_back();
            element.ancestors = open;
            open.push_back(elements_.size());
            elements_.push_back(std::move(element));
        }
    }

    bool Holds(const std::string& page) const {
        return std::any_of(elements_.begin(), elements_.end(), [&](const Element& e) { return Within(e.path, page); });
    }
    bool HoldsSaveIcon() const { return saveIcon_ && Holds(*saveIcon_); }

    // Everything wrong with what showed, one line each.
    std::vector<std::string> Faults(const std::string& page) const {
        std::vector<std::string> faults;
        for (const Element& e : elements_) {
            if (e.visible.Empty()) continue;
            if ((e.control || Within(e.path, page)) && !e.visible.Inside(screen_))
                faults.push_back(e.path + " lies off the screen: " + e.visible.Describe());
            if (e.text && !e.text->Empty() && !e.text->Inside(screen_))
                faults.push_back("the text of " + e.path + " runs off the screen: " + e.text->Describe());
            const Element* owner = ControlAround(e);
            if (owner && e.text && !e.text->Empty() && !e.text->Inside(owner->visible))
                faults.push_back("the text of " + e.path + " runs out of " + owner->path + ": " + e.text->Describe() +
                                 " in " + owner->visible.Describe());
        }
        std::vector<const Element*> pressable;
        for (const Element& e : elements_)
            if ((e.control && !CoversScreen(e) && !BehindCover(e)) || IsSaveIcon(e)) pressable.push_back(&e);
        for (std::size_t i = 0; i < pressable.size(); ++i)
            for (std::size_t j = i + 1; j < pressable.size(); ++j) {
                const Element& a = *pressable[i];
                const Element& b = *pressable[j];
                if (Encloses(a, b) || Encloses(b, a)) continue;
                if (a.visible.Overlaps(b.visible))
                    faults.push_back(a.path + " " + a.visible.Describe() + " overlaps " + b.path + " " + b.visible.Describe());
            }
        return faults;
    }

private:
    struct Element {
        std::string path;
        Box rect;
        Box visible;
        bool control = false;
        std::optional<std::string> reached;
        std::optional<Box> text;
        std::vector<std::size_t> ancestors;
    };

    bool Encloses(const Element& outer, const Element& inner) const {
        return std::any_of(inner.ancestors.begin(), inner.ancestors.end(),
                           [&](std::size_t i) { return &elements_[i] == &outer; });
    }

    bool IsSaveIcon(const Element& e) const { return saveIcon_ && e.path == *saveIcon_; }

    // The innermost control an element lies in, other than itself.
    const Element* ControlAround(const Element& e) const {
        for (auto it = e.ancestors.rbegin(); it != e.ancestors.rend(); ++it)
            if (elements_[*it].control) return &elements_[*it];
        return nullptr;
    }

    // A press anywhere on it closes it (the touch tooltip's panel): a cover, not a control beside
    // the others.
    bool CoversScreen(const Element& e) const { return screen_.Inside(e.visible); }

    // A control under an open page's cover: a press at its middle reaches something that is no
    // control (the shade of a page drawn above it) or a cover, so it cannot be pressed while the
    // page shows.
    bool BehindCover(const Element& control) const {
        if (!control.reached || Within(*control.reached, control.path)) return false;
        if (saveIcon_ && Within(*control.reached, *saveIcon_)) return false;
        return std::none_of(elements_.begin(), elements_.end(), [&](const Element& c) {
            return c.control && !CoversScreen(c) && Within(*control.reached, c.path);
        });
    }

    Box screen_;
    std::vector<Element> elements_;
    std::optional<std::string> saveIcon_;
};

class PageLayoutDriver : public GameDriverTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    void SetUp() override {
        GameDriverTest::SetUp();
        const std::filesystem::path saves = dataDir / "game" / "SaveFiles";
        std::filesystem::create_directories(saves);
        const std::string save = PreparedSave().dump(1);
        std::ofstream(saves / "Auto Save.json") << save;
        std::ofstream(saves / "Manual Save 1.json") << save;
    }

    std::vector<std::string> Flags() const {
        return {"--width", std::to_string(GetParam().size.width), "--height", std::to_string(GetParam().size.height)};
    }

    static Json Read(const std::filesystem::path& file) {
        auto text = engine::Files::ReadAllText(file);
        return text ? Json::parse(*text) : Json();
    }
};

TEST_P(PageLayoutDriver, EveryPageFitsTheScreen) {
    const LayoutCase& c = GetParam();
    const std::filesystem::path start = dataDir / "start.json";
    ASSERT_EQ(RunScript(std::string(c.entry) + c.start + "dump " + start.string() + "\nquit\n", Flags()), 0) << stderrText;
    const SceneMap scene(Read(start));
    ASSERT_FALSE(scene.pageManager().empty()) << "no page manager in " << c.scene;

    std::vector<std::string> pages(scene.targets().begin(), scene.targets().end());
    std::vector<std::string> opening(pages.size());
    std::string script = c.entry;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        auto steps = scene.StepsTo(pages[i]);
        if (!steps) {
            ADD_FAILURE() << "nothing opens " << pages[i] << " in " << c.scene << ": add its steps to kOpeningSteps";
            continue;
        }
        script += c.start;
        for (const std::string& step : *steps) {
            script += step + "\nframes 3\n";
            opening[i] += step + "; ";
        }
        if (!steps->empty()) script += "wait-real 0.5\n";
        script += "layout " + (dataDir / ("page" + std::to_string(i) + ".json")).string() + "\n";
    }
    ASSERT_EQ(RunScript(script + "quit\n", Flags()), 0) << stderrText;

    bool sawSaveIcon = false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Json report = Read(dataDir / ("page" + std::to_string(i) + ".json"));
        if (report.is_null()) continue;
        SCOPED_TRACE(pages[i]);
        const Shown shown(report, scene.SaveIcon());
        sawSaveIcon = sawSaveIcon || shown.HoldsSaveIcon();
        EXPECT_TRUE(shown.Holds(pages[i])) << "its steps did not bring it up: " << opening[i];
        for (const std::string& fault : shown.Faults(pages[i])) ADD_FAILURE() << fault;
    }
    if (scene.SaveIcon()) {
        EXPECT_TRUE(sawSaveIcon) << "the save icon never showed beside the pages";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PageLayoutDriver, ::testing::ValuesIn(kCases), Name);

// The pause page and the page its save button opens, in the prepared sector.
class SavePagesDriver : public GameDriverTest {
protected:
    void SetUp() override {
        GameDriverTest::SetUp();
        const std::filesystem::path saves = dataDir / "game" / "SaveFiles";
        std::filesystem::create_directories(saves);
        std::ofstream(saves / "Auto Save.json") << PreparedSave().dump(1);
    }

    // The layout report taken after the steps, in the sector entered from the prepared save.
    Json LayoutAfter(const std::string& steps) {
        const std::filesystem::path report = dataDir / "layout.json";
        const int code = RunScript(std::string(kSectorEntry) + kSectorStart + steps + "wait-real 0.5\nlayout " +
                                   report.string() + "\nquit\n");
        EXPECT_EQ(code, 0) << stderrText;
        auto text = engine::Files::ReadAllText(report);
        return text ? Json::parse(*text) : Json();
    }

    static Json Element(const Json& report, const std::string& path) {
        for (const Json& e : report["elements"])
            if (e["path"] == path) return e;
        return Json();
    }
};

TEST_F(SavePagesDriver, TheSaveButtonOpensAPageTitledForSaving) {
    const Json report =
        LayoutAfter("click Menu Canvas/Menu\nframes 3\nclick Page Manager/Pause Page/Panel/Content/Save\nframes 3\n");
    const Json title = Element(report, "Page Manager/Load Page/Panel/Header/Title");
    ASSERT_TRUE(title.is_object()) << "the save page did not open";
    EXPECT_EQ(title["text"], "Save and Load");
}

TEST_F(SavePagesDriver, AGreySaveButtonSaysWhySavingWaits) {
    const std::string pause = "Page Manager/Pause Page/Panel/Content/";
    const Json calm = LayoutAfter("click Menu Canvas/Menu\nframes 3\n");
    EXPECT_TRUE(Element(calm, pause + "Save")["interactable"].get<bool>());
    EXPECT_FALSE(Element(calm, pause + "Save Refused").contains("text")) << "no reason shows while saving is allowed";

    const Json atWar = LayoutAfter(
        "click Page Manager/In Game Page/Sides/Faction1\nframes 3\n"
        "click Touch Tooltip Canvas/Panel\nframes 3\n"
        "click Page Manager/In Game Page/Sides/Faction1/Popup/Attack\nwait-real 1\nclick Menu Canvas/Menu\nframes 3\n");
    EXPECT_FALSE(Element(atWar, pause + "Save")["interactable"].get<bool>());
    EXPECT_EQ(Element(atWar, pause + "Save Refused")["text"],
              "Saving waits until no hostile ship is left in the sector.");
}

}  // namespace
}  // namespace fleet::testing
