/*
 * Turns a press on a map node into a priced route and, on confirmation, into a departure.
 * SelectNode shows the sector, tests whether the link graph reaches it, and starts a delayed
 * pricing routine that reads the path found by the fleet marker, aILerp. The result is shared
 * through jumpCost and the line renderer's points, which ConfirmMove later uses for the credit
 * check and the leaving direction. ConfirmMove then either clicks the marker at once in a calm
 * sector or sends each ship to jump by itself in a contested one. Routes must therefore be priced
 * before a departure is confirmed.
 */
#include "game/galaxy/TargetMover.h"

#include <cmath>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/PointGraph.h"
#include "engine/platform/Settings.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/ShipController.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipStats.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/galaxy/MapNodes.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/HyperJumpExtras.h"
#include "game/sector/MainScript2.h"
#include "game/sector/NavMenu.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Helper.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"

namespace fleet {

// The static direction outlives any single panel, so it is cleared on a world reset; otherwise the
// next world would start with the last one's direction.
static engine::ResetHook resetTargetMoverStatics([] { TargetMover::targetDirExit = {}; });

namespace {

const std::string kBloomSetting = "Bloom";
const std::string kMoneyKey = "Money";

// Logs the missing graph itself, so callers need only test for null.
engine::PointGraph* MapGraph() {
    auto* graph = engine::FindObjectOfType<engine::PointGraph>(true);
    if (!graph) engine::Log::Error("TargetMover: no path-finding graph");
    return graph;
}

// The link graph is searched in the map's x and y; depth is dropped.
engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

// Compares coordinates after rounding each to a whole number, which absorbs small float
// differences between a path point and a node. For example, x values 9.6 and 10.4 both round to 10
// and match, while 10.4 and 10.6 do not.
bool SamePointRounded(engine::Vector3 a, engine::Vector3 b) {
    return std::round(a.x) == std::round(b.x) && std::round(a.y) == std::round(b.y) &&
           std::round(a.z) == std::round(b.z);
}

// The story's occupation shows the invader's icon on the losing faction's sectors until it leaves.
bool IsOccupied(const std::string& side) {
    // The first two tests look for the presence of a key, whatever value is stored under it; the
    // losing faction is compared by value.
    const auto& strings = Saves::allSaves.strings;
    return strings.count(kVXCinematicOverKey) && !strings.count("VXDefeated") &&
           Saves::GetString(kLosingFactionKey) == side;
}

}  // namespace

// Can differ from selectedNode: pressing an unreachable node or the current sector changes
// selectedNode but leaves the travel target on the earlier node.
MapNodes* TargetMover::TravelTarget() const { return selectedMapNode.get(); }

// The free length is a threshold, not a deduction: a hop of 1.0 costs 0, but one of 2.5 is charged
// over its full length, 2.5 * 6 * 3 = 45 for three ships.
float TargetMover::HopPrice(float length, int ships) {
    return length > kFreeHopLength ? length * kHopPricePerUnitAndShip * static_cast<float>(ships) : 0.0f;
}

void TargetMover::Awake() { lineRenderer = GetComponent<engine::LineRenderer>(); }

void TargetMover::OnEnable() { ShowBloom(false); }

// Mirrors OnEnable and also closes the node information panel, so the map does not reopen on an
// old selection.
void TargetMover::OnDisable() {
    ShowBloom(true);
    if (panel) panel->SetActive(false);
}

void TargetMover::ShowBloom(bool shown) const {
    // With the setting off the object is left alone, so closing the map cannot switch on a bloom
    // the player has turned off.
    if (engine::Settings::GetInt(kBloomSetting) != 1) return;
    if (postProcessingObject) postProcessingObject->SetActive(shown);
    else engine::Log::Error("TargetMover: postProcessingObject is null");
}

// ---- selecting a node ---------------------------------------------------------------------------

void TargetMover::Draw() {
    // The button passes no argument, so the pressed node is found through the event system's
    // current selection. Code that clicks a node's button itself must select that button first, as
    // ShowMission does.
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
    if (!pressed) return;
    MapNodes* node = pressed->GetComponent<MapNodes>();
    if (!node) {
        engine::Log::Error("TargetMover: " + pressed->name() + " is no map node");
        return;
    }
    SelectNode(*node);
}

// Handles three outcomes: the current sector, an unreachable node and a reachable one. The current
// sector is handled before UpdateTargetPosition, so pressing it does not move the marker's
// destination. The other two both move it, and only a reachable node becomes the travel target.
void TargetMover::SelectNode(MapNodes& node) {
    selectedNode = &node;
    ShowOwnerIcon(node);
    if (sectorName) sectorName->text = (localizedTexts ? localizedTexts->sector.GetLocalizedString() : "") + " " + node.sectorName;
    if (panel && !panel->activeSelf()) panel->SetActive(true);
    if (notEnoughCreditForJump) notEnoughCreditForJump->SetActive(false);
    if (IsCurrentSector(node)) {
        ShowCurrentSector();
        return;
    }
    UpdateTargetPosition();
    engine::PointGraph* graph = MapGraph();
    if (!graph || !currentMapNodeTransform) {
        engine::Log::Error("TargetMover: Node1 is null");
        return;
    }
    // Both nodes are matched to their nearest graph points, since reachability is asked between
    // points of the graph and not between scene objects. Either lookup can come back empty.
    const auto from = graph->graph()->NearestPoint(Flat(currentMapNodeTransform->position()));
    const auto to = graph->graph()->NearestPoint(Flat(node.transform().position()));
    if (!from) {
        engine::Log::Error("TargetMover: Node1 is null");
        return;
    }
    if (!to) {
        engine::Log::Error("TargetMover: Node2 is null");
        return;
    }
    if (!graph->graph()->Reachable(*from, *to)) {
        engine::Log::Warning("TargetMover: " + node.gameObject().name() + " cannot be reached from " +
                             currentMapNodeTransform->gameObject().name());
        ShowUnreachable();
        return;
    }
    // The routine waits before it reads the path, because the destination moved only a moment ago
    // and the marker still has to search.
    StartDrawPath();
    TakeAsTravelTarget(node);
}

// A grey owner marker means the player does not know the owner.
void TargetMover::ShowOwnerIcon(const MapNodes& node) {
    if (!selectedFactionIcon) {
        engine::Log::Error("TargetMover: selectedFactionIcon is null");
        return;
    }
    // The grey test comes first, so an unknown owner is not given away by the area flags tested
    // after it.
    if (node.childImage && node.childImage->color == MapNodes::grayColor) selectedFactionIcon->sprite = unknownIcon;
    else if (node.isFaction1Area) selectedFactionIcon->sprite = IsOccupied(Helper::faction1) ? VXIcon : faction1Icon;
    else if (node.isFaction2Area) selectedFactionIcon->sprite = IsOccupied(Helper::faction2) ? VXIcon : faction2Icon;
    else if (node.isPirateArea) selectedFactionIcon->sprite = pirateIcon;
}

// Relies on each node's object having the same name as the scene of its sector.
bool TargetMover::IsCurrentSector(const MapNodes& node) const {
    return node.gameObject().name() == FirstMonoScript::activeSceneName;
}

// Changes the display alone: jumpCost and the travel target keep their values. With the line
// emptied, LeavingDirection has no route points until another route is priced.
void TargetMover::ShowCurrentSector() {
    if (NotReachableText) NotReachableText->SetActive(false);
    if (moveButton) moveButton->SetActive(false);
    if (jumpCostText) jumpCostText->gameObject().SetActive(false);
    if (lineRenderer) lineRenderer->SetPositionCount(0);
}

void TargetMover::UpdateTargetPosition() {
    if (selectedNode) transform().SetPosition(selectedNode->transform().position());
}

void TargetMover::TakeAsTravelTarget(MapNodes& node) {
    // The previous target is released before the new one is marked. If the same node is pressed
    // twice, the reverse order would leave it with selected set to false.
    if (MapNodes* previous = selectedMapNode.get()) {
        previous->selected = false;
        if (previous->image) previous->image->color = previous->defaultColor;
    }
    selectedMapNode = &node;
    if (aILerp) aILerp->selectedMapNode = &node;
    node.selected = true;
    if (NotReachableText) NotReachableText->SetActive(false);
    if (moveButton) moveButton->SetActive(true);
    if (jumpCostText) jumpCostText->gameObject().SetActive(true);
}

// The old route, price and travel target stay.
void TargetMover::ShowUnreachable() {
    if (NotReachableText) NotReachableText->SetActive(true);
    if (moveButton) moveButton->SetActive(false);
    if (jumpCostText) jumpCostText->gameObject().SetActive(false);
}

// ---- pricing the route --------------------------------------------------------------------------

void TargetMover::StartDrawPath() {
    // An inactive panel skips the pricing, so the earlier line, hop costs and total stay.
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Trace("TargetMover is Disabled 1");
        return;
    }
    StartRoutine(DrawPath());
}

