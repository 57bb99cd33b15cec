// The galaxy map's costs, each beside its floor: the same work done by the bare path graph and
// follower. The map is the game's own: 72 nodes from the galaxy table.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/content/AssetPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/PathFollower.h"
#include "engine/nav/PathGraph.h"
#include "engine/nav/PointGraph.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/galaxy/AILerp.h"
#include "game/galaxy/GalaxyTable.h"
#include "game/galaxy/MapDrawGraph.h"
#include "game/galaxy/MapNodes.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/BuyShipButton.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"

using namespace engine;
using namespace fleet;

namespace {

constexpr float kLinkDistance = 5.4f;
constexpr int kShips = 3;

const GalaxyTable& Table() {
    static const GalaxyTable table = *GalaxyTable::Load(*AssetPaths::Find(std::string(GalaxyTable::kAssetPath)));
    return table;
}

// The map page as a sector scene holds it: the graph, the nodes with their triggers, the link
// lines' parent, the marker and the map panel with its route line.
struct Map {
    MapDrawGraph* drawGraph = nullptr;
    TargetMover* mover = nullptr;
    AILerp* marker = nullptr;
    std::vector<MapNodes*> nodes;
};

Map BuildMap(const std::string& current) {
    World::Reset();
    Log::SetStderrEnabled(false);
    World::Get().NewEmptyScene("Bench");
    Saves::allSaves = AllSaves{};
    FirstMonoScript::activeSceneName = current;
    BuyShipButton::allSC.assign(kShips, {});

    Map map;
    GameObject* page = GameObject::Create("Map Page");
    page->SetActive(false);
    GameObject* view = GameObject::Create("Map View", &page->transform());
    view->AddComponent<PointGraph>()->maxDistance = kLinkDistance;
    GameObject* plane = GameObject::Create("Map Plane", &view->transform());
    GameObject* lines = GameObject::Create("Link Lines", &plane->transform());
    GameObject* parent = GameObject::Create("Map Nodes", &plane->transform());
    GameObject* markerObject = GameObject::Create("Fleet Marker", &plane->transform());
    markerObject->AddComponent<CircleCollider2D>()->isTrigger = true;
    markerObject->GetComponent<CircleCollider2D>()->radius = 0.3f;
    markerObject->AddComponent<Rigidbody2D>();
    map.marker = markerObject->AddComponent<AILerp>();
    GameObject* panel = GameObject::Create("Map Panel", &page->transform());
    panel->AddComponent<LineRenderer>();
    map.mover = panel->AddComponent<TargetMover>();
    map.mover->aILerp = map.marker;
    map.marker->target = &panel->transform();
    map.marker->mapGraph = view;

    GameObject* line = GameObject::Create("Graph Line");
    line->AddComponent<RectTransform>()->SetSizeDelta({1.0f, 0.1f});
    line->SetActive(false);
    map.drawGraph = parent->AddComponent<MapDrawGraph>();
    map.drawGraph->allGraphLinesParent = lines;
    map.drawGraph->graphLinePrefab = line;
    map.drawGraph->targetMover = panel->GetComponent<LineRenderer>();

    for (const SectorRow& row : Table().Rows()) {
        GameObject* object = GameObject::Create(row.scene, &parent->transform());
        object->transform().SetLocalPosition({row.x, row.y, 0.0f});
        object->AddComponent<CircleCollider2D>()->isTrigger = true;
        object->GetComponent<CircleCollider2D>()->radius = 0.05f;
        object->AddComponent<Image>();
        auto* button = object->AddComponent<Button>();
        TargetMover* mover = map.mover;
        button->onClick.AddListener([mover] { mover->Draw(); });
        auto* node = object->AddComponent<MapNodes>();
        node->sectorName = row.sectorName;
        node->AI = markerObject;
        node->targetMover = map.mover;
        map.nodes.push_back(node);
        if (row.scene == current) {
            markerObject->transform().SetLocalPosition({row.x, row.y, 0.0f});
            map.mover->currentMapNodeTransform = &object->transform();
        }
    }
    // The current node closes the map page as the scene starts; the player opens it again.
    page->SetActive(true);
    World::Get().Frame(0.1);
    page->SetActive(true);
    World::Get().Frame(0.0);
    return map;
}

void Press(MapNodes& node) {
    EventSystem::current()->SetSelectedGameObject(&node.gameObject());
    node.GetComponent<Button>()->Click();
}

// The two nodes farthest from the current one, pressed in turn so that each press searches anew.
std::vector<MapNodes*> FarNodes(const Map& map) {
    std::vector<MapNodes*> sorted = map.nodes;
    Vector3 from = map.mover->currentMapNodeTransform->position();
    std::sort(sorted.begin(), sorted.end(), [&](MapNodes* a, MapNodes* b) {
        return Vector3::Distance(a->transform().position(), from) > Vector3::Distance(b->transform().position(), from);
    });
    return {sorted[0], sorted[1]};
}

// The links drawn, a node pressed: its reachability, the marker's route search and the pricing of
// every hop, as the map does them over two frames.
void BM_MapDrawGraphRouteAndPrice(benchmark::State& state) {
    Map map = BuildMap("Level 65");
    std::vector<MapNodes*> far = FarNodes(map);
    std::size_t turn = 0;
    for (auto _ : state) {
        map.drawGraph->DrawGraph();
        Press(*far[turn++ % far.size()]);
        World::Get().Frame(0.0);
        World::Get().Frame(TargetMover::kDrawPathDelay + 0.01);
        benchmark::DoNotOptimize(map.mover->jumpCost);
    }
    if (map.mover->jumpCosts.empty()) state.SkipWithError("no route was priced");
    World::Reset();
}
BENCHMARK(BM_MapDrawGraphRouteAndPrice)->Unit(benchmark::kMicrosecond);

// The floor: the bare graph over the same points finds the linked pairs and the shortest route,
// and the hops are priced in a loop.
void BM_MapDrawGraphRouteAndPrice_Floor(benchmark::State& state) {
    std::vector<Vector2> points;
    for (const SectorRow& row : Table().Rows()) points.push_back({row.x, row.y});
    const int from = static_cast<int>(Table().Find("Level 65") - Table().Rows().data());
    std::vector<int> far;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) far.push_back(i);
    std::sort(far.begin(), far.end(), [&](int a, int b) {
        return Vector2::Distance(points[a], points[from]) > Vector2::Distance(points[b], points[from]);
    });
    PathGraph graph;
    std::size_t turn = 0;
    for (auto _ : state) {
        graph.Rebuild(points, kLinkDistance);
        int pairs = 0;
        for (int a = 0; a < graph.Count(); ++a)
            for (int b : graph.Neighbours(a)) pairs += b > a;
        std::vector<int> route = graph.ShortestRoute(from, far[turn++ % 2]);
        float cost = 0.0f;
        for (std::size_t i = 0; i + 1 < route.size(); ++i)
            cost += Vector2::Distance(graph.Point(route[i]), graph.Point(route[i + 1])) * 6.0f * kShips;
        benchmark::DoNotOptimize(pairs);
        benchmark::DoNotOptimize(std::trunc(cost));
    }
}
BENCHMARK(BM_MapDrawGraphRouteAndPrice_Floor)->Unit(benchmark::kMicrosecond);

