// The story in play, from a saved game: a faction brought down to six sectors loses one more in the
// war between jumps, and at the next sector start the winner's greetings hold the game while the
// pirates' attack is marked on the map; with the attack over, continuing leads into the force's
// sector, where the arrival cinematic plays to its end and the broadcast greets the fleet after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/galaxy/GalaxyTable.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

const std::string kStoryPage = "Story Canvas/Conversation Page";
const std::string kStoryPlayer = "Story Canvas";
const std::string kMapNodes = "Page Manager/Map Page/Map View/Map Plane/Map Nodes";
// Ends with a newline, so a script can append its next command directly.
const std::string kContinueTheSave = "wait 5.2\nwait-real 0.6\nclick Page Manager/Main Page/Menu Buttons/Continue Button\n";

// Each test builds a save from the sector table, runs the game on a script that writes dumps, and
// then reads those dumps. SetUp fills rows, SaveWithFaction1At fills faction1, and the other
// helpers look things up in a dump or in the table.
class StoryDriver : public GameDriverTest {
protected:
    void SetUp() override {
        GameDriverTest::SetUp();
        const auto table = GalaxyTable::Load(std::filesystem::path(FLEET_ASSETS_DIR) / GalaxyTable::kAssetPath);
        // A fatal failure here makes gtest skip the test body, so the tests can count on rows
        // being filled.
        ASSERT_TRUE(table);
        rows = table->Rows();
    }

    // The calm save with faction 1 held to its first `kept` sectors of the table; the rest of its
    // sectors have gone to faction 2.
    AllSaves SaveWithFaction1At(std::size_t kept) {
        AllSaves save = CalmLevel65Save();
        for (const SectorRow& row : rows) {
            if (row.owner != "Faction1") continue;
            // With kept at 6, the table's first six Faction1 rows get no key here and the seventh
            // onward is written as Faction2's. The list is not cleared first, so a second call in
            // one test would count the sectors of the first.
            if (faction1.size() < kept) faction1.push_back(row.scene);
            else save.strings["AreaOf" + row.scene] = "Faction2";
        }
        return save;
    }

    // Each sector's owner as a dump's save holds it: its "AreaOf" key, else the table's.
    std::vector<std::string> Owned(const engine::Json& dump, const std::string& side) const {
        std::vector<std::string> owned;
        const auto& strings = dump["save"]["strings"];
        for (const SectorRow& row : rows) {
            const std::string key = "AreaOf" + row.scene;
            // The save's key wins over the table: a row the table gives to Faction1 but the save
            // to Faction2 is listed for Faction2 alone. The result keeps the table's order.
            if ((strings.contains(key) ? strings[key].get<std::string>() : row.owner) == side) owned.push_back(row.scene);
        }
        return owned;
    }

    static const engine::Json* Object(const engine::Json& dump, const std::string& path) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return &object;
        // Recording the failure here means that a misspelt path cannot pass unnoticed in an
        // EXPECT_FALSE on Active, which would otherwise just see false. The pointer returned on
        // success leads into the dump and lasts only as long as it does.
        ADD_FAILURE() << "no " << path;
        return nullptr;
    }
    static engine::Json Component(const engine::Json& dump, const std::string& path, const std::string& type) {
        if (const engine::Json* object = Object(dump, path))
            for (const auto& component : (*object)["components"])
                if (component["type"] == type) return component;
        ADD_FAILURE() << "no " << type << " on " << path;
        return engine::Json::object();
    }
    static bool Active(const engine::Json& dump, const std::string& path) {
        const engine::Json* object = Object(dump, path);
        // Asks for the state in the hierarchy, so an object that is switched on under an inactive
        // parent counts as inactive.
        return object && (*object)["activeInHierarchy"].get<bool>();
    }
    static std::string Stored(const engine::Json& dump, const std::string& key) {
        const auto& strings = dump["save"]["strings"];
        // A key that is absent and one that holds an empty text both read as "", so the checks
        // against "" accept either.
        return strings.contains(key) ? strings[key].get<std::string>() : "";
    }
    static std::vector<std::string> Paths(const engine::Json& dump, const std::string& prefix, const std::string& suffix) {
        std::vector<std::string> found;
        for (const auto& object : dump["objects"]) {
            const std::string path = object["path"];
            // Goes by the object's own switch, unlike Active, so a mark on the map is found even
            // while an ancestor is inactive.
            if (path.starts_with(prefix) && path.ends_with(suffix) && object["activeSelf"].get<bool>())
                found.push_back(path);
        }
        return found;
    }

    // The `count` sectors nearest the named one on the map, itself first.
    std::vector<std::string> Nearest(const std::string& scene, std::size_t count) const {
        // The scene must be one of the table's rows. The iterator points into rows while the sort
        // below works on a copy, so the centre stays the same row as the order changes.
        const auto centre = std::find_if(rows.begin(), rows.end(), [&](const SectorRow& r) { return r.scene == scene; });
        std::vector<SectorRow> sorted = rows;
        // The named sector is at distance 0 and so leads; sectors equally far away keep the
        // table's order, which makes the result repeatable.
        std::stable_sort(sorted.begin(), sorted.end(), [&](const SectorRow& a, const SectorRow& b) {
            auto d = [&](const SectorRow& r) { return std::hypot(r.x - centre->x, r.y - centre->y); };
            return d(a) < d(b);
        });
        std::vector<std::string> nearest;
        for (std::size_t i = 0; i < count && i < sorted.size(); ++i) nearest.push_back(sorted[i].scene);
        return nearest;
    }
    // Active copies of that name near the point: the cinematic's ships drift slowly ahead from
    // their places.
    static int ShipsNear(const engine::Json& dump, const std::string& name, float x, float y) {
        int near = 0;
        for (const auto& object : dump["objects"]) {
            const std::string path = object["path"];
            if (path != name || !object["activeInHierarchy"].get<bool>()) continue;
            const auto& at = object["position"];
            // The radius leaves room for the drift yet keeps the places apart: (20, 9) and (26,
            // -2) are about 12.5 from each other, so a ship still close to one is not counted for
            // the other.
            if (std::hypot(at[0].get<float>() - x, at[1].get<float>() - y) < 8.0f) ++near;
        }
        return near;
    }

    std::vector<SectorRow> rows;
    std::vector<std::string> faction1;
};

