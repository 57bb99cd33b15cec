#pragma once
// The fleet marker on the galaxy map. It keeps a route from where it stands to its destination
// (the map panel's position, which the panel puts on the pressed node) and, once the departure has
// clicked it, flies that route on real time while the game runs at a fifth of its speed: every node
// it enters counts a jump and adds that hop's price, and the flight stops at the target, after one
// node while an escort runs, or early when a hostile sector ambushes the fleet; then the hops flown
// are paid and the sector where it stopped is loaded.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/nav/PathFollower.h"
#include "engine/nav/PointGraph.h"
#include "engine/nav/RouteSearcher.h"

namespace fleet {

class LevelLoader;
class MapNodes;
class PageManager;
class TargetMover;

class AILerp : public engine::Component {
    ENGINE_COMPONENT(AILerp, engine::Component)
public:
    static constexpr float kFlightTimeScale = 0.2f;
    static constexpr float kTakeOffDelay = 0.1f;
    // The ambush and the escort stop show their notice this long before the load.
    static constexpr float kAmbushStopSeconds = 2.0f;
    static constexpr float kStopSeconds = 1.0f;
    // A marker standing at the same place this long after take-off, and again this much later,
    // never got going.
    static constexpr float kFailSafeFirstSample = 1.0f;
    static constexpr float kFailSafeSecondSample = 4.0f;
    static constexpr float kFailSafeLoadDelay = 1.0f;
    // A route with less than this left has reached its end.
    static constexpr float kReachedDestinationDistance = 0.05f;

    // Movement allowed at all.
    ENGINE_FIELD(bool, canMove, true);
    // Map units per second of real time along the route; 0 once the marker has stopped.
    ENGINE_FIELD(float, speed, 3.0f);
    ENGINE_FIELD(bool, enableRotation, true);
    // The share of the remaining turn taken per second.
    ENGINE_FIELD(float, rotationSpeed, 10.0f);
    ENGINE_FIELD(bool, interpolatePathSwitches, true);
    // A route switch blends over 1 / this many seconds of movement.
    ENGINE_FIELD(float, switchPathInterpolationSpeed, 5.0f);
    ENGINE_FIELD(bool, updatePosition, true);
    ENGINE_FIELD(bool, updateRotation, true);
    // The destination setter's target: the map panel, whose position the route leads to.
    ENGINE_FIELD(engine::Handle<engine::Transform>, target);
    // Set at take-off; the marker moves only while it is set.
    ENGINE_FIELD(bool, isClicked, false);
    // The whole route's price, charged by the fail-safes.
    ENGINE_FIELD(std::int32_t, jumpCostInCaseOfJumpError, 0);
    // Local position (among the map nodes) of the node entered before the last one.
    ENGINE_FIELD(engine::Vector3, secondTransform);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, ambushedText);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, waitForFreighterRechargeText);
    // The map's path-finding graph object, shown at take-off.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, mapGraph);

    // The travel target, the same node as the map panel's.
    engine::Handle<MapNodes> selectedMapNode;
    // Found when the marker starts, as the map nodes find them.
    engine::Handle<PageManager> pageManager;
    engine::Handle<LevelLoader> levelLoader;

    // Where the route leads; +infinity in every coordinate while there is none.
    engine::Vector3 destination{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::infinity()};

    // Starts the flight along the drawn route to the travel target.
    void Click();
    ENGINE_METHOD(Click);
    // A departure whose ships all left while the map never opened: pays the whole route and loads
    // the target at once.
    void FailSafe2();
    ENGINE_METHOD(FailSafe2);

    // Asks for a route from the marker to the destination; nothing without a destination.
    void SearchPath();
    // Drops the route and any search under way.
    void ClearPath();
    // Puts the marker at a place; with clearPath its route is dropped and searched again.
    void Teleport(engine::Vector3 position, bool clearPath);

    bool hasPath() const { return follower_.HasPath(); }
    bool pathPending() const { return searcher_ && searcher_->IsPending(); }
    bool reachedEndOfPath() const { return follower_.ReachedEnd(); }
    float remainingDistance() const { return follower_.RemainingDistance(); }
    // The end of the route reached, and the route's end within reach of the destination.
    bool reachedDestination() const;
    // The route's points: the marker's start, the nodes passed, the destination.
    const std::vector<engine::Vector3>& PathPoints() const { return follower_.Points(); }
    // Whether a node entry or a fail-safe has ended this flight.
    bool hasStopped() const { return stopped_; }

    // The chance to slip through a hostile sector for the player's strength.
    static float SlipThroughChance(float playerStrength);
    // A sector whose owner the player stands badly with: an ambush may wait there.
    static bool IsHostileSector(const MapNodes& node);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    // The map's path-finding graph, taken when the marker wakes; a marker without one never flies.
    engine::PointGraph* Graph() const { return graph_.get(); }
    engine::Vector3 Position() const;
    void SetDestinationFromTarget();
    bool ShouldSearch() const;
    void OnPathComplete(const engine::RouteResult& result);
    void MovementUpdate(float dt, engine::Vector3& nextPosition, engine::Quaternion& nextRotation);
    void FinalizeMovement(engine::Vector3 nextPosition, engine::Quaternion nextRotation);

    engine::Routine Clicked();
    engine::Routine FailSafeJump();
    engine::Routine GoToSelectedScene(engine::Handle<MapNodes> node);
    void EnterNode(MapNodes& node);
    // Why the flight stops at this node, if it does.
    enum class Stop { None, Target, Escort, Ambush };
    Stop StopRule(const MapNodes& node) const;
    void StopAt(MapNodes& node, Stop why);
    MapNodes* CurrentNode() const;
    void PayWholeRouteAndAimFromTarget(const char* trace);
    void LoadTravelTarget();

    engine::Handle<engine::PointGraph> graph_;
    engine::PathFollower follower_;
    std::unique_ptr<engine::RouteSearcher> searcher_;
    // What the route in hand (or the search under way) was asked for.
    engine::Vector3 searchedDestination_{std::numeric_limits<float>::infinity(), 0.0f, 0.0f};
    std::uint64_t searchedGeneration_ = 0;
    engine::Vector3 simulatedPosition_;
    engine::Quaternion simulatedRotation_ = engine::Quaternion::identity();
    engine::Vector3 previousPosition1_, previousPosition2_;
    bool started_ = false;
    engine::Handle<TargetMover> targetMover_;
    // The price of the hops flown so far in this flight.
    float jumpCost_ = 0.0f;
    // Local position of the last node entered; the current node's at take-off.
    engine::Vector3 firstTransform_;
    bool stopped_ = false;
};

}  // namespace fleet
