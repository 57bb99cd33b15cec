/*
 * Checks that the map's lines follow the link distance: which nodes are paired, how many lines
 * exist and where each one lies. The nodes are placed first, then Open and one frame let the map
 * build its graph, and only then are pairs and lines read. The link distance is shared state on
 * the path graph; the tests change it directly or through saved research flags, which must be set
 * before the map opens.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "game/galaxy/MapDrawGraph.h"
#include "game/state/Saves.h"
#include "tests/galaxy/MapFixture.h"

using ::testing::ElementsAre;
using ::testing::Pair;
using engine::Vector3;
using fleet::Saves;
using fleet::testing::MapTest;

namespace {

class MapDrawGraphTest : public MapTest {
protected:
    // Nodes 0..3 in a chain: 0-1 exactly 5.4 apart, 1-2 5.9, 2-3 just under 6.5; node 4 far from all.
    void AddChain() {
        AddNode(kCurrent, {0, 0});
        AddNode("Level 2", {5.4f, 0});
        AddNode("Level 3", {5.4f, 5.9f});
        AddNode("Level 4", {11.9f, 5.9f});
        AddNode("Level 5", {40, 40});
    }

    // Where line i lies: its two ends in world space.
    std::pair<Vector3, Vector3> Ends(std::size_t i) {
        engine::RectTransform* line = drawGraph->linesLR.at(i).get();
        // Corners 0 and 1 bound one short side of the line and corners 2 and 3 the other, so their
        // midpoints are its ends, whatever its thickness or angle.
        auto corners = line->GetWorldCorners();
        return {(corners[0] + corners[1]) * 0.5f, (corners[2] + corners[3]) * 0.5f};
    }

    void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }
};

TEST_F(MapDrawGraphTest, NodesExactlyTheLinkDistanceApartAreLinkedInPairOrder) {
    AddChain();
    Open();
    Frames(1);
    EXPECT_EQ(pathGraph->root.get(), &nodesParent->transform());
    EXPECT_EQ(pathGraph->graph()->Count(), 5);
    EXPECT_THAT(drawGraph->LinkedPairs(), ElementsAre(Pair(0, 1)));
    EXPECT_EQ(drawGraph->linesLR.size(), 1u);
}

TEST_F(MapDrawGraphTest, RaisingTheLinkDistanceOnlyAddsPairs) {
    AddChain();
    Open();
    Frames(1);
    std::vector<fleet::MapDrawGraph::LinkedPair> before;
    for (float distance : {5.4f, 5.7f, 6.0f, 6.5f}) {
        SCOPED_TRACE(distance);
        // No scan follows the change: LinkedPairs works with the distance as it stands at the
        // call.
        pathGraph->maxDistance = distance;
        auto pairs = drawGraph->LinkedPairs();
        for (auto pair : before) EXPECT_NE(std::find(pairs.begin(), pairs.end(), pair), pairs.end());
        for (auto [a, b] : pairs) {
            EXPECT_LT(a, b);
            EXPECT_NE(b, 4) << "the far node has no link";
        }
        before = pairs;
    }
    EXPECT_THAT(before, ElementsAre(Pair(0, 1), Pair(1, 2), Pair(2, 3)));
}

// The mission controller starts first and raises the distance before the lines are made; should
// it be raised later, DrawGraph makes the lines the new pairs need.
TEST_F(MapDrawGraphTest, ResearchedLinksAreDrawn) {
    Saves::allSaves.bools["HyperDrive4Unlocked"] = true;
    AddChain();
    Open();
    Frames(1);
    EXPECT_FLOAT_EQ(pathGraph->maxDistance, 6.5f);
    EXPECT_EQ(drawGraph->linesLR.size(), 3u);

    pathGraph->maxDistance = 5.4f;
    drawGraph->DrawGraph();
    // At 40 the four chain nodes all reach one another, which makes six pairs, while the far node
    // is still over 44 from the nearest. The three lines made so far are no longer enough.
    pathGraph->maxDistance = 40.0f;
    drawGraph->DrawGraph();
    EXPECT_EQ(drawGraph->linesLR.size(), drawGraph->LinkedPairs().size());
}

TEST_F(MapDrawGraphTest, DrawGraphPutsEachLineOnItsPairAndKeepsItThroughAHide) {
    Saves::allSaves.bools["HyperDrive4Unlocked"] = true;
    AddChain();
    Open();
    Frames(1);
    drawGraph->DrawGraph();
    EXPECT_TRUE(linesParent->activeSelf());
    const auto& nodes = nodesParent->transform();
    ASSERT_EQ(drawGraph->linesLR.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto [from, to] = Ends(i);
        // In the chain, line i joins node i to node i + 1, which holds because the raised distance
        // links neighbours and nothing else.
        ExpectNear(from, nodes.GetChild(static_cast<int>(i))->position());
        ExpectNear(to, nodes.GetChild(static_cast<int>(i) + 1)->position());
    }
    auto placed = Ends(2);

    // The route gets three points and the page is switched on, so that clearing and hiding them
    // can be seen.
    routeLine->SetPositionCount(3);
    page->SetActive(true);
    drawGraph->DisableGraphLines();
    EXPECT_FALSE(linesParent->activeSelf());
    EXPECT_EQ(routeLine->positionCount(), 0);
    EXPECT_FALSE(page->activeSelf()) << "the map page, three levels above the nodes";

    page->SetActive(true);
    drawGraph->DrawGraph();
    EXPECT_TRUE(linesParent->activeSelf());
    // The lines are used again after the hide; a second set would make six.
    EXPECT_EQ(drawGraph->linesLR.size(), 3u);
    ExpectNear(Ends(2).first, placed.first);
    ExpectNear(Ends(2).second, placed.second);
}

struct ResearchCase {
    std::vector<const char*> keys;
    int sensorRange;
    float linkDistance;
};

TEST_F(MapTest, TheMissionControllerAppliesTheResearchedRanges) {
    // The highest researched level counts, whatever the order of the keys, and the steps do not
    // add up. Level 3 or 4 also works without the levels below it.
    const ResearchCase cases[] = {
        {{}, 49, 5.4f},
        {{"SensorRange2Unlocked"}, 169, 5.4f},
        {{"SensorRange3Unlocked", "SensorRange2Unlocked"}, 361, 5.4f},
        {{"HyperDrive2Unlocked"}, 49, 5.7f},
        {{"HyperDrive3Unlocked"}, 49, 6.0f},
        {{"HyperDrive2Unlocked", "HyperDrive4Unlocked"}, 49, 6.5f},
    };
    for (const ResearchCase& c : cases) {
        // Each case needs a fresh map. Closing the current one first keeps the calls paired with
        // the framework's own SetUp before the test and TearDown after it.
        TearDown();
        SetUp();
        for (const char* key : c.keys) Saves::allSaves.bools[key] = true;
        auto* controller = engine::GameObject::Create("Research")->AddComponent<fleet::CheckForMissions>();
        Open();
        Frames(1);
        EXPECT_EQ(controller->sensorRange, c.sensorRange);
        EXPECT_FLOAT_EQ(pathGraph->maxDistance, c.linkDistance);
    }
}

}  // namespace
