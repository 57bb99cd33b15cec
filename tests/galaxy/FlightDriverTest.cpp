// A flight through the whole game: a new game in "Level 65", the map opened, a linked neighbour
// pressed and priced, the jump button before any enemy is near, the marker's flight, the payment,
// the neighbour's scene and the fleet gliding in from the side it came from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/content/AssetPaths.h"
#include "engine/platform/Files.h"
#include "game/galaxy/GalaxyTable.h"
#include "tests/support/GameDriverFixture.h"

namespace fleet::testing {
namespace {

namespace fs = std::filesystem;

// Ends in a slash so that longer paths can be appended directly. The constants below are built
// from it at start-up, so it has to stay above them.
const std::string kMap = "Page Manager/Map Page/";
const std::string kMarker = kMap + "Map View/Map Plane/Fleet Marker";
const std::string kMapPanel = kMap + "Map Panel";
const std::string kShip = "Ship2(Clone)";

class FlightDriver : public GameDriverTest {
protected:
    // Matches the whole path and returns the first object that has it. A miss records a failure
    // without ending the test and hands back an empty object.
    static engine::Json Object(const engine::Json& dump, const std::string& path) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no " << path;
        return engine::Json::object();
    }

    // How far the fleet's first ship stands from its formation slot, and in which direction.
    static engine::Vector2 FromSlot(const engine::Json& dump) {
        // The dump stores a reference as the path of the object it points to, so the slot is found
        // in two steps: read the reference, then look that path up.
        const std::string slot = Fields(dump, "Waypoints", "Waypoints")["firstShipPosition"]["ref"];
        const engine::Json at = Object(dump, slot)["position"];
        const engine::Json ship = Object(dump, kShip)["position"];
        // Ship minus slot, in x and y only, so the result points outward from the slot towards the
        // ship.
        return {ship[0].get<float>() - at[0].get<float>(), ship[1].get<float>() - at[1].get<float>()};
    }

    // Needs both the path and the component type to match. When an object at the path lacks the
    // component, the search goes on to later objects, so paths shared by several objects still
    // work.
    static engine::Json Fields(const engine::Json& dump, const std::string& path, const std::string& type) {
        for (const auto& object : dump["objects"])
            if (object["path"] == path)
                for (const auto& component : object["components"])
                    if (component["type"] == type) return component["fields"];
        ADD_FAILURE() << "no " << type << " at " << path;
        return engine::Json::object();
    }

