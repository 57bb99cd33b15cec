/*
 * Flies a marker over the map's nodes along a searched route and turns the flight into a paid
 * scene change. Update keeps the route current even at rest, but moves the marker only once
 * Clicked has set isClicked. From there the node triggers lead: EnterNode counts and prices the
 * hop, StopRule decides whether the flight ends, and StopAt charges the sum and starts the
 * loading. FailSafeJump and FailSafe2 pay one fixed sum and load the selected node instead. Both
 * roads set stopped_, after which EnterNode ignores further nodes.
 */
#include "game/galaxy/AILerp.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/galaxy/AllMissionInfos.h"
#include "game/galaxy/MapNodes.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"
#include "game/state/LevelLoader.h"
#include "game/state/PageManager.h"
#include "game/state/Reputation.h"
#include "game/state/Saves.h"

namespace fleet {

namespace {

const std::string kEscortMissionIsOnKey = "EscortMissionIsOn";

// A pirate sector is hostile below this reputation, a faction's below the other.
constexpr std::int32_t kPirateAmbushReputation = 26;
constexpr std::int32_t kFactionAmbushReputation = -24;
// The chance to slip through a hostile sector grows with the player's strength.
constexpr float kWeakFleet = 10000.0f;
constexpr float kMediumFleet = 20000.0f;
constexpr float kStrongFleet = 30000.0f;

// A missing record counts as 0, which makes pirate sectors hostile (0 is below 26) but not faction
// sectors (0 is above -24).
std::int32_t StoredReputation(const std::string& key) {
    const auto it = Saves::allSaves.ints.find(key);
    return it == Saves::allSaves.ints.end() ? 0 : it->second;
}

bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// A strength on a band's edge takes the lower band's chance.
float AILerp::SlipThroughChance(float playerStrength) {
    if (playerStrength <= kWeakFleet) return 0.3f;
    if (playerStrength <= kMediumFleet) return 0.5f;
    if (playerStrength <= kStrongFleet) return 0.6f;
    return 0.7f;
}

// The first area flag that is set decides, in the order pirate, faction 1, faction 2. A node with
// none of them is never hostile.
bool AILerp::IsHostileSector(const MapNodes& node) {
    if (node.isPirateArea) return StoredReputation(Reputation::pirateKey) < kPirateAmbushReputation;
    if (node.isFaction1Area) return StoredReputation(Reputation::faction1Key) < kFactionAmbushReputation;
    if (node.isFaction2Area) return StoredReputation(Reputation::faction2Key) < kFactionAmbushReputation;
    return false;
}

// ---- the route ----------------------------------------------------------------------------------

void AILerp::Awake() {
    // The graph on mapGraph has priority, then one found in the scene. With neither there is no
    // searcher, and ShouldSearch stays false.
    graph_ = mapGraph ? mapGraph->GetComponent<engine::PointGraph>() : nullptr;
    if (!graph_) graph_ = engine::FindObjectOfType<engine::PointGraph>(true);
    if (graph_) searcher_ = std::make_unique<engine::RouteSearcher>(graph_->graph());
    simulatedPosition_ = transform().position();
    simulatedRotation_ = transform().rotation();
}

void AILerp::OnEnable() {
    // The first enabling is left to Start; later ones realign the remembered positions with where
    // the marker stands now.
    if (started_) Teleport(Position(), false);
}

void AILerp::OnDisable() { ClearPath(); }

void AILerp::Start() {
    started_ = true;
    if (!pageManager) pageManager = engine::FindObjectOfType<PageManager>();
    if (pageManager) {
        if (!levelLoader) levelLoader = pageManager->GetComponent<LevelLoader>();
        targetMover_ = pageManager->targetMover;
    } else {
        engine::Log::Error("AILerp: no page manager");
    }
    Teleport(Position(), false);
}

engine::Vector3 AILerp::Position() const { return updatePosition ? transform().position() : simulatedPosition_; }

void AILerp::SetDestinationFromTarget() {
    if (target) destination = target->position();
}

// Searched again only when the destination moves or the graph is rebuilt: a search mid-hop could
// turn the marker round and count a node twice.
bool AILerp::ShouldSearch() const {
    // While one search is pending no other is started, and a destination that is not finite is
    // never searched.
    if (!searcher_ || pathPending() || !Finite(destination)) return false;
    const engine::PointGraph* graph = Graph();
    const std::uint64_t generation = graph ? graph->graph()->Generation() : 0;
    return destination != searchedDestination_ || generation != searchedGeneration_;
}

void AILerp::SearchPath() {
    if (!searcher_ || !Finite(destination)) return;
    const engine::PointGraph* graph = Graph();
    // The destination and generation are noted before the result is known. A failed search is
    // therefore not repeated every frame, but waits until one of the two changes.
    searchedDestination_ = destination;
    searchedGeneration_ = graph ? graph->graph()->Generation() : 0;
    const engine::Vector3 from = Position();
    // The callback holds a handle, not a bare pointer, so a result that arrives after the marker
    // is gone can be dropped.
    engine::Handle<AILerp> self = this;
    searcher_->Request({from.x, from.y}, {destination.x, destination.y}, [self](const engine::RouteResult& result) {
        if (AILerp* marker = self.get()) marker->OnPathComplete(result);
    });
}

void AILerp::OnPathComplete(const engine::RouteResult& result) {
    if (!result.succeeded) return;
    // At rest there is no motion to blend out of.
    if (!isClicked) follower_.Clear();
    // The blend time is the inverse of the speed: a speed of 5 blends for 0.2 seconds. At 0.01 or
    // less the switch is immediate, which also keeps the division away from zero.
    follower_.SetBlendSeconds(interpolatePathSwitches && switchPathInterpolationSpeed > 0.01f
                                  ? 1.0f / switchPathInterpolationSpeed
                                  : 0.0f);
    follower_.SetSpeed(speed);
    std::vector<engine::Vector3> points = result.path;
    // The search runs in x and y only, so the points take the marker's own depth.
    const float z = Position().z;
    for (engine::Vector3& p : points) p.z = z;
    follower_.SetPath(std::move(points));
}

void AILerp::ClearPath() {
    if (searcher_) searcher_->Cancel();
    follower_.Clear();
    // No finite destination equals infinity, so the next ShouldSearch asks for a new route even if
    // the target has not moved.
    searchedDestination_ = {std::numeric_limits<float>::infinity(), 0.0f, 0.0f};
}

void AILerp::Teleport(engine::Vector3 position, bool clearPath) {
    if (clearPath) ClearPath();
    // Setting both earlier positions to the new one leaves no trace of motion across the jump.
    previousPosition1_ = previousPosition2_ = simulatedPosition_ = position;
    if (updatePosition) transform().SetPosition(position);
    if (clearPath) SearchPath();
}

bool AILerp::reachedDestination() const {
    if (!reachedEndOfPath() || !hasPath()) return false;
    // The route can end short of the destination, so the gap between them is added to what is left
    // to fly: 0.2 remaining plus a gap of 0.3 counts as 0.5.
    const engine::Vector3 end = follower_.EndPoint();
    const float beyond = std::hypot(destination.x - end.x, destination.y - end.y);
    return remainingDistance() + beyond < kReachedDestinationDistance;
}

void AILerp::Update() {
    if (searcher_) searcher_->Tick();
    SetDestinationFromTarget();
    if (ShouldSearch()) SearchPath();
    // Searching goes on above this line, so a route can be ready before take-off; only the
    // movement waits for the click.
    if (!canMove || !isClicked) return;
    engine::Vector3 nextPosition;
    engine::Quaternion nextRotation;
    // Unscaled time keeps the marker's pace independent of the time scale that Clicked sets for
    // the flight.
    MovementUpdate(engine::Time::unscaledDeltaTime(), nextPosition, nextRotation);
    FinalizeMovement(nextPosition, nextRotation);
}

void AILerp::MovementUpdate(float dt, engine::Vector3& nextPosition, engine::Quaternion& nextRotation) {
    // The pose is read back from the transform so that changes made elsewhere are kept. With a
    // flag off, the simulated value carries on by itself.
    if (updatePosition) simulatedPosition_ = transform().position();
    if (updateRotation) simulatedRotation_ = transform().rotation();
    nextPosition = simulatedPosition_;
    engine::Vector3 direction;
    if (follower_.HasPath()) {
        // The speed is passed on each frame, which is how GoToSelectedScene halts the marker by
        // setting it to zero.
        follower_.SetSpeed(speed);
        follower_.Advance(dt);
        nextPosition = follower_.Position();
        nextPosition.z = simulatedPosition_.z;
        direction = follower_.Tangent();
    }
    nextRotation = simulatedRotation_;
    // In the map plane the marker faces along its right axis, as every sprite of the game does.
    if (enableRotation && direction.sqrMagnitude() > 0.0f)
        nextRotation = engine::Quaternion::Slerp(simulatedRotation_,
                                                 engine::Quaternion::FaceDirection2D({direction.x, direction.y}),
                                                 rotationSpeed * dt);
}

void AILerp::FinalizeMovement(engine::Vector3 nextPosition, engine::Quaternion nextRotation) {
    simulatedRotation_ = nextRotation;
    // The older position has to be shifted before the newer one is overwritten, or both would hold
    // the same point.
    previousPosition2_ = previousPosition1_;
    previousPosition1_ = simulatedPosition_ = nextPosition;
    if (updatePosition) transform().SetPosition(nextPosition);
    if (updateRotation) transform().SetRotation(nextRotation);
}

// ---- the flight ---------------------------------------------------------------------------------

void AILerp::Click() {
    if (mapGraph && !mapGraph->activeSelf()) mapGraph->SetActive(true);
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    // The fail-safe starts before the scan and the take-off, so it also covers a flight that never
    // gets going.
    StartRoutine(FailSafeJump());
    if (engine::PointGraph* graph = Graph()) graph->Scan();
    else engine::Log::Error("AILerp: no path-finding graph to fly over");
    StartRoutine(Clicked());
}

engine::Routine AILerp::Clicked() {
    // The starting node is remembered as the first end of the first hop, so a stop at the very
    // next node already has a direction.
    if (MapNodes* current = CurrentNode()) firstTransform_ = current->transform().localPosition();
    co_await engine::WaitForSecondsRealtime(kTakeOffDelay);
    isClicked = true;
    if (!targetMover_) {
        engine::Log::Error("AILerp: no map panel to price the route");
    } else {
        if (!targetMover_->gameObject().activeInHierarchy()) engine::Log::Trace("Ailerp: TargetMover is Disabled 4");
        targetMover_->StartDrawPath();
    }
    // The physics steps per real second stay the same, so no node slips between two steps.
    engine::Time::SetTimeScale(kFlightTimeScale);
    engine::Time::SetFixedDeltaTime(static_cast<float>(engine::Time::kBaseFixedDeltaTime * kFlightTimeScale));
}

void AILerp::OnTriggerEnter2D(engine::Collider2D& other) {
    MapNodes* node = other.GetComponent<MapNodes>();
    // StopRule reads selectedMapNode without a check of its own, so triggers without a selection
    // must end here.
    if (!selectedMapNode || !node) return;
    EnterNode(*node);
}

// Once the flight has stopped, no later node can charge or load a second time.
void AILerp::EnterNode(MapNodes& node) {
    if (stopped_) return;
    // The last two nodes are shifted along before the test for the starting node. Leaving A for B
    // gives secondTransform A and firstTransform_ B, even if A's own trigger fired first.
    secondTransform = firstTransform_;
    firstTransform_ = node.transform().localPosition();
    // The node named after the active scene is where the flight began, so it is neither counted
    // nor charged.
    if (node.gameObject().name() == FirstMonoScript::activeSceneName) return;
    ++AllMissionInfos::totalLastJumps;
    const auto hop = static_cast<std::size_t>(AllMissionInfos::totalLastJumps);
    // Hops count from 1 and the costs from 0, so the second hop adds jumpCosts[1]. This pairing
    // needs a count that stood at 0 when the flight began. A hop beyond the list adds nothing.
    if (targetMover_ && hop <= targetMover_->jumpCosts.size()) jumpCost_ += targetMover_->jumpCosts[hop - 1];
    // The rule is asked after the cost is added, so the hop into the stopping node is paid as
    // well.
    const Stop why = StopRule(node);
    if (why != Stop::None) StopAt(node, why);
}

AILerp::Stop AILerp::StopRule(const MapNodes& node) const {
    // The target is tested first, so arriving there never counts as an escort stop or an ambush.
    if (node.sectorName == selectedMapNode->sectorName) return Stop::Target;
    // The presence of the key is what counts, not the value stored under it.
    if (Saves::allSaves.bools.count(kEscortMissionIsOnKey)) return Stop::Escort;
    // The dice are rolled only in a hostile sector. A strength of 15000 gives a chance of 0.5: a
    // roll of 0.4 slips through, a roll of 0.7 is an ambush.
    if (IsHostileSector(node) && engine::Random::Range(0.0f, 1.0f) > SlipThroughChance(ShipSpawner::playerStrenght))
        return Stop::Ambush;
    return Stop::None;
}

void AILerp::StopAt(MapNodes& node, Stop why) {
    stopped_ = true;
    // The texts have to be switched on before GoToSelectedScene starts, because it chooses its
    // pause by whether ambushedText is active.
    if (why == Stop::Escort && waitForFreighterRechargeText) waitForFreighterRechargeText->SetActive(true);
    if (why == Stop::Ambush && ambushedText) ambushedText->SetActive(true);
    // The direction points from the node just entered back to the one before it.
    TargetMover::targetDirExit = (secondTransform - firstTransform_).normalized();
    StartRoutine(GoToSelectedScene(&node));
    // Only the hops flown so far are charged, so an ambush halfway costs less than the whole
    // route.
    if (GameResources* money = GameResources::instance.get()) money->ChangeMoney(-jumpCost_);
    else engine::Log::Error("AILerp: no money component to pay the flight");
}

engine::Routine AILerp::GoToSelectedScene(engine::Handle<MapNodes> node) {
    speed = 0.0f;
    const bool ambushed = ambushedText && ambushedText->activeSelf();
    co_await engine::WaitForSecondsRealtime(ambushed ? kAmbushStopSeconds : kStopSeconds);
    // The node can disappear during the wait, so its handle is tested again before use.
    if (node) node->GoToSelectedScene();
}

MapNodes* AILerp::CurrentNode() const {
    FirstMonoScript* anchor = FirstMonoScript::instance.get();
    MapNodes* current = anchor ? anchor->currentMapNode.get() : nullptr;
    if (!current) engine::Log::Error("AILerp: no map node for " + FirstMonoScript::activeSceneName);
    return current;
}

// ---- the fail-safes -----------------------------------------------------------------------------

engine::Routine AILerp::FailSafeJump() {
    // Two position samples are compared exactly, so the slightest movement between them counts as
    // a working flight and ends the watch. The second wait begins at the first sample, so the
    // verdict comes after the sum of both.
    co_await engine::WaitForSecondsRealtime(kFailSafeFirstSample);
    const engine::Vector3 first = transform().position();
    co_await engine::WaitForSecondsRealtime(kFailSafeSecondSample);
    // A flight that a node has stopped is paid and its scene asked for; a slow load is no marker
    // standing still.
    if (stopped_ || transform().position() != first) co_return;
    PayWholeRouteAndAimFromTarget("Fail Safe");
    co_await engine::WaitForSecondsRealtime(kFailSafeLoadDelay);
    LoadTravelTarget();
}

// Pays and loads at once, without the position samples or the pause of FailSafeJump.
void AILerp::FailSafe2() {
    PayWholeRouteAndAimFromTarget("Fail Safe 2");
    LoadTravelTarget();
}

// No hop is counted on these roads, so the mission deadlines do not move.
void AILerp::PayWholeRouteAndAimFromTarget(const char* trace) {
    // Set before paying, so a node trigger that comes later cannot charge the flight again through
    // EnterNode.
    stopped_ = true;
    MapNodes* current = CurrentNode();
    // The direction runs from the aimed-at node straight back to the current one, whatever nodes
    // lie between. If either is unknown, targetDirExit keeps its earlier value.
    MapNodes* aimedAt = targetMover_ ? targetMover_->selectedNode.get() : nullptr;
    if (current && aimedAt)
        TargetMover::targetDirExit = (current->transform().position() - aimedAt->transform().position()).normalized();
    engine::Log::Trace(trace);
    // The charge is the single amount in jumpCostInCaseOfJumpError; what jumpCost_ has gathered
    // hop by hop is not used here.
    if (GameResources* money = GameResources::instance.get())
        money->ChangeMoney(-static_cast<float>(jumpCostInCaseOfJumpError));
    else engine::Log::Error("AILerp: no money component to pay the flight");
}

void AILerp::LoadTravelTarget() {
    if (!selectedMapNode) {
        engine::Log::Error("AILerp: no travel target to load");
        return;
    }
    // The scene is asked for by the object name of the selected node, directly from the loader and
    // not through the node's own GoToSelectedScene.
    if (levelLoader) levelLoader->LoadLevelUsingString(selectedMapNode->gameObject().name());
    else engine::Log::Error("AILerp: levelLoader is null");
}

}  // namespace fleet
