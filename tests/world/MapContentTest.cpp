/*
 * Checks the sector map of "Level 65" against the sector table and against the game code that uses
 * it. Three tests build the scene and inspect its objects by path: the nodes, their depth in the
 * tree, and the links between marker and panel. Another reads the layer collision settings. The
 * last loads the scene into the running engine and compares a physics query with distances worked
 * out from the table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/render/LineRenderer.h"
#include "game/galaxy/AILerp.h"
#include "game/galaxy/MapNodes.h"
#include "game/galaxy/TargetMover.h"
#include "game/state/GameSetup.h"
#include "tests/world/WorldFixture.h"

using namespace engine;
using fleet::MapNodes;
using fleet::testing::WorldTest;

namespace {

constexpr const char* kMapPage = "Page Manager/Map Page";
// The nodes and the fleet marker are siblings under the map plane, while the map panel hangs
// directly from the page.
constexpr const char* kMapNodes = "Page Manager/Map Page/Map View/Map Plane/Map Nodes";
constexpr const char* kFleetMarker = "Page Manager/Map Page/Map View/Map Plane/Fleet Marker";
constexpr const char* kMapPanel = "Page Manager/Map Page/Map Panel";
// The node query radius of the map (the spawn hints and the fight marks).
constexpr float kNodeQueryRadius = 6.5f;

// A screen of another shape for the length of a test.
class ScreenSize {
public:
    // The old size is read in the initialiser list, before the body sets the new one.
    ScreenSize(int width, int height) : width_(Screen::width()), height_(Screen::height()) { Screen::SetSize(width, height); }
    // Runs also when a failed ASSERT leaves the test early, so the size does not leak into later
    // tests.
    ~ScreenSize() { Screen::SetSize(width_, height_); }
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    int width_, height_;
};

// Zero levels gives the object itself, and climbing past the root gives null. Three levels up from
// "Map Nodes" passes "Map Plane" and "Map View" and ends at "Map Page".
GameObject* Ancestor(GameObject* o, int levels) {
    for (int i = 0; i < levels && o; ++i) o = o->parentObject();
    return o;
}

// The first flag set wins, in this order. No flag gives an empty string, which is compared with
// the row's owner as text.
const char* OwnerOf(const MapNodes& node) {
    if (node.isFaction1Area) return "Faction1";
    if (node.isFaction2Area) return "Faction2";
    if (node.isPirateArea) return "Pirate";
    return "";
}

TEST_F(WorldTest, TheMapHoldsOneNodePerTableRowInTableOrder) {
    auto scene = Build("Level 65");
    ASSERT_TRUE(scene);
    GameObject* nodes = At(*scene, kMapNodes);
    GameObject* marker = At(*scene, kFleetMarker);
    GameObject* panel = At(*scene, kMapPanel);
    ASSERT_TRUE(nodes && marker && panel);
    const auto& rows = Table().Rows();
    // Stops the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(nodes->childObjects().size(), rows.size()) << "run python3 tools/sector/make_map.py";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const fleet::SectorRow& row = rows[i];
        GameObject& node = *nodes->childObjects()[i];
        SCOPED_TRACE(row.scene + " (run python3 tools/sector/make_map.py)");
        EXPECT_EQ(node.name(), row.scene);
        EXPECT_FLOAT_EQ(node.transform().localPosition().x, row.x);
        EXPECT_FLOAT_EQ(node.transform().localPosition().y, row.y);
        auto* record = node.GetComponent<MapNodes>();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->sectorName, row.sectorName);
        EXPECT_EQ(record->stationLevel, row.stationLevel);
        EXPECT_EQ(OwnerOf(*record), row.owner);
        // All nodes share the one fleet marker and the one mover on the panel.
        EXPECT_EQ(record->AI.get(), marker);
        EXPECT_EQ(record->targetMover.get(), panel->GetComponent<fleet::TargetMover>());
        EXPECT_EQ(node.layer(), fleet::kMapPlaneLayer);
        auto* collider = node.GetComponent<CircleCollider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger);
        EXPECT_NE(node.GetComponent<Image>(), nullptr);
        EXPECT_NE(node.GetComponent<Button>(), nullptr);
        // Must hold before front() is called on the next line.
        ASSERT_FALSE(node.childObjects().empty());
        EXPECT_NE(node.childObjects().front()->GetComponent<Image>(), nullptr) << "the owner colour's image";
    }
}

// The current node closes the map page four levels above it; the link graph three levels above
// the nodes' parent.
TEST_F(WorldTest, TheMapPageIsFourLevelsAboveEveryNode) {
    auto scene = Build("Level 65");
    ASSERT_TRUE(scene);
    GameObject* page = At(*scene, kMapPage);
    GameObject* nodes = At(*scene, kMapNodes);
    ASSERT_TRUE(page && nodes);
    // Together with the loop below this fixes the depth: three levels from the nodes' parent, four
    // from each node.
    EXPECT_EQ(Ancestor(nodes, 3), page);
    for (auto& node : nodes->childObjects()) EXPECT_EQ(Ancestor(node.get(), 4), page) << node->name();
}

// The marker meets the nodes on the map plane and flies toward the panel, which shows what it
// needs to show.
TEST_F(WorldTest, TheFleetMarkerAndTheMapPanelAreWired) {
    auto scene = Build("Level 65");
    ASSERT_TRUE(scene);
    GameObject* marker = At(*scene, kFleetMarker);
    GameObject* panel = At(*scene, kMapPanel);
    ASSERT_TRUE(marker && panel);
    EXPECT_EQ(marker->layer(), fleet::kMapPlaneLayer);
    auto* ai = marker->GetComponent<fleet::AILerp>();
    auto* mover = panel->GetComponent<fleet::TargetMover>();
    ASSERT_TRUE(ai && mover);
    // The link runs both ways: the marker's target is the panel's own transform, and the panel's
    // mover points back at the marker's AILerp.
    EXPECT_EQ(ai->target.get(), &panel->transform());
    EXPECT_TRUE(ai->ambushedText && ai->waitForFreighterRechargeText && ai->mapGraph);
    EXPECT_EQ(mover->aILerp.get(), ai);
    EXPECT_TRUE(mover->panel && mover->sectorName && mover->jumpCostText && mover->moveButton &&
                mover->NotReachableText && mover->selectedFactionIcon && mover->notEnoughCreditForJump &&
                mover->errorSound && mover->clickBlock && mover->navMenu && mover->waypointTransform);
    EXPECT_TRUE(mover->faction1Icon && mover->faction2Icon && mover->pirateIcon && mover->VXIcon && mover->unknownIcon);
    EXPECT_TRUE(mover->localizedTexts);
    EXPECT_NE(panel->GetComponent<LineRenderer>(), nullptr) << "the route line";
}

TEST_F(WorldTest, TheMapPlaneMeetsNoOtherLayer) {
    // The expected value is true for every layer but the map's own. The map layer paired with
    // itself must give false, or the marker could not meet the nodes.
    for (int layer = 0; layer < Physics2D::kLayerCount; ++layer)
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(fleet::kMapPlaneLayer, layer), layer != fleet::kMapPlaneLayer)
            << "layer " << layer;
}

// Map distances are world distances, whatever the screen or the sector's camera does, and a
// query around a node finds the map's own colliders only.
TEST_F(WorldTest, AQueryAroundANodeFindsTheNodesWithinMapDistance) {
    // Set before the scene loads, so the map is laid out for this 5:4 screen from the start.
    ScreenSize narrow(1280, 1024);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level 65"));
    Frames(2);
    GameObject* nodes = GameObject::Find(kMapNodes);
    ASSERT_NE(nodes, nullptr);
    const fleet::SectorRow& start = *Table().Find("Level 65");
    Vector3 centre = GameObject::Find(std::string(kMapNodes) + "/Level 65")->transform().position();
    std::set<std::string> expected, found;
    // Distances here come from the table alone. Offsets of 3 and 4 give 5, inside the radius of
    // 6.5; offsets of 6 and 3 give about 6.7, outside. The start node has distance 0 and is
    // expected too.
    for (const fleet::SectorRow& row : Table().Rows())
        if (std::hypot(row.x - start.x, row.y - start.y) < kNodeQueryRadius) expected.insert(row.scene);
    // This side uses world positions, so the sets agree only while a table unit stays a world
    // unit. If the plane were scaled by 1.25, a node 6 units away would stand at 7.5.
    for (Collider2D* c : Physics2D::OverlapCircleAll({centre.x, centre.y}, kNodeQueryRadius)) {
        EXPECT_EQ(c->gameObject().layer(), fleet::kMapPlaneLayer) << c->gameObject().name();
        // A collider without MapNodes must still be on the map layer, but it is not counted as a
        // node.
        if (c->GetComponent<MapNodes>()) found.insert(c->gameObject().name());
    }
    EXPECT_EQ(found, expected);
}

}  // namespace
