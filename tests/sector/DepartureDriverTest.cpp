// Leaving "Level 65" under fire in a new game: war declared on the owner, the jump button pressed
// while enemies are near, the hyper-jump page and its cancel, then the departure again: the fleet
// turns to the exit, jumps, and the last ship opens the map, whose flight loads the neighbour.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/content/AssetPaths.h"
#include "engine/platform/Files.h"
#include "game/galaxy/GalaxyTable.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

// This prefix ends in a slash so that child names can be appended. A check on the page itself has
// to cut the slash off again.
const std::string kDepartInGame = "Page Manager/In Game Page/";
const std::string kDepartJumpPage = kDepartInGame + "Hyper Jump Page";
const std::string kDepartMap = "Page Manager/Map Page/";
const std::string kDepartMapPanel = kDepartMap + "Map Panel";
const std::string kDepartMarker = kDepartMap + "Map View/Map Plane/Fleet Marker";
const std::string kDepartShip = "Ship2(Clone)";

// The script plays the whole departure in one run and writes a dump at each stage. The helpers
// find the destination, build the repeated map steps and pick objects out of the dumps.
class DepartureDriver : public GameDriverTest {
protected:
    static engine::Json Object(const engine::Json& dump, const std::string& path) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        // A missing path is recorded as a failure but does not stop the test. The caller gets an
        // empty object, so reading a field from it yields null and the remaining checks still run.
        ADD_FAILURE() << "no " << path;
        return engine::Json::object();
    }

    // The nearest sector linked to "Level 65" at the base link distance.
    static std::string Neighbour() {
        // A table that cannot be found or loaded gives an empty name, which the test asserts
        // against before it builds the script.
        const auto file = engine::AssetPaths::Find(std::string(GalaxyTable::kAssetPath));
        auto table = file ? GalaxyTable::Load(*file) : std::nullopt;
        if (!table) return {};
        const SectorRow* start = table->Find("Level 65");
        const SectorRow* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (const SectorRow& row : table->Rows()) {
            const float d = std::hypot(row.x - start->x, row.y - start->y);
            // The start row is at distance 0 from itself and would win, so it is left out. The
            // limit is inclusive and the last comparison strict: of rows at 3, 3 and 5.5 the first
            // 3 is chosen, and 5.5 is out of reach.
            if (&row != start && d <= 5.4f && d < bestDistance) {
                best = &row;
                bestDistance = d;
            }
        }
        return best ? best->scene : std::string();
    }

    // The steps depend on each other: the map opens from the in-game page, the node must be
    // clicked before a cost exists, and Jump is pressed only once jumpCost is above zero. The test
    // uses the same steps before and after the cancel, and the first wait also confirms that the
    // navigation controls are back.
    static std::string OpenMapAndJumpTo(const std::string& neighbour) {
        return "wait-until " + kDepartInGame + "Navigation activeInHierarchy == true 5\n"
               "key M\n"
               "wait-until " + kDepartMap + "Map View activeInHierarchy == true 5\n"
               "click-object " + kDepartMap + "Map View/Map Plane/Map Nodes/" + neighbour + "\n"
               "wait-until " + kDepartMapPanel + " TargetMover.jumpCost > 0 5\n"
               "click-object " + kDepartMap + "Map Frame/Panel/Jump\n";
    }
};

