/*
 * Builds in code the object tree, component links and static state that the map tests run against,
 * and drives the map as a player would. SetUp makes the whole tree with the page inactive, AddNode
 * hangs sectors under the nodes' parent, and Open activates the page so that the tree wakes
 * together. Saved values and flags that a node reads while waking must therefore be set after
 * SetUp and before Open. The node named by kCurrent is special: adding it places the marker and
 * fills the references to the current sector.
 */
#include "tests/galaxy/MapFixture.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/NavMenu.h"
#include "game/state/Saves.h"

namespace fleet::testing {

using engine::GameObject;

namespace {

// The object is switched off before it is handed back, so a component added to the result joins an
// object that is already inactive.
GameObject* Hidden(const std::string& name, engine::Transform* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(false);
    return o;
}

// The side is the last part of the asset path: "Pirate" gives "sprites/ui/factions/Pirate".
engine::Asset<engine::Sprite> Icon(const std::string& side) { return engine::Asset<engine::Sprite>("sprites/ui/factions/" + side); }

}  // namespace

// Table tests call this again after TearDown for each row, so it must rebuild everything and may
// not rely on what an earlier run left behind.
void MapTest::SetUp() {
    EngineTest::SetUp();
    // The store is static and waking nodes write their owners into it, so without a fresh one a
    // row would start with the owners of the row before.
    Saves::allSaves = AllSaves{};
    FirstMonoScript::activeSceneName = kCurrent;

    missions = GameObject::Create("Mission Controller")->AddComponent<CheckForMissions>();
    spawner = GameObject::Create("Ship Spawner")->AddComponent<ShipSpawner>();
    GameObject* managers = GameObject::Create("Page Manager");
    // Both managers are added while their object is inactive, so each already exists when the
    // object is switched on.
    managers->SetActive(false);
    pageManager = managers->AddComponent<PageManager>();
    levelLoader = managers->AddComponent<LevelLoader>();
    managers->SetActive(true);
    GameObject* moneyObject = GameObject::Create("Money");
    moneyObject->AddComponent<engine::Text>();
    money = moneyObject->AddComponent<GameResources>();
    waypoints = GameObject::Create("Waypoints");
    GameObject* anchorObject = Hidden("Anchor", nullptr);
    anchor = anchorObject->AddComponent<FirstMonoScript>();

    page = GameObject::Create("Map Page");
    // This comes before the first child is attached: whatever is built below the page stays asleep
    // until Open, when its references have been filled.
    page->SetActive(false);
    view = GameObject::Create("Map View", &page->transform());
    pathGraph = view->AddComponent<engine::PointGraph>();
    GameObject* plane = GameObject::Create("Map Plane", &view->transform());
    linesParent = GameObject::Create("Link Lines", &plane->transform());
    linesParent->SetActive(false);
    nodesParent = GameObject::Create("Map Nodes", &plane->transform());
    GameObject* markerObject = GameObject::Create("Fleet Marker", &plane->transform());
    // The marker's circle of 0.3 and a node's of 0.05 meet when their centres are within 0.35, so
    // the marker touches the node it stands on but not one 2 units away.
    markerObject->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    markerObject->GetComponent<engine::CircleCollider2D>()->radius = 0.3f;
    markerObject->AddComponent<engine::Rigidbody2D>();
    marker = markerObject->AddComponent<AILerp>();

    GameObject* panelObject = GameObject::Create("Map Panel", &page->transform());
    routeLine = panelObject->AddComponent<engine::LineRenderer>();
    mover = panelObject->AddComponent<TargetMover>();
    mover->aILerp = marker;
    // The marker heads for the panel object's own transform, the same object that carries the
    // mover and the route line.
    marker->target = &panelObject->transform();
    marker->pageManager = pageManager;
    marker->levelLoader = levelLoader;
    // This takes the object that holds the point graph, not the graph component itself.
    marker->mapGraph = view;
    pageManager->targetMover = mover;

    GameObject* frame = GameObject::Create("Map Frame", &page->transform());
    panel = Hidden("Panel", &frame->transform());
    title = GameObject::Create("Sector Name", &panel->transform())->AddComponent<engine::Text>();
    ownerIcon = GameObject::Create("Owner Icon", &panel->transform())->AddComponent<engine::Image>();
    costLabel = Hidden("Jump Cost", &panel->transform())->AddComponent<engine::Text>();
    jumpButton = Hidden("Jump", &panel->transform());
    notReachable = Hidden("Not Reachable", &panel->transform());
    notEnoughCredit = Hidden("Not Enough Credit", &panel->transform());
    clickBlock = Hidden("Click Block", &frame->transform());
    mapBack = GameObject::Create("Back", &frame->transform())->AddComponent<engine::Button>();
    pageManager->backButtonMapPage = mapBack;
    mover->navMenu = Hidden("Navigation", nullptr)->AddComponent<NavMenu>();
    ambushed = Hidden("Ambushed", &frame->transform());
    escortStop = Hidden("Escort Stop", &frame->transform());
    mover->panel = panel;
    mover->sectorName = title;
    mover->selectedFactionIcon = ownerIcon;
    mover->jumpCostText = costLabel;
    mover->moveButton = jumpButton;
    mover->NotReachableText = notReachable;
    mover->notEnoughCreditForJump = notEnoughCredit;
    mover->clickBlock = clickBlock;
    mover->waypointTransform = &waypoints->transform();
    mover->faction1Icon = Icon("Faction1");
    mover->faction2Icon = Icon("Faction2");
    mover->pirateIcon = Icon("Pirate");
    mover->VXIcon = Icon("Vorrax");
    mover->unknownIcon = Icon("Unknown");
    mover->localizedTexts = engine::Asset<LocalizedTexts>("LocalizedTexts/Shared");
    marker->ambushedText = ambushed;
    marker->waitForFreighterRechargeText = escortStop;

    GameObject* line = GameObject::Create("Graph Line");
    line->AddComponent<engine::RectTransform>()->SetSizeDelta({1.0f, 0.1f});
    // The line, label and fight objects are templates to be copied; being inactive, they take no
    // part in the scene themselves.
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
    // Despite its name, this field takes the line renderer of the route, not the TargetMover
    // component.
    drawGraph->targetMover = routeLine;
    drawGraph->allGraphLinesParent = linesParent;
    drawGraph->graphLinePrefab = line;
}

// Needs SetUp first, for the parent, mover, spawner and templates it links to. The name serves as
// object name and scene name, and gives the sector name: "Level 2" becomes "Level 2 Reach". At
// most one owner flag is set, and a name other than the three sides leaves them all false.
MapNodes* MapTest::AddNode(const std::string& name, engine::Vector2 at, const std::string& owner, int level) {
    GameObject* object = GameObject::Create(name, &nodesParent->transform());
    object->transform().SetLocalPosition({at.x, at.y, 0.0f});
    object->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    object->GetComponent<engine::CircleCollider2D>()->radius = 0.05f;
    object->AddComponent<engine::Image>()->color = engine::Color::white();
    auto* button = object->AddComponent<engine::Button>();
    button->onClick.AddListener([this] { mover->Draw(); });
    // The owner image must be the first child, because OwnerColourOf reads child 0. Labels and
    // fight marks are added later and so come after it.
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
    // Only this node moves the marker and sets the anchor's instance. A map built without it
    // leaves the marker where SetUp made it, as the tutorial test does.
    if (name == kCurrent) {
        marker->transform().SetLocalPosition({at.x, at.y, 0.0f});
        anchor->currentMapNode = node;
        FirstMonoScript::instance = anchor;
        mover->currentMapNodeTransform = &object->transform();
    }
    return node;
}

void MapTest::Open() { page->SetActive(true); }

engine::Color MapTest::OwnerColourOf(const MapNodes& node) const {
    return node.transform().GetChild(0)->GetComponent<engine::Image>()->color;
}

// Selection must come before the click: the listener calls Draw without an argument, so the event
// system is what records the pressed node by then.
void MapTest::Press(MapNodes& node) {
    engine::EventSystem::current()->SetSelectedGameObject(&node.gameObject());
    node.GetComponent<engine::Button>()->Click();
}

// The roster is replaced, not extended: 3 and then 1 leaves one ship. The count must not be
// negative, since the cast would turn it into a huge size.
void MapTest::FleetOf(int ships) { BuyShipButton::allSC.assign(static_cast<std::size_t>(ships), {}); }

}  // namespace fleet::testing