engine::Routine TargetMover::DrawPath() {
    // Real time is used, so the wait does not depend on the game's time scale.
    co_await engine::WaitForSecondsRealtime(kDrawPathDelay);
    // Without a path the old price stays; a zero price here would make the jump look free.
    if (!aILerp || !aILerp->hasPath()) co_return;
    PriceRoute(aILerp->PathPoints());
}

// The route runs from the marker through the nodes passed to the panel, so its first and last
// segments have no length and each priced hop is one from node to node, in flight order.
void TargetMover::PriceRoute(const std::vector<engine::Vector3>& route) {
    // The fleet size is read once, so the hop list and the total are priced for the same number of
    // ships.
    const int ships = static_cast<int>(BuyShipButton::allSC.size());
    if (lineRenderer) lineRenderer->SetPositionCount(static_cast<int>(route.size()));
    for (std::size_t i = 0; i < route.size(); ++i)
        if (lineRenderer) lineRenderer->SetPosition(static_cast<int>(i), route[i]);
    jumpCosts = HopCosts(route, ships);
    jumpCost = RouteCost(route, ships);
    if (aILerp) aILerp->jumpCostInCaseOfJumpError = static_cast<std::int32_t>(jumpCost);
    if (jumpCostText) jumpCostText->text = "-" + std::to_string(static_cast<long long>(jumpCost));
}

