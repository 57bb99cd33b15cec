/*
 * Turns presses on the fleet's sub-panels into ship flags, selection and hull repairs, and keeps
 * the panel in step with the sector. A press handler first resolves its ship from the event
 * system's current element. Repairs take two steps: the click prices the work, remembers which
 * ships it covers and opens a confirmation page, and the confirmation checks the money, raises the
 * hull, takes payment and starts the delayed save. The refresh loop and the save run as routines
 * outside the panel, so they hold handles instead of relying on the panel staying alive.
 */
#include "game/sector/PlayerOptions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/galaxy/AILerp.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/MainScript2.h"
#include "game/sector/ShipSelection.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"
#include "game/state/LevelLoader.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"

namespace fleet {

namespace {

// Both Pays and Pay ask this, so in the tutorial scene a repair is neither refused for lack of
// money nor charged.
bool InTutorial() { return FirstMonoScript::activeSceneName == kTutorialScene; }

// A missing list counts as no targets.
bool PlayerHasTargets() { return EnemyAllyList::instance && !EnemyAllyList::instance->playerAllTargetsSC.empty(); }

bool HostileShipEntering() { return EnemyAllyList::instance && EnemyAllyList::instance->hostileShipEnteringSector; }

// Zero or less means there is nothing to repair.
std::int32_t MissingHull(const ShipStats& stats) { return stats.maxHull - stats.hullShip; }

void SetMaterial(ShipController& ship, const engine::Asset<engine::Material>& material) {
    if (ship.spriteRenderer) ship.spriteRenderer->material = material;
}

}  // namespace

// The roster is static and outlives a scene, so it is emptied here before this scene's ships are
// used. A ship registered before this call would be dropped.
void PlayerOptions::Awake() { BuyShipButton::allSC.clear(); }

// The panel's routines run on the page manager: the panel hides with the in-game page whenever a
// page opens, and routines of its own would end there for good, leaving the panel as it was until
// the scene is loaded again.
engine::Component& PlayerOptions::RoutineHost() {
    if (pageManager) return *pageManager;
    engine::Log::Error("PlayerOptions: no page manager to run the panel's routines on");
    return *this;
}

void PlayerOptions::Start() { RoutineHost().StartRoutine(AttackingOrIdle(this)); }

void PlayerOptions::OnEnable() {
    // With an empty roster there are no sprites to copy; the periodic refresh fills the icons in
    // later.
    if (BuyShipButton::allSC.empty()) return;
    for (int n = 1; n <= kSlots; ++n) {
        ShipController* ship = BuyShipButton::ShipInSlot(n).get();
        engine::Image* icon = Icon(n);
        if (ship && icon && ship->spriteRenderer) icon->sprite = ship->spriteRenderer->sprite;
    }
}

engine::GameObject* PlayerOptions::SubPanel(int shipNumber) const {
    switch (shipNumber) {
        case 1: return playerOptions1.get();
        case 2: return playerOptions2.get();
        case 3: return playerOptions3.get();
        case 4: return playerOptions4.get();
        default: return nullptr;
    }
}

engine::Image* PlayerOptions::Icon(int shipNumber) const {
    switch (shipNumber) {
        case 1: return ship1Icon.get();
        case 2: return ship2Icon.get();
        case 3: return ship3Icon.get();
        case 4: return ship4Icon.get();
        default: return nullptr;
    }
}

// Keeps the ship of the previous press when no element is current, when the element has no such
// parent, or when the sibling index lies outside the four slots. The result can be null, so
// callers must test it.
ShipController* PlayerOptions::GetShipController(bool grandparent) {
    engine::EventSystem* events = engine::EventSystem::current();
    currentSelectedButton = events ? events->currentSelectedGameObject() : nullptr;
    if (!currentSelectedButton) return shipController.get();
    engine::Transform* panel = currentSelectedButton->transform().parent();
    if (grandparent && panel) panel = panel->parent();
    if (!panel) return shipController.get();
    const int index = panel->GetSiblingIndex();
    if (index >= 0 && index < kSlots) shipController = BuyShipButton::ShipInSlot(index + 1);
    return shipController.get();
}

// ---- the select toggle and the switches ---------------------------------------------------------

void PlayerOptions::SelectedImage(engine::GameObject* img) {
    engine::Image* highlight = img ? img->GetComponent<engine::Image>() : nullptr;
    if (!highlight) {
        engine::Log::Error("img null");
        return;
    }
    ShipController* ship = GetShipController(true);
    if (!ship) return;
    if (!shipSelection) {
        engine::Log::Error("shipSelection null");
        return;
    }
    ShipController* enemy =
        ship->preferredEnemy ? ship->preferredEnemy->GetComponent<ShipController>() : nullptr;
    auto& selected = shipSelection->selectedShips;
    // The highlight's own state decides the direction of the toggle, not the ship's isSelected
    // flag. Highlight, slot, selectedShips, flag and material are changed together in both
    // branches and must stay in step.
    if (highlight->enabled()) {
        highlight->SetEnabled(false);
        shipSelection->SetSlotSelected(ship->shipNumber, false);
        // Compares object identity, which also removes the ship if it was entered more than once.
        std::erase_if(selected, [&](const auto& h) { return h.get() == &ship->gameObject(); });
        ship->isSelected = false;
        SetMaterial(*ship, ship->nonSelectedMaterial);
        if (enemy) {
            enemy->isSelected = false;
            SetMaterial(*enemy, enemy->nonSelectedMaterial);
        }
        return;
    }
    highlight->SetEnabled(true);
    shipSelection->SetSlotSelected(ship->shipNumber, true);
    selected.emplace_back(&ship->gameObject());
    ship->isSelected = true;
    SetMaterial(*ship, ship->selectedOutlineMaterial);
    if (!enemy) return;
    enemy->isSelected = true;
    SetMaterial(*enemy, enemy->selectedOutlineMaterial);
    // An enemy marked earlier loses its mark, unless it is this ship's target too; without that
    // test the mark set just above would be undone at once.
    if (ShipController* marked = MainScript2::prevSelectedEnemySC.get(); marked && marked != enemy) {
        marked->isSelected = false;
        SetMaterial(*marked, enemy->nonSelectedMaterial);
    }
}

void PlayerOptions::AttackOnOff() { Toggle(&ShipController::isAttackOn, true, true); }

void PlayerOptions::DefenceOnOff() { Toggle(&ShipController::isDefenceOn, true, true); }

void PlayerOptions::ThrusterOnOff() { Toggle(&ShipController::isThrusterOn, false, false); }

// The member pointer lets one body serve all three switches; `logged` only decides whether a
// missing control or image is reported.
void PlayerOptions::Toggle(bool ShipController::*flag, bool grandparent, bool logged) {
    ShipController* ship = GetShipController(grandparent);
    if (!ship) return;
    const std::string tail = ship->gameObject().name() + " ShipNumber: " + std::to_string(ship->shipNumber);
    // GetShipController can return a remembered ship although nothing is pressed, so the control
    // needs its own test.
    if (!currentSelectedButton) {
        if (logged) engine::Log::Error("PlayerOption: currentSelectedButton is null - " + tail);
        return;
    }
    auto* image = currentSelectedButton->GetComponent<engine::Image>();
    if (!image) {
        if (logged) engine::Log::Error("PlayerOption: currentSelectedButton.GetComponent<Image>() is null - " + tail);
        return;
    }
    // The flag flips only once the image is known to exist, so a switch never changes without its
    // colour following.
    ship->*flag = !(ship->*flag);
    image->color = ship->*flag ? selectedColor : nonSelectedColor;
}

// ---- repairs ------------------------------------------------------------------------------------

std::int32_t PlayerOptions::SliderPoints() const {
    return repairAmountSlider ? static_cast<std::int32_t>(std::trunc(repairAmountSlider->value())) : 0;
}

void PlayerOptions::PlayError() {
    if (errorSound) errorSound->Play();
}

bool PlayerOptions::Pays(std::int32_t cost) const {
    if (InTutorial()) return true;
    // Uses find so that looking does not create an entry; a missing entry means the player cannot
    // pay. An amount equal to the cost is enough.
    const auto money = Saves::allSaves.floats.find("Money");
    return money != Saves::allSaves.floats.end() && money->second >= static_cast<float>(cost);
}

void PlayerOptions::Pay(std::int32_t cost) {
    if (InTutorial()) return;
    // Without a GameResources instance the saved amount is lowered directly.
    if (GameResources::instance) GameResources::instance->ChangeMoney(-static_cast<float>(cost));
    else Saves::allSaves.floats["Money"] -= static_cast<float>(cost);
}

// Prepares a one-ship repair at full size: a hull of 70 out of 100 sets the slider's maximum and
// value to 30, which UpdateRepairCost prices at 120. An undamaged ship gets the error sound and no
// page.
void PlayerOptions::OnClickRepair() {
    ShipController* ship = GetShipController(true);
    if (!ship) return;
    shipStats = ship->shipStats.get();
    if (!shipStats || !repairAmountSlider) {
        engine::Log::Error("PlayerOptions: no condition or repair slider for " + ship->gameObject().name());
        return;
    }
    const std::int32_t missing = MissingHull(*shipStats);
    if (missing <= 0) {
        PlayError();
        return;
    }
    // The maximum comes first, so the new value already lies within the slider's range when it is
    // set.
    repairAmountSlider->SetMaxValue(static_cast<float>(missing));
    repairAmountSlider->SetValue(static_cast<float>(missing));
    // The slider reports no change when it already stood at this value; the cost must not be stale.
    UpdateRepairCost();
    if (repairConfirmationPage) repairConfirmationPage->SetActive(true);
}

void PlayerOptions::UpdateRepairCost() {
    if (!repairAmountSlider) return;
    repairCost = static_cast<std::int32_t>(std::trunc(repairAmountSlider->value() * kCreditsPerHullPoint));
    if (repairCostText) repairCostText->text = std::to_string(repairCost);
}

void PlayerOptions::ConfirmRepair() {
    // Without a pending ship nothing is repaired or charged.
    if (!shipStats) return;
    // The pending one-ship repair is priced from the slider, never from a repair-all in between.
    UpdateRepairCost();
    if (!Pays(repairCost)) {
        PlayError();
        return;
    }
    // The cap matters if the hull rose after the page opened: 90 plus 30 points on a maximum of
    // 100 ends at 100.
    shipStats->hullShip = std::min(shipStats->maxHull, shipStats->hullShip + SliderPoints());
    shipStats->ChangeHull("", 0);
    Pay(repairCost);
    if (repairConfirmationPage) repairConfirmationPage->SetActive(false);
    Save();
}

// Starts from zero on each click, so an earlier list or price does not carry over. Ships missing
// 10, 0 and 25 points give 40 + 0 + 100 = 140 credits; the undamaged one is listed but adds
// nothing.
void PlayerOptions::RepairAllShips() {
    repairCost = 0;
    shipStatsAllShips.clear();
    for (int n = 1; n <= kSlots; ++n) {
        ShipController* ship = BuyShipButton::ShipInSlot(n).get();
        ShipStats* stats = ship ? ship->shipStats.get() : nullptr;
        if (!stats) continue;
        repairCost += MissingHull(*stats) * kCreditsPerHullPoint;
        shipStatsAllShips.emplace_back(stats);
    }
    if (repairCostAllShipsText) repairCostAllShipsText->text = std::to_string(repairCost);
    if (repairCost <= 0) {
        PlayError();
        return;
    }
    if (repairConfirmationAllShipsPage) repairConfirmationAllShipsPage->SetActive(true);
}

// Works from the price and list that RepairAllShips left behind, so that method has to run first.
void PlayerOptions::ConfirmRepairAllShips() {
    if (!Pays(repairCost)) {
        PlayError();
        return;
    }
    for (const auto& stats : shipStatsAllShips) {
        // A ship can be gone by the time the player confirms, leaving its handle empty.
        if (!stats) continue;
        stats->hullShip = stats->maxHull;
        stats->ChangeHull("", 0);
    }
    Pay(repairCost);
    if (repairConfirmationAllShipsPage) repairConfirmationAllShipsPage->SetActive(false);
    Save();
}

void PlayerOptions::Save() {
    engine::Component& host = RoutineHost();
    // The handle stays stored after a save has finished, so it is stopped only if its routine
    // still runs.
    if (host.IsRoutineRunning(pendingSave)) host.StopRoutine(pendingSave);
    pendingSave = host.StartRoutine(SaveEverything(pageManager));
}

engine::Routine PlayerOptions::SaveEverything(engine::Handle<PageManager> pages) {
    co_await engine::WaitForSecondsRealtime(kSaveDelay);
    // Checked after the delay, because the sector may have changed meanwhile. With targets or a
    // mission present the save is dropped, not postponed.
    if (PlayerHasTargets() || ShipSpawner::missionInThisScene) co_return;
    if (pages) pages->SaveEverythingMidGame();
    else engine::Log::Error("PlayerOptions: no page manager to save with");
}

// ---- the refresh --------------------------------------------------------------------------------

void PlayerOptions::SetActive(const Objects& objects, int shipNumber, bool active) {
    // Slot 1 maps to index 0. A slot number of 0 would wrap to a huge unsigned index, which the
    // size test below rejects.
    const auto index = static_cast<std::size_t>(shipNumber - 1);
    if (index < objects.size() && objects[index]) objects[index]->SetActive(active);
}

engine::Routine PlayerOptions::AttackingOrIdle(engine::Handle<PlayerOptions> panel) {
    while (true) {
        co_await engine::WaitForSecondsRealtime(kRefreshSeconds);
        // The loop can outlive the panel, so the handle is tested after each wait and the loop
        // ends once the panel is gone.
        if (!panel) co_return;
        panel->Refresh();
    }
}

void PlayerOptions::Refresh() {
    const bool targets = PlayerHasTargets();
    // Calm says nothing about targets; it means no hostile ship is on its way in and no mission
    // runs here.
    const bool calm = !HostileShipEntering() && !ShipSpawner::missionInThisScene;
    if (repairAllShipButton) repairAllShipButton->SetActive(BuyShipButton::allSC.size() >= 2 && !targets && calm);
    for (int n = 1; n <= 3; ++n) RefreshPanel(n, targets, calm);
    // The freighter's fight state comes from its own flag instead of the player's target list.
    const ShipController* freighter = BuyShipButton::ShipInSlot(kSlots).get();
    RefreshPanel(kSlots, freighter && freighter->enemyPresentForEscortFreighter, calm);
    FailSafeIfStranded();
}

// Fight takes precedence over calm. When neither holds, as when a hostile ship is entering but
// there are no targets yet, both button groups stay as they were, which avoids offering the idle
// buttons too early.
void PlayerOptions::RefreshPanel(int shipNumber, bool fight, bool calm) {
    engine::GameObject* panel = SubPanel(shipNumber);
    ShipController* ship = BuyShipButton::ShipInSlot(shipNumber).get();
    if (!ship || !ship->gameObject().activeSelf()) {
        if (panel) panel->SetActive(false);
        return;
    }
    if (engine::Image* icon = Icon(shipNumber); icon && ship->spriteRenderer) icon->sprite = ship->spriteRenderer->sprite;
    if (panel) panel->SetActive(true);
    if (fight) {
        SetActive(buttonsWhileAttack, shipNumber, true);
        SetActive(buttonsWhileIdle, shipNumber, false);
    } else if (calm) {
        SetActive(buttonsWhileAttack, shipNumber, false);
        SetActive(buttonsWhileIdle, shipNumber, true);
    }
}

// Must follow the panel updates in Refresh, since it reads hidden warship panels as a sign that no
// warship is left. The freighter's panel is not counted. It acts only during a prepared jump, with
// the in-game page open and the game not over.
void PlayerOptions::FailSafeIfStranded() {
    if (failSafeDone) return;
    for (int n = 1; n <= 3; ++n)
        if (engine::GameObject* panel = SubPanel(n); panel && panel->activeSelf()) return;
    const bool departing = targetMover && targetMover->isPreparingHyperJump;
    const bool gameOver = LevelLoader::instance && LevelLoader::instance->isGameOver;
    const bool inGame = pageManager && pageManager->InGamePage && pageManager->InGamePage->activeSelf();
    if (!departing || gameOver || !inGame) return;
    // failSafeDone is still false here, so the next refresh tries again.
    if (!aILerp) {
        engine::Log::Error("PlayerOptions: no fleet marker to end the departure with");
        return;
    }
    failSafeDone = true;
    aILerp->FailSafe2();
}

}  // namespace fleet