    // The nearest sector linked to "Level 65" at the base link distance.
    static const SectorRow* Neighbour(const GalaxyTable& table) {
        // The table must hold "Level 65", because the row's position is read straight away.
        const SectorRow* start = table.Find("Level 65");
        const SectorRow* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (const SectorRow& row : table.Rows()) {
            const float d = std::hypot(row.x - start->x, row.y - start->y);
            // The start row is left out by address; its distance of 0 would otherwise win. On a
            // tie the earlier row stays, since only a strictly smaller distance replaces it.
            if (&row != start && d <= 5.4f && d < bestDistance) {
                best = &row;
                bestDistance = d;
            }
        }
        return best;
    }
};

TEST_F(FlightDriver, ANewGameFliesFromLevel65ToANeighbourAndPaysTheRoute) {
    const auto tableFile = engine::AssetPaths::Find(std::string(GalaxyTable::kAssetPath));
    ASSERT_TRUE(tableFile);
    auto table = GalaxyTable::Load(*tableFile);
    ASSERT_TRUE(table);
    const SectorRow* neighbour = Neighbour(*table);
    ASSERT_NE(neighbour, nullptr) << "Level 65 has no linked neighbour";
    const SectorRow* start = table->Find("Level 65");

    // The four dumps freeze the run at the moments checked below: priced, in flight, just arrived
    // and three seconds later. The wait for isClicked to turn true has to come before the wait for
    // false, which could otherwise be met before the flight begins.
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
        "wait-until Page Manager/In Game Page/Map Button.interactable == true 20\n"
        "click-object Page Manager/In Game Page/Map\n"
        "wait-until " + kMap + "Map View activeInHierarchy == true 5\n"
        "click-object " + kMap + "Map View/Map Plane/Map Nodes/" + neighbour->scene + "\n"
        "wait-until " + kMapPanel + " TargetMover.jumpCost > 0 5\n" +
        Dump("priced.json") +
        "click-object " + kMap + "Map Frame/Panel/Jump\n"
        "wait-until " + kMarker + " AILerp.isClicked == true 5\n" +
        Dump("flying.json") +
        "wait-until " + kMarker + " AILerp.isClicked == false 30\n"
        "wait-until " + kShip + " ShipController.shipNumber == 1 5\n" +
        Dump("arrived.json") +
        "wait 3\n" + Dump("glided.json") + "quit\n";
    // The game runs to its end before the first dump is read, so a failed run stops the test here
    // and prints its error output.
    ASSERT_EQ(RunScript(script), 0) << stderrText;
    EXPECT_EQ(stderrText.find("[error]"), std::string::npos) << stderrText;

    const engine::Json priced = Read("priced.json");
    const engine::Json route = Fields(priced, kMapPanel, "TargetMover");
    EXPECT_EQ(Fields(priced, kMap + "Map Frame/Panel/Sector Name", "Text")["text"], "Sector " + neighbour->sectorName);
    // The list holds one cost per hop. This must be fatal, because the next line takes the first
    // entry as the price of the whole route.
    ASSERT_EQ(route["jumpCosts"].size(), 1u) << "a neighbour is one hop away";
    // The expected price is the map distance times 6, so a hop of 5 units costs 30.
    float price = route["jumpCosts"][0].get<float>();
    // One ship; the map stands far from the origin, so its positions hold fewer digits.
    EXPECT_NEAR(price, std::hypot(neighbour->x - start->x, neighbour->y - start->y) * 6.0f, 1e-3f);
    // The label drops the fraction instead of rounding: a price of 31.9 reads "-31".
    EXPECT_EQ(Fields(priced, kMap + "Map Frame/Panel/Jump Cost", "Text")["text"],
              "-" + std::to_string(static_cast<int>(std::trunc(price))));
    // The travel target is the scene name, while the panel above shows the sector name.
    EXPECT_EQ(priced["statics"]["TargetMover"]["travelTarget"], neighbour->scene);

    const engine::Json flying = Read("flying.json");
    EXPECT_EQ(flying["save"]["floats"]["Money"], 5000.0) << "paid when the flight stops";
    EXPECT_EQ(flying["statics"]["TargetMover"]["isPreparingHyperJump"], true);
    // Pressed before the pirates come near: the calm departure, the ships not sent to jump.
    EXPECT_EQ(flying["statics"]["TargetMover"]["tempShipCount"], 0);
    EXPECT_EQ(Object(flying, "Page Manager/In Game Page/Hyper Jump Page")["activeSelf"], false);
    EXPECT_EQ(Object(flying, kShip)["activeSelf"], true);

    const engine::Json arrived = Read("arrived.json");
    EXPECT_EQ(arrived["scene"], neighbour->scene);
    // The full price is taken, not the whole number on the label: 31.9 leaves 4968.1.
    EXPECT_FLOAT_EQ(arrived["save"]["floats"]["Money"].get<float>(), 5000.0f - price);
    const engine::Json visited = arrived["save"]["sectorsVisited"];
    EXPECT_NE(std::find(visited.begin(), visited.end(), "Level 65"), visited.end());
    // The fleet arrives from the side of the sector it left.
    const engine::Json exit = arrived["statics"]["TargetMover"]["targetDirExit"];
    // Dividing by this length gives a unit vector from the neighbour back to the start. With the
    // start at (0, 0) and the neighbour at (3, 4) the length is 5 and the direction is (-0.6,
    // -0.8).
    const float length = std::hypot(start->x - neighbour->x, start->y - neighbour->y);
    EXPECT_NEAR(exit[0].get<float>(), (start->x - neighbour->x) / length, 1e-4f);
    EXPECT_NEAR(exit[1].get<float>(), (start->y - neighbour->y) / length, 1e-4f);
    // Length and direction are checked apart. For a direction of (-0.6, -0.8) the ship should
    // stand near (-180, -240) from its slot.
    const engine::Vector2 out = FromSlot(arrived);
    EXPECT_NEAR(out.magnitude(), 300.0f, 1.0f) << "placed 300 units out along the arrival direction";
    EXPECT_NEAR(out.x / out.magnitude(), exit[0].get<float>(), 1e-3f);
    EXPECT_NEAR(out.y / out.magnitude(), exit[1].get<float>(), 1e-3f);
    // Measured the same way three seconds later. The limit is 60 and not 0, so the ship need not
    // have reached its slot yet.
    EXPECT_LT(FromSlot(Read("glided.json")).magnitude(), 60.0f) << "the fleet glided in";
}

}  // namespace
}  // namespace fleet::testing
