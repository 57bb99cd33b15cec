#pragma once
// A galaxy map built by code in the shape the sector scenes give it: map page > map view (the
// path-finding graph) > map plane > nodes' parent (the link graph) > nodes, with the fleet marker,
// the map panel with its information panel and notices, the mission controller, the spawner, the
// money and the fleet's waypoint group beside it. The page is built inactive and woken by Open, as
// a scene load wakes it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/nav/PointGraph.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/galaxy/AILerp.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/MapDrawGraph.h"
#include "game/galaxy/MapNodes.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"
#include "game/state/LevelLoader.h"
#include "game/state/PageManager.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {

class MapTest : public EngineTest {
protected:
    static constexpr engine::Color kFaction1{0.1f, 0.2f, 0.9f, 1.0f};
    static constexpr engine::Color kFaction2{0.9f, 0.5f, 0.1f, 1.0f};
    static constexpr engine::Color kPirate{0.8f, 0.1f, 0.3f, 1.0f};
    static constexpr engine::Color kVorrax{0.6f, 0.2f, 1.0f, 1.0f};
    // The colour a node's owner image is placed with.
    static constexpr engine::Color kPlaced{0.8f, 0.8f, 0.8f, 1.0f};
    static inline const std::string kCurrent = "Level 1";

    void SetUp() override;

    // A node named like its scene at a map position; owner "Faction1", "Faction2", "Pirate" or "".
    MapNodes* AddNode(const std::string& name, engine::Vector2 at, const std::string& owner = "", int level = 1);
    // Wakes the map page and everything on it; the marker stands at the current node's place.
    void Open();
    engine::Color OwnerColourOf(const MapNodes& node) const;
    // Presses a node's button as the player does: selects it and fires its click.
    void Press(MapNodes& node);
    // Counts that many ships in the fleet roster.
    static void FleetOf(int ships);

    engine::GameObject* page = nullptr;
    engine::GameObject* nodesParent = nullptr;
    engine::GameObject* linesParent = nullptr;
    engine::GameObject* view = nullptr;
    engine::PointGraph* pathGraph = nullptr;
    MapDrawGraph* drawGraph = nullptr;
    engine::LineRenderer* routeLine = nullptr;
    TargetMover* mover = nullptr;
    AILerp* marker = nullptr;
    CheckForMissions* missions = nullptr;
    ShipSpawner* spawner = nullptr;
    // Bare: the nodes only find it by type.
    PageManager* pageManager = nullptr;
    LevelLoader* levelLoader = nullptr;
    FirstMonoScript* anchor = nullptr;
    GameResources* money = nullptr;
    engine::GameObject* labelTemplate = nullptr;
    engine::GameObject* fightTemplate = nullptr;
    // The information panel and what it shows.
    engine::GameObject* panel = nullptr;
    engine::Text* title = nullptr;
    engine::Text* costLabel = nullptr;
    engine::GameObject* jumpButton = nullptr;
    engine::GameObject* notReachable = nullptr;
    engine::Image* ownerIcon = nullptr;
    engine::GameObject* notEnoughCredit = nullptr;
    engine::GameObject* clickBlock = nullptr;
    engine::GameObject* ambushed = nullptr;
    engine::GameObject* escortStop = nullptr;
    engine::GameObject* waypoints = nullptr;
    engine::Button* mapBack = nullptr;
};

}  // namespace fleet::testing