TEST_F(StoryDriver, AFactionFallenToFiveSectorsStartsTheEventWithTheWinnersGreetingsAndTheAttackMarked) {
    // Six is one above the number that starts the event, so the loss in the war is what brings it
    // about.
    WriteAutoSave(SaveWithFaction1At(6));
    // The first dump is taken before the jump, to show the war's result alone. The second waits
    // for the typing to end, so the text it holds is a whole sentence.
    const int code = RunScript(kContinueTheSave + "wait-real 3\n" + Dump("continued.json") +
                                   "scene Level 64\n"
                                   "wait-until " + kStoryPage + " activeInHierarchy == true 5\n"
                                   "wait-until " + kStoryPlayer + " Conversation.isTyping == false 10\n" +
                                   Dump("greeted.json") + "quit\n",
                               {"--seed", "1"});
    ASSERT_EQ(code, 0) << stderrText;

    const engine::Json continued = Read("continued.json");
    const std::vector<std::string> left = Owned(continued, "Faction1");
    ASSERT_EQ(left.size(), 5u) << "the war took one of faction 1's six sectors as the saved game went on";
    // Five are left at this dump and the key is still empty, because the event begins at the next
    // sector start, which the script brings about by its jump.
    EXPECT_EQ(Stored(continued, "VorraxSector"), "") << "six sectors start nothing";

    const engine::Json greeted = Read("greeted.json");
    EXPECT_EQ(greeted["scene"], "Level 64");
    EXPECT_EQ(Stored(greeted, "WinningFaction"), "Faction2");
    EXPECT_EQ(Stored(greeted, "LosingFaction"), "Faction1");
    EXPECT_NE(std::find(left.begin(), left.end(), Stored(greeted, "VorraxSector")), left.end())
        << "the force comes to a sector of the losing faction";
    const std::string attacked = Stored(greeted, "PirateAttackSector");
    const std::vector<std::string> winners = Owned(greeted, "Faction2");
    EXPECT_NE(std::find(winners.begin(), winners.end(), attacked), winners.end());
    // The slash after the sector's name keeps one name from matching as the start of another, as
    // "Level 6" would match "Level 64".
    EXPECT_EQ(Paths(greeted, kMapNodes + "/" + attacked + "/", "Story Mark(Clone)").size(), 1u)
        << "the attacked sector carries the story's mark on the map";

    EXPECT_TRUE(Active(greeted, kStoryPage));
    EXPECT_FALSE(Component(greeted, kStoryPage + "/Text", "Text")["fields"]["text"].get<std::string>().empty());
    EXPECT_EQ(Component(greeted, kStoryPage + "/Speaker", "Image")["fields"]["sprite"], "sprites/ui/factions/Faction2");
    EXPECT_TRUE(Component(greeted, "Page Manager", "PageManager")["fields"]["isInGamePause"].get<bool>())
        << "the greetings hold the game";
}