// Segments of free length are left out, not entered as zero, so the list can be shorter than the
// route's segments. Segment lengths 0, 2.5, 1.25 and 0 with three ships give two entries, 45 and
// 22.5.
std::vector<float> TargetMover::HopCosts(const std::vector<engine::Vector3>& route, int ships) {
    std::vector<float> hops;
    // Adding one to the index, instead of subtracting one from the unsigned size, keeps an empty
    // route from wrapping around to a huge bound.
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const float length = engine::Vector3::Distance(route[i], route[i + 1]);
        if (length > kFreeHopLength) hops.push_back(HopPrice(length, ships));
    }
    return hops;
}

// The sum is cut once at the end, not hop by hop: 45 and 22.5 make 67.5 and cost 67, while two
// hops of 22.5 cost 45 and not 44. The entries of jumpCosts can thus add up to slightly more than
// jumpCost.
float TargetMover::RouteCost(const std::vector<engine::Vector3>& route, int ships) {
    float sum = 0.0f;
    for (float hop : HopCosts(route, ships)) sum += hop;
    return std::trunc(sum);
}

// ---- the panel's other buttons ------------------------------------------------------------------

void TargetMover::ScanGraph() {
    if (engine::PointGraph* graph = MapGraph()) graph->Scan();
}

void TargetMover::ShowMissionOnMap() {
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Trace("TargetMover is Disabled 3");
        return;
    }
    StartRoutine(ShowMission());
}

engine::Routine TargetMover::ShowMission() {
    co_await engine::WaitForSecondsRealtime(kShowMissionDelay);
    // The job board's callback is asked after the wait, so the node is the one for the offer shown
    // at that time. An unset callback counts as no offer.
    engine::Button* button = shownOfferNodeButton ? shownOfferNodeButton() : nullptr;
    if (!button) {
        engine::Log::Error("TargetMover: the job board shows no offer to find on the map");
        co_return;
    }
    // The selection must come before the click, because Draw takes the pressed node from the event
    // system.
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(&button->gameObject());
    button->Click();
}

// The flag is flipped once and then applied to each label, so labels that had got out of step end
// up alike.
void TargetMover::ShowHideStationLevel() {
    isStationLevelsVisible = !isStationLevelsVisible;
    for (auto& label : mapNodesStationLevel)
        if (label) label->SetActive(isStationLevelsVisible);
}

// ---- the departure ------------------------------------------------------------------------------

// The shield stops presses; the map's own back button, which the pause key also presses, must not
// close the page under a flight either.
void TargetMover::LockMapBackButton() const {
    PageManager* pages = engine::FindObjectOfType<PageManager>();
    if (pages && pages->backButtonMapPage) pages->backButtonMapPage->interactable = false;
    else engine::Log::Error("TargetMover: no back button of the map page to lock");
}

