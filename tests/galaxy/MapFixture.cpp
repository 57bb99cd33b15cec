#include "tests/galaxy/MapFixture.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/LevelLoader.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"

namespace fleet::testing {

using engine::GameObject;

void MapTest::SetUp() {
    EngineTest::SetUp();
    Saves::allSaves = AllSaves{};
    FirstMonoScript::activeSceneName = kCurrent;

    missions = GameObject::Create("Mission Controller")->AddComponent<CheckForMissions>();
    spawner = GameObject::Create("Ship Spawner")->AddComponent<ShipSpawner>();
    GameObject* managers = GameObject::Create("Page Manager");
    managers->SetActive(false);
    pageManager = managers->AddComponent<PageManager>();
    levelLoader = managers->AddComponent<LevelLoader>();
    managers->SetActive(true);

    page = GameObject::Create("Map Page");
    page->SetActive(false);
    GameObject* view = GameObject::Create("Map View", &page->transform());
    pathGraph = view->AddComponent<engine::PointGraph>();
    GameObject* plane = GameObject::Create("Map Plane", &view->transform());
    linesParent = GameObject::Create("Link Lines", &plane->transform());
    linesParent->SetActive(false);
    nodesParent = GameObject::Create("Map Nodes", &plane->transform());
    GameObject* markerObject = GameObject::Create("Fleet Marker", &plane->transform());
    marker = markerObject->AddComponent<AILerp>();

    GameObject* panel = GameObject::Create("Map Frame", &page->transform());
    routeLine = panel->AddComponent<engine::LineRenderer>();
    mover = panel->AddComponent<TargetMover>();
    mover->aILerp = marker;

    GameObject* line = GameObject::Create("Graph Line");
    line->AddComponent<engine::RectTransform>()->SetSizeDelta({1.0f, 0.1f});
    line->SetActive(false);
    labelTemplate = GameObject::Create("Station Level");
    GameObject* labelText = GameObject::Create("Level", &labelTemplate->transform());
    labelText->AddComponent<engine::Text>();
    labelTemplate->SetActive(false);
    fightTemplate = GameObject::Create("Fight");
    fightTemplate->SetActive(false);

    drawGraph = nodesParent->AddComponent<MapDrawGraph>();
    drawGraph->faction1Color = kFaction1;
    drawGraph->faction2Color = kFaction2;
    drawGraph->pirateColor = kPirate;
    drawGraph->vorraxColor = kVorrax;
    drawGraph->targetMover = routeLine;
    drawGraph->allGraphLinesParent = linesParent;
    drawGraph->graphLinePrefab = line;
}

MapNodes* MapTest::AddNode(const std::string& name, engine::Vector2 at, const std::string& owner, int level) {
    GameObject* object = GameObject::Create(name, &nodesParent->transform());
    object->transform().SetLocalPosition({at.x, at.y, 0.0f});
    object->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    object->GetComponent<engine::CircleCollider2D>()->radius = 0.05f;
    object->AddComponent<engine::Image>()->color = engine::Color::white();
    GameObject* ownerImage = GameObject::Create("Owner", &object->transform());
    ownerImage->AddComponent<engine::Image>()->color = kPlaced;
    auto* node = object->AddComponent<MapNodes>();
    node->sectorName = name + " Reach";
    node->stationLevel = level;
    node->AI = &marker->gameObject();
    node->targetMover = mover;
    node->shipSpawner = spawner;
    node->stationLevelPrefab = labelTemplate;
    node->fightPrefab = fightTemplate;
    node->isFaction1Area = owner == "Faction1";
    node->isFaction2Area = owner == "Faction2";
    node->isPirateArea = owner == "Pirate";
    if (name == kCurrent) marker->transform().SetLocalPosition({at.x, at.y, 0.0f});
    return node;
}

void MapTest::Open() { page->SetActive(true); }

engine::Color MapTest::OwnerColourOf(const MapNodes& node) const {
    return node.transform().GetChild(0)->GetComponent<engine::Image>()->color;
}

}  // namespace fleet::testing