// A frame of a flight: the map page with the marker flying a long route at a fifth of the game's
// speed, its trigger among the nodes'. The marker is slowed so the flight lasts the whole run.
void BM_FlightFrame(benchmark::State& state) {
    Map map = BuildMap("Level 65");
    MapNodes* target = FarNodes(map)[0];
    Press(*target);
    World::Get().Frame(0.0);
    World::Get().Frame(TargetMover::kDrawPathDelay + 0.01);
    Saves::allSaves.floats["Money"] = 1e9f;
    map.mover->ConfirmMove();
    for (int i = 0; i < 10; ++i) World::Get().Frame(1.0 / 60.0);
    map.marker->speed = 1e-4f;
    if (!map.marker->isClicked) state.SkipWithError("the marker did not take off");
    for (auto _ : state) World::Get().Frame(1.0 / 60.0);
    World::Reset();
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond);

// For comparison: a frame of the open map page with the marker at rest, which the flight adds to.
void BM_MapPageFrameAtRest(benchmark::State& state) {
    Map map = BuildMap("Level 65");
    for (auto _ : state) World::Get().Frame(1.0 / 60.0);
    World::Reset();
}
BENCHMARK(BM_MapPageFrameAtRest)->Unit(benchmark::kMicrosecond);

// Counts the marker's node entries, as the floor's stand-in for the trigger hooks.
class EntryCounter : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++entries; }
    int entries = 0;
};

// The floor: bare Box2D with the same 72 node triggers and the marker's, stepped once a frame
// with the marker moved along the same route by the bare follower, which also turns it.
void BM_FlightFrame_Floor(benchmark::State& state) {
    Map map = BuildMap("Level 65");
    Press(*FarNodes(map)[0]);
    World::Get().Frame(0.0);
    std::vector<Vector3> route = map.marker->PathPoints();
    World::Reset();

    b2World world(b2Vec2(0.0f, 0.0f));
    EntryCounter counter;
    world.SetContactListener(&counter);
    auto addCircle = [&](b2BodyType type, Vector2 at, float radius) {
        b2BodyDef body;
        body.type = type;
        body.position.Set(at.x, at.y);
        b2Body* b = world.CreateBody(&body);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.isSensor = true;
        fixture.density = 1.0f;
        b->CreateFixture(&fixture);
        return b;
    };
    for (const SectorRow& row : Table().Rows()) addCircle(b2_staticBody, {row.x, row.y}, 0.05f);
    b2Body* marker = addCircle(b2_dynamicBody, {route.front().x, route.front().y}, 0.3f);

    PathFollower follower;
    follower.SetSpeed(1e-4f);
    follower.SetPath(route);
    Quaternion rotation = Quaternion::identity();
    for (auto _ : state) {
        follower.Advance(1.0f / 60.0f);
        const Vector3 at = follower.Position();
        const Vector3 dir = follower.Tangent();
        rotation = Quaternion::Slerp(rotation, Quaternion::FaceDirection2D({dir.x, dir.y}), 10.0f / 60.0f);
        marker->SetTransform(b2Vec2(at.x, at.y), rotation.zAngle() * Mathf::Deg2Rad);
        world.Step(static_cast<float>(Time::kBaseFixedDeltaTime * AILerp::kFlightTimeScale), 8, 3);
        benchmark::DoNotOptimize(counter.entries);
    }
}
BENCHMARK(BM_FlightFrame_Floor)->Unit(benchmark::kMicrosecond);


}  // namespace

BENCHMARK_MAIN();
