/*
 * Checks how FirstMonoScript, the anchor of a scene, publishes the scene's name and its map node
 * when it wakes, moves the map marker there, and remounts a ship's modules on request. One test
 * loads a fixture scene to see the real wake order; the others build a small map or ship in code
 * with BuildMap and WakeAnchor. The anchor's results are read from its static members, from the
 * marker's position and from the log, which is cleared before each case.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetPaths.h"
#include "engine/content/SceneManager.h"
#include "engine/nav/PointGraph.h"
#include "engine/ui/Image.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/MapDrawGraph.h"
#include "game/combat/TurretSpawner.h"
#include "game/combat/UpgradeSpawner.h"
#include "game/sector/BuyShipButton.h"
#include "game/state/FirstMonoScript.h"
#include "tests/state/StateFixtures.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
using engine::GameObject;
using engine::Vector3;

// Records what the anchor had published when this component woke.
class SceneNameProbe : public engine::Component {
    ENGINE_COMPONENT(SceneNameProbe, engine::Component)
public:
    // The values are copied at this component's own wake, so an anchor that published later would
    // leave the name empty and nodeAtWake false, even if everything looked right by the time the
    // test reads them.
    void Awake() override {
        sceneNameAtWake = FirstMonoScript::activeSceneName;
        // The instance is tested first, so a probe that wakes before any anchor records false
        // instead of going through a null handle.
        nodeAtWake = FirstMonoScript::instance && FirstMonoScript::instance->currentMapNode;
    }
    std::string sceneNameAtWake;
    bool nodeAtWake = false;
};

namespace {

class FirstMonoScriptTest : public fleet::testing::EngineTest {
protected:
    struct Map {
        GameObject* nodes = nullptr;
        GameObject* marker = nullptr;
        TargetMover* mover = nullptr;
    };
    // A galaxy map with one node per name, each sharing the marker and the route controller.
    static Map BuildMap(const std::vector<std::string>& nodeNames, bool withMover) {
        // Without a mover, map.mover stays null and every node receives that null as its
        // targetMover, which is how the case of the missing route controller is made.
        Map map;
        GameObject* root = GameObject::Create("Galaxy Map");
        map.marker = GameObject::Create("Marker", &root->transform());
        auto* marker = map.marker->AddComponent<AILerp>();
        if (withMover) {
            map.mover = GameObject::Create("Route", &root->transform())->AddComponent<TargetMover>();
            map.mover->aILerp = marker;
        }
        GameObject::Create("Missions", &root->transform())->AddComponent<CheckForMissions>();
        root->AddComponent<engine::PointGraph>();
        map.nodes = GameObject::Create("Nodes", &root->transform());
        map.nodes->AddComponent<MapDrawGraph>();
        float x = 1.0f;
        for (const auto& name : nodeNames) {
            GameObject* node = GameObject::Create(name, &map.nodes->transform());
            // Every node gets a place of its own, (1, 2, 0), then (2, 4, 0), then (3, 6, 0), and
            // none lies at the origin. The marker's position therefore tells which node was
            // chosen, or that none was.
            node->transform().SetPosition({x, 2.0f * x, 0.0f});
            GameObject::Create("Owner", &node->transform())->AddComponent<engine::Image>();
            // The node is off while MapNodes is added, so that AI and targetMover are set by the
            // time the component wakes.
            node->SetActive(false);
            auto* mapNode = node->AddComponent<MapNodes>();
            mapNode->AI = map.marker;
            mapNode->targetMover = map.mover;
            node->SetActive(true);
            x += 1.0f;
        }
        return map;
    }
    static FirstMonoScript* WakeAnchor(GameObject* mapNodesParent) {
        GameObject* object = GameObject::Create("Anchor");
        // Same order as for the map nodes: the anchor does its lookup on waking, so mapNodesParent
        // has to be set before the object is switched on. Null is a valid argument and stands for
        // a scene without a map.
        object->SetActive(false);
        auto* anchor = object->AddComponent<FirstMonoScript>();
        anchor->mapNodesParent = mapNodesParent;
        object->SetActive(true);
        return anchor;
    }
};

TEST_F(FirstMonoScriptTest, WakesFirstInItsSceneAndPutsTheMarkersOnTheSectorsNode) {
    // Must come before the load, which finds "State Sector" through the fixture content.
    fleet::testing::UseStateFixturesBeforeTheGamesContent();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("State Sector"));
    auto* probe = GameObject::Find("Probe")->GetComponent<SceneNameProbe>();
    EXPECT_EQ(probe->sceneNameAtWake, "State Sector");
    EXPECT_TRUE(probe->nodeAtWake);

    GameObject* node = GameObject::Find("Galaxy Map/Nodes/State Sector");
    ASSERT_TRUE(FirstMonoScript::instance);
    EXPECT_EQ(FirstMonoScript::activeSceneName, "State Sector");
    EXPECT_EQ(FirstMonoScript::instance->currentMapNode.get(), node->GetComponent<MapNodes>());
    // The marker and, below, the secondTransform of its AILerp must both hold the node's position;
    // checking one alone would miss a marker whose movement state still points elsewhere.
    EXPECT_EQ(GameObject::Find("Galaxy Map/Marker")->transform().position(), (Vector3{4.0f, -3.0f, 0.0f}));
    auto* mover = GameObject::Find("Galaxy Map/Route")->GetComponent<TargetMover>();
    EXPECT_EQ(mover->currentMapNodeTransform.get(), &node->transform());
    EXPECT_EQ(mover->aILerp->secondTransform, (Vector3{4.0f, -3.0f, 0.0f}));
    EXPECT_TRUE(log.Contains("Current map node: State Sector"));
    EXPECT_EQ(FirstMonoScript::instance->enemyOutline.name(), "materials/Outline Enemy");
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(FirstMonoScriptTest, TheNodeLookupIsGuardedAndSkippedOutsideSectors) {
    struct Case {
        std::string scene;
        std::vector<std::string> nodes;
        bool withMap, withMover;
        std::string expectedNode;  // "" for none
        std::string trace, error;
    };
    // Main Menu and Tutorial each have a node of their own name, so finding none shows that the
    // lookup is skipped there, while the trace still names the scene. Level 99 is searched for and
    // missing, and traces "none". The first case has two nodes called Level 7, at (2, 4, 0) and
    // (3, 6, 0), and expects the first.
    std::vector<Case> cases = {
        {"Level 7", {"Level 6", "Level 7", "Level 7"}, true, true, "Level 7", "Current map node: Level 7", ""},
        {"Main Menu", {"Main Menu"}, true, true, "", "Current map node: Main Menu", ""},
        {"Tutorial", {"Tutorial"}, true, true, "", "Current map node: Tutorial", ""},
        {"Level 99", {"Level 6", "Level 7"}, true, true, "", "Current map node: none", ""},
        {"Level 7", {}, false, true, "", "Current map node: none", "FirstMonoScript: mapNodesParent is null"},
        {"Level 7", {"Level 7"}, true, false, "Level 7", "Current map node: Level 7",
         "FirstMonoScript: the map node Level 7 has no targetMover"},
    };
    for (const auto& c : cases) {
        engine::World::Get().NewEmptyScene(c.scene);
        // Cleared after the new scene is made, so only the messages of this map and this anchor
        // are counted.
        log.Clear();
        Map map = BuildMap(c.nodes, c.withMover);
        FirstMonoScript* anchor = WakeAnchor(c.withMap ? map.nodes : nullptr);
        SCOPED_TRACE(c.scene + " " + c.trace);
        EXPECT_EQ(FirstMonoScript::instance.get(), anchor);
        EXPECT_EQ(FirstMonoScript::activeSceneName, c.scene);
        EXPECT_TRUE(log.Contains(c.trace));
        if (c.error.empty()) {
            EXPECT_EQ(log.ErrorCount(), 0);
        } else {
            EXPECT_TRUE(log.ContainsError(c.error));
        }
        if (c.expectedNode.empty()) {
            EXPECT_FALSE(anchor->currentMapNode);
            // The marker was created at the origin and must still be there, as no node was found
            // to move it to.
            EXPECT_EQ(map.marker->transform().position(), Vector3{});
        } else {
            ASSERT_TRUE(anchor->currentMapNode);
            GameObject& node = anchor->currentMapNode->gameObject();
            engine::Transform* first = nullptr;
            // The expected node is worked out from the order of the children, because the name
            // alone cannot tell the two Level 7 nodes apart.
            for (engine::Transform* child : map.nodes->transform().children())
                if (!first && child->gameObject().name() == c.scene) first = child;
            EXPECT_EQ(&node.transform(), first) << "the first node of that name";
            // This also holds in the case without a mover: the missing controller is logged as an
            // error, but the node is still published and the marker still placed.
            EXPECT_EQ(map.marker->transform().position(), node.transform().position());
        }
    }
}

TEST_F(FirstMonoScriptTest, ChangeTurretsInShipsRemountsTheActiveSlotsOfShips1To3Only) {
    GameObject* ship = GameObject::Create("Ship2(Clone)");
    GameObject* slots = GameObject::Create("Slots", &ship->transform());
    auto addSlot = [&](const char* name, bool upgrade, bool active) {
        GameObject* slot = GameObject::Create(name, &slots->transform());
        if (upgrade) slot->AddComponent<UpgradeSpawner>();
        else slot->AddComponent<TurretSpawner>();
        slot->SetActive(active);
    };
    // Slot2 is the inactive one and must not appear among the mounted slots. Slot3 is the only
    // upgrade slot and sits between two turret slots, which makes the order of remounting visible.
    addSlot("Slot1", false, true);
    addSlot("Slot2", false, false);
    addSlot("Slot3", true, true);
    addSlot("Slot4", false, true);
    // The ship is found through this static member, not by its name in the scene. Nothing is
    // assigned for the first ship, so Ship1Slot ends in the "no ship" error.
    BuyShipButton::ship2SC = ship->AddComponent<ShipController>();
    FirstMonoScript* anchor = WakeAnchor(nullptr);

    struct Case {
        std::string slotName;
        std::vector<std::string> mounted;
        std::string error;
    };
    // All turrets come before the upgrades, hence Slot1, Slot4, Slot3 rather than the order of the
    // children. Ship4Slot and SlotInventory3 are passed over without an error, unlike Ship1Slot,
    // which is in range but has no ship.
    std::vector<Case> cases = {
        {"Ship2Slot",
         {"TurretSpawner: SpawnTurret on Ship2(Clone)/Slots/Slot1", "TurretSpawner: SpawnTurret on Ship2(Clone)/Slots/Slot4",
          "UpgradeSpawner: SpawnUpgrades on Ship2(Clone)/Slots/Slot3"},
         ""},
        {"Ship4Slot", {}, ""},
        {"SlotInventory3", {}, ""},
        {"Ship1Slot", {}, "FirstMonoScript: no ship in Ship1Slot"},
    };
    for (const auto& c : cases) {
        // Drops what waking the anchor without a map and the earlier cases have logged, so the
        // error count below belongs to this call alone.
        log.Clear();
        anchor->ChangeTurretsInShips(c.slotName);
        std::vector<std::string> mounted;
        // The spawners are observed through their log lines: each one containing "Spawn" is taken
        // as a mount, in the order it was logged.
        for (const auto& line : log.Lines())
            if (line.text.find("Spawn") != std::string::npos) mounted.push_back(line.text);
        EXPECT_EQ(mounted, c.mounted) << c.slotName;
        EXPECT_EQ(log.ErrorCount(), c.error.empty() ? 0 : 1) << c.slotName;
        if (!c.error.empty()) {
            EXPECT_TRUE(log.ContainsError(c.error));
        }
    }
}

}  // namespace