TEST_F(DepartureDriver, ANewGameLeavesLevel65UnderFireAfterACancelledTry) {
    // The destination is worked out from the galaxy table, so the test follows the table if
    // sectors are moved. The same name picks the map node and is compared with the scene reached
    // at the end.
    const std::string neighbour = Neighbour();
    ASSERT_FALSE(neighbour.empty()) << "Level 65 has no linked neighbour";
    const std::string script =
        "wait-until Page Manager/Main Page/Menu Buttons/New Game Button activeInHierarchy == true 20\n"
        "wait-real 0.6\n"
        "click-object Page Manager/Main Page/Menu Buttons/New Game Button\n"
        "wait-until Page Manager/Tutorial Offer Page activeInHierarchy == true 5\n"
        "click-object Page Manager/Tutorial Offer Page/Panel/Content/No\n"
        "wait-until Opening Crawl/Skip activeInHierarchy == true 30\n"
        "wait-real 1\n"
        "click-object Opening Crawl/Skip\n"
        "wait-real 1\n"
        + kSkipTheIntroduction +
        // War on the sector's owner; its ships come for the fleet.
        "click-object " + kDepartInGame + "Sides/Faction1\n"
        "click " + kDepartInGame + "Sides/Faction1/Popup/Attack\n"
        "wait-until " + kDepartInGame + "Command Panel/Sub Panels/Ship 1/While Attack activeSelf == true 120\n" +
        OpenMapAndJumpTo(neighbour) +
        "wait-until " + kDepartJumpPage + " activeSelf == true 5\n" +
        Dump("waiting.json") +
        "screenshot " + (dataDir / "waiting.png").string() + "\n"
        "click-object " + kDepartJumpPage + "/Banner/Cancel\n" +
        Dump("cancelled.json") +
        "wait 2\n" +
        OpenMapAndJumpTo(neighbour) +
        "wait-until " + kDepartMarker + " AILerp.isClicked == true 60\n" +
        Dump("flying.json") +
        "wait-until " + kDepartMarker + " AILerp.isClicked == false 30\n"
        "wait-until " + kDepartShip + " ShipController.shipNumber == 1 5\n" +
        Dump("arrived.json") + "quit\n";
    // With seed 1 pirate warships spawn near the fleet and come to it.
    ASSERT_EQ(RunScript(script, {"--seed", "1"}), 0) << stderrText;
    // A zero exit code shows only that the script ran through; this also fails the test if the
    // game logged an error on the way.
    EXPECT_EQ(stderrText.find("[error]"), std::string::npos) << stderrText;

    // The first dump is taken with the jump page open and before Cancel. The jump is being
    // prepared, one ship is still to leave, and the navigation and map controls are hidden while
    // the in-game page around them stays active.
    const engine::Json waiting = Read("waiting.json");
    EXPECT_EQ(waiting["statics"]["TargetMover"]["isPreparingHyperJump"], true);
    EXPECT_EQ(waiting["statics"]["TargetMover"]["tempShipCount"], 1) << "the new game's one ship waits to jump";
    EXPECT_EQ(Object(waiting, kDepartInGame + "Navigation")["activeSelf"], false);
    EXPECT_EQ(Object(waiting, kDepartInGame + "Map")["activeSelf"], false) << "no map while the ships jump";
    // The substr call drops the trailing slash, since the dump lists the page without it.
    EXPECT_EQ(Object(waiting, kDepartInGame.substr(0, kDepartInGame.size() - 1))["activeSelf"], true);
    // Object returns an empty object for a missing path, which also passes is_object. It is the
    // failure recorded inside Object that reports a panel that did not move.
    EXPECT_TRUE(Object(waiting, kDepartJumpPage + "/Command Panel").is_object()) << "the command panel moved onto the page";

    // Cancelling has to undo each change seen in the first dump: preparation ends, the jump page
    // closes, both controls return and the command panel is found under the in-game page again.
    // The ship must still be there for the second try.
    const engine::Json cancelled = Read("cancelled.json");
    EXPECT_EQ(cancelled["statics"]["TargetMover"]["isPreparingHyperJump"], false);
    EXPECT_EQ(Object(cancelled, kDepartJumpPage)["activeSelf"], false);
    EXPECT_EQ(Object(cancelled, kDepartInGame + "Navigation")["activeSelf"], true);
    EXPECT_EQ(Object(cancelled, kDepartInGame + "Map")["activeSelf"], true);
    EXPECT_TRUE(Object(cancelled, kDepartInGame + "Command Panel").is_object());
    EXPECT_EQ(Object(cancelled, kDepartShip)["activeSelf"], true);

    const engine::Json flying = Read("flying.json");
    // The count has gone from 1 to 0, so the ship is already counted as gone although its object
    // is still active in this dump.
    EXPECT_EQ(flying["statics"]["TargetMover"]["tempShipCount"], 0);
    EXPECT_EQ(Object(flying, kDepartShip)["activeSelf"], true) << "the last ship vanishes a second after the flight starts";
    // Saved after the jump was paid: a quarter of the 80 the ship holds when full.
    const engine::Json& floats = flying["save"]["floats"];
    // Reading a missing key from a constant JSON object is not allowed, so the test stops here if
    // the entry is absent and prints what was saved.
    ASSERT_TRUE(floats.contains("EnergyShip2(Clone)1")) << floats.dump();
    // A full ship pays 80 / 4 = 20 and keeps 60. The check is an upper bound, so a ship that was
    // not full before the jump passes as well.
    EXPECT_LE(floats["EnergyShip2(Clone)1"].get<float>(), 60.0f);

    // This dump is written after the marker has stopped flying and a ship with number 1 exists, so
    // the scene name is read once the fleet is in place.
    const engine::Json arrived = Read("arrived.json");
    EXPECT_EQ(arrived["scene"], neighbour);
}

}  // namespace
}  // namespace fleet::testing