// The checks run before anything is changed, so a refused departure leaves the fleet, the
// waypoints and the flags as they were. Order matters after that too: the leaving direction is
// stored before MoveWaypointsAhead uses it.
void TargetMover::ConfirmMove() {
    // An escort does not count here: it travels with the fleet.
    if (ShipSpawner::missionInThisScene) {
        if (quitMissionConfirmationMsg) quitMissionConfirmationMsg->SetActive(true);
        else engine::Log::Error("TargetMover: quitMissionConfirmationMsg is null");
        return;
    }
    MapNodes* target = TravelTarget();
    if (!target) {
        engine::Log::Error("TargetMover: no travel target to depart for");
        return;
    }
    if (IsCurrentSector(*target)) return;
    if (!CanPayJump()) {
        RefuseUnpaidJump();
        return;
    }
    isPreparingHyperJump = true;
    // Counting starts afresh, so ships left in the count by a cancelled departure are not added to
    // this one.
    tempShipCount = 0;
    targetDirEnter = LeavingDirection();
    MoveWaypointsAhead();
    if (!IsContested()) {
        CalmDeparture();
        return;
    }
    SendShipsToJump();
    if (!gameObject().activeInHierarchy()) engine::Log::Trace("TargetMover is Disabled 2");
    StartRoutine(InvokeBackButton());
}

// A hostile ship that is still entering makes the sector contested even while the target list is
// empty. Without a list the sector counts as calm.
bool TargetMover::IsContested() {
    const EnemyAllyList* lists = EnemyAllyList::instance.get();
    return lists && (!lists->playerAllTargetsSC.empty() || lists->hostileShipEnteringSector);
}

// Ships 1 to 3 and the escort freighter, each making its own jump; the last to go starts the flight.
void TargetMover::SendShipsToJump() {
    // Empty slots are skipped and not counted: with slots 1 and 4 filled, tempShipCount ends at 2.
    for (int n = 1; n <= 4; ++n) {
        engine::Handle<ShipController> ship = BuyShipButton::ShipInSlot(n);
        if (!ship) continue;
        if (ship->mainScript2) ship->mainScript2->HyperJump();
        else engine::Log::Error("TargetMover: no MainScript2 on " + ship->gameObject().name());
        ++tempShipCount;
    }
}

// The map makes way for the sector, where the player watches the ships go and may still cancel.
engine::Routine TargetMover::InvokeBackButton() {
    // Waits in real time, so the page change also comes while game time is slowed or stopped.
    co_await engine::WaitForSecondsRealtime(kHyperJumpPageDelay);
    for (auto& hidden : disableOnHyperJumpPage)
        if (hidden) hidden->SetActive(false);
    PageManager* pages = engine::FindObjectOfType<PageManager>();
    auto* goToPage = pages && pages->goToHyperJumpPageButton ? pages->goToHyperJumpPageButton->GetComponent<engine::Button>()
                                                             : nullptr;
    if (goToPage) goToPage->Click();
    else engine::Log::Error("TargetMover: no goToHyperJumpPageButton to press");
    // The button leaves the map for the in-game page (this panel with it); the page lays over it.
    if (!hyperJumpPage) {
        engine::Log::Error("TargetMover: hyperJumpPage is null");
        co_return;
    }
    hyperJumpPage->SetActive(true);
    if (pages && pages->cancelJumpButton) pages->cancelJumpButton->SetActive(true);
    if (selectedShipOptions) selectedShipOptions->transform().SetParent(&hyperJumpPage->transform(), false);
}

// Reverses the page changes of InvokeBackButton: hidden objects return, the overlay closes and the
// command panels go back to the in-game page. The waypoint group and tempShipCount are not
// restored here; the next ConfirmMove sets both again.
void TargetMover::CancelHyperJump() {
    for (auto& hidden : disableOnHyperJumpPage)
        if (hidden) hidden->SetActive(true);
    isPreparingHyperJump = false;
    if (clickBlock) clickBlock->SetActive(false);
    PageManager* pages = engine::FindObjectOfType<PageManager>();
    if (pages && pages->InGamePage) pages->GoToSelectedPage(pages->InGamePage.get());
    else engine::Log::Error("TargetMover: no in-game page to return to");
    if (hyperJumpPage) hyperJumpPage->SetActive(false);
    if (selectedShipOptions && inGamePage) selectedShipOptions->transform().SetParent(&inGamePage->transform(), false);
}

// The mission is failed while its data is still in place, and the flag is cleared before
// ConfirmMove, which would otherwise ask the same question again.
void TargetMover::ConfirmMissionQuit() {
    FailSectorMission();
    if (quitMissionConfirmationMsg) quitMissionConfirmationMsg->SetActive(false);
    ShipSpawner::missionInThisScene = false;
    ConfirmMove();
}