// The attack is over: the save holds the force's sector and the sides, and no attack.
TEST_F(StoryDriver, TheArrivalCinematicHandsTheSectorsOverAndTheBroadcastFollowsIt) {
    // Starts past the event's beginning: five sectors are left and the keys below are already
    // stored, so continuing leads straight to the arrival.
    AllSaves save = SaveWithFaction1At(5);
    const std::string vorrax = faction1.front();
    save.strings["VorraxSector"] = vorrax;
    save.strings["WinningFaction"] = "Faction2";
    save.strings["LosingFaction"] = "Faction1";
    WriteAutoSave(save);
    // The staging is dumped before the fleet appears and before the speed is raised, so the ships
    // are still close to their places. The wait for an active page comes before the one for an
    // inactive page, since a page hidden for a moment would otherwise end the second wait too
    // early.
    const int code = RunScript(kContinueTheSave +
                                   "wait-until " + kStoryPage + " activeInHierarchy == true 10\n" + Dump("staged.json") +
                                   "wait-until Vorrax Arrival/Vorrax Ships activeSelf == true 20\n"
                                   "speed 8\n"
                                   "wait-until " + kStoryPage + " activeInHierarchy == true 80\n"
                                   "wait-until " + kStoryPage + " activeInHierarchy == false 200\n" + Dump("ended.json") +
                                   "wait-until " + kStoryPage + " activeInHierarchy == true 400\n"
                                   "wait-until " + kStoryPlayer + " Conversation.isTyping == false 10\n" +
                                   Dump("broadcast.json") + "quit\n");
    ASSERT_EQ(code, 0) << stderrText;

    const engine::Json staged = Read("staged.json");
    EXPECT_EQ(staged["scene"], vorrax);
    EXPECT_TRUE(Active(staged, "Vorrax Arrival"));
    EXPECT_FALSE(Active(staged, "Vorrax Arrival/Vorrax Ships")) << "the fleet waits for its sentence";
    EXPECT_FALSE(Active(staged, kStoryPage + "/Continue")) << "the arrival goes on by itself";
    EXPECT_FALSE(Component(staged, "Page Manager", "ShipSelection")["enabled"].get<bool>());
    // Index 1 is the height: the cinematic's bar has already grown when the page is up.
    EXPECT_GT(Component(staged, "Story Canvas/Cinematic/Top Bar", "RectTransform")["fields"]["sizeDelta"][1].get<float>(),
              40.0f);
    const std::vector<std::string> losing = Owned(staged, "Faction1");
    // The save left the losing faction five sectors, so twelve in its hands mean that at least
    // seven changed owner.
    for (const std::string& scene : Nearest(vorrax, 12))
        EXPECT_NE(std::find(losing.begin(), losing.end(), scene), losing.end())
            << scene << " is among the twelve handed to the losing faction";
    EXPECT_EQ(staged["save"]["ints"]["ReputationFaction1"], -100);
    EXPECT_EQ(ShipsNear(staged, "F1 Warship2(Clone)", -18, -4), 1) << "the losing faction's ship";
    EXPECT_EQ(ShipsNear(staged, "F2 Warship2(Clone)", 20, 9) + ShipsNear(staged, "F2 Warship2(Clone)", 26, -2) +
                  ShipsNear(staged, "F2 Warship2(Clone)", 20, -13),
              3)
        << "the winning faction's three";

    const engine::Json ended = Read("ended.json");
    // Flags are stored as texts. At this point the cinematic is marked as over and the broadcast
    // is still pending; the next dump shows it used up.
    EXPECT_EQ(Stored(ended, "VXCinematicOver"), "True");
    EXPECT_EQ(Stored(ended, "BroadcastMessage"), "True");

    const engine::Json broadcast = Read("broadcast.json");
    EXPECT_EQ(Stored(broadcast, "VorraxSector"), "");
    EXPECT_EQ(Stored(broadcast, "BroadcastMessage"), "") << "the broadcast plays once";
    EXPECT_TRUE(Active(broadcast, kStoryPage));
    // Unlike the arrival, which hides this button and goes on by itself, the broadcast shows it
    // and holds the game.
    EXPECT_TRUE(Active(broadcast, kStoryPage + "/Continue"));
    EXPECT_EQ(Component(broadcast, kStoryPage + "/Speaker", "Image")["fields"]["sprite"], "sprites/ui/factions/Faction2");
    EXPECT_TRUE(Component(broadcast, "Page Manager", "PageManager")["fields"]["isInGamePause"].get<bool>());
}

}  // namespace
}  // namespace fleet::testing
