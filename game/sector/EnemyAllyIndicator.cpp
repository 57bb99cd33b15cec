/*
 * Steers one arrow along the screen border towards a target that is out of view. Awake and Start
 * collect the target's ship, renderer and page manager and pick the colour; each time the arrow is
 * switched on, OnEnable hides it and starts the follow routine. That routine asks ShouldHide on
 * every pass and, if the arrow is to show, lets CheckOnScreen place and turn it.
 */
#include "game/sector/EnemyAllyIndicator.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/galaxy/CheckForMissions.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Helper.h"
#include "game/state/PageManager.h"

namespace fleet {

void EnemyAllyIndicator::Awake() {
    indicatorImage = GetComponent<engine::Image>();
    cam = engine::Camera::main();
    // The ship is looked up only here, so a target set after Awake gets no ship link, and the ship
    // gets no reference to this image.
    if (target) shipController = target->GetComponent<ShipController>();
    if (shipController) shipController->indicatorImage = indicatorImage;
    canvasTransform = transform().parent();
    wait1.emplace(kPausedSeconds);
    wait0015.emplace(kFollowSeconds);
}

void EnemyAllyIndicator::Start() {
    if (target && !target->CompareTag(Helper::player) && indicatorImage) {
        const EnemyAllyList* lists = EnemyAllyList::instance.get();
        const std::string& side = target->tag();
        // Enemies are tested first, so a side found in both lists is shown as an enemy. Without
        // the lists the arrow is neutral, and a target tagged as the player keeps the image's own
        // colour.
        if (lists && EnemyAllyList::Holds(lists->playerEnemies, side)) indicatorImage->color = Helper::enemyColor;
        else if (lists && EnemyAllyList::Holds(lists->playerAllies, side)) indicatorImage->color = Helper::allyColor;
        else indicatorImage->color = Helper::neutralColor;
    }
    if (target) {
        targetObj = target;
        targetRend = target->GetComponent<engine::Renderer>();
    }
    if (shipController) pageManager = dynamic_cast<PageManager*>(shipController->pageManager.get());
    if (!pageManager) pageManager = engine::FindObjectOfType<PageManager>();
}

void EnemyAllyIndicator::OnEnable() {
    ShowArrow(false);
    StartRoutine(UpdateArrowPos());
}

void EnemyAllyIndicator::ShowArrow(bool shown) {
    if (indicatorImage) indicatorImage->SetEnabled(shown);
}

engine::Routine EnemyAllyIndicator::UpdateArrowPos() {
    co_await engine::WaitForSecondsRealtime(kFirstCheckSeconds);
    while (true) {
        if (ShouldHide()) {
            ShowArrow(false);
        } else {
            ShowArrow(true);
            CheckOnScreen();
        }
        if (pageManager && pageManager->isPaused) co_await *wait1;
        else co_await *wait0015;
    }
}

bool EnemyAllyIndicator::ShouldHide() const {
    if (!target) return true;
    // A target without a renderer of its own never counts as visible, so its arrow stays shown
    // even when the target is on screen.
    if (targetRend && targetRend->isVisible()) return true;
    // Outside the tutorial, a pirate without a closest enemy gets no arrow during a pirate hunt;
    // the arrow comes back once the pirate has one.
    return FirstMonoScript::activeSceneName != kTutorialScene && IsIdlePirateDuringHunt();
}

bool EnemyAllyIndicator::IsIdlePirateDuringHunt() const {
    return shipController && shipController->isPirate && !shipController->closestEnemy &&
           CheckForMissions::instance && CheckForMissions::instance->isPirateHuntMission;
}

void EnemyAllyIndicator::CheckOnScreen() {
    if (!target || !cam) return;
    const engine::Canvas* canvas = indicatorImage ? indicatorImage->canvas() : nullptr;
    // The arrow's own rectangle in pixels, not the box around it turned.
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // Half the arrow's size becomes the margin: 40 units wide at scale 1.5 gives 30 pixels, so
        // on a 1920 pixel screen the centre stays between 30 and 1890.
        const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
        minX = rect->rect().width * pixelsPerUnit / 2.0f;
        minY = rect->rect().height * pixelsPerUnit / 2.0f;
    }
    maxX = static_cast<float>(engine::Screen::width()) - minX;
    maxY = static_cast<float>(engine::Screen::height()) - minY;
    const engine::Vector3 screen = cam->WorldToScreenPoint(target->transform().position());
    // On a screen smaller than the arrow the upper bound would fall below the lower one, which
    // std::clamp does not allow; std::max keeps them in order.
    pos = {std::clamp(screen.x, minX, std::max(minX, maxX)), std::clamp(screen.y, minY, std::max(minY, maxY))};
    // The layer draws screen pixels through its canvas; without one they are world units.
    engine::Vector3 placed = canvas ? canvas->ScreenToWorld(pos) : engine::Vector3{pos.x, pos.y, 0.0f};
    placed.z = 0.0f;
    transform().SetPosition(placed);
    // The direction is measured from the arrow's new position to its parent, so this must follow
    // SetPosition.
    if (!dontRotate && canvasTransform) transform().SetRight(canvasTransform->position() - transform().position());
}

}  // namespace fleet