// missionInThisScene stays set, so the next press of the jump button asks again.
void TargetMover::DontQuitMission() {
    if (quitMissionConfirmationMsg) quitMissionConfirmationMsg->SetActive(false);
}

// Picks the failure by the accepted mission's type. If the type matches none, or its mission
// object is missing, the last branch checks whether the save records a pirate attack on this very
// scene.
void TargetMover::FailSectorMission() {
    CheckForMissions* missions = CheckForMissions::instance.get();
    const std::string type = missions ? missions->missionType : std::string();
    if (type == Helper::pirateHuntMission && missions->pirateHunt) {
        missions->pirateHunt->MissionFailed();
    } else if (type == Helper::defendStationMission && missions->defenceMission) {
        missions->defenceMission->MissionFailed();
    } else if (type == Helper::interceptMission && missions->intercept) {
        missions->intercept->MissionFailed();
    } else if (Saves::GetString(kPirateAttackSectorKey) == engine::SceneManager::GetActiveScene().name()) {
        // Erasing the key ends the attack in the save data, so it no longer names this sector.
        Saves::allSaves.strings.erase(kPirateAttackSectorKey);
        if (missions) missions->StartRoutine(missions->MissionFailMessage());
    }
}

// A balance equal to the cost is enough.
bool TargetMover::CanPayJump() const {
    // A save without a money entry cannot pay, even for a free route. The balance is read here,
    // not charged.
    const auto money = Saves::allSaves.floats.find(kMoneyKey);
    return money != Saves::allSaves.floats.end() && money->second >= jumpCost;
}

// The message stays up until SelectNode hides it at the next node press.
void TargetMover::RefuseUnpaidJump() {
    if (notEnoughCreditForJump) notEnoughCreditForJump->SetActive(true);
    else engine::Log::Error("TargetMover: notEnoughCreditForJump is null");
    if (errorSound) errorSound->Play();
}

// Toward the first node of the route; the marker's start and the current node are one point.
engine::Vector3 TargetMover::LeavingDirection() const {
    if (lineRenderer && lineRenderer->positionCount() >= 2) {
        const engine::Vector3 start = lineRenderer->GetPosition(0);
        engine::Vector3 next = lineRenderer->GetPosition(1);
        // Two equal points give no direction, so the third is used. A route of (0, 0), (0, 0), (3,
        // 4) leaves along (0.6, 0.8).
        if (SamePointRounded(start, next) && lineRenderer->positionCount() >= 3) next = lineRenderer->GetPosition(2);
        return (next - start).normalized();
    }
    // Without a drawn route the straight line to the pressed node serves. If either end is missing
    // the direction is zero, and MoveWaypointsAhead then adds no distance.
    if (!selectedNode || !currentMapNodeTransform) return {};
    return (selectedNode->transform().position() - currentMapNodeTransform->position()).normalized();
}

void TargetMover::MoveWaypointsAhead() {
    if (!waypointTransform) {
        engine::Log::Error("TargetMover: waypointTransform is null");
        return;
    }
    // The first filled slot of the three leads; the escort in slot 4 is not considered. With no
    // ship at all, the group moves on from its own position.
    ShipController* lead = BuyShipButton::ship1SC ? BuyShipButton::ship1SC.get()
                           : BuyShipButton::ship2SC ? BuyShipButton::ship2SC.get()
                                                    : BuyShipButton::ship3SC.get();
    const engine::Vector3 from = lead ? lead->transform().position() : waypointTransform->position();
    // A lead at (10, 0, 0) leaving along (0.6, 0.8, 0) puts the group at (370, 480, 0).
    waypointTransform->SetPosition(from + targetDirEnter * kLeavingDistance);
}

// Input is locked first, so no press can interfere while the departure is prepared. The ships'
// stats are saved and the owner is rolled before the marker is clicked as the last step.
void TargetMover::CalmDeparture() {
    if (navMenu) navMenu->MakeAllNavButtonUninteractable();
    else engine::Log::Error("TargetMover: navMenu is null");
    if (clickBlock) clickBlock->SetActive(true);
    LockMapBackButton();
    for (auto& ship : BuyShipButton::allSC)
        if (ship && ship->shipStats) ship->shipStats->SaveStatsAfterJump();
    // The tutorial departs without an owner roll.
    if (engine::SceneManager::GetActiveScene().name() != kTutorialScene) HyperJumpExtras::RollOwner();
    if (aILerp) aILerp->Click();
    else engine::Log::Error("TargetMover: aILerp is null");
}

}  // namespace fleet
