/*
 * Creates the two letterbox bars and, when the arrival is due, stages it in one pass from Start:
 * controls and interface off, camera centred, ships and sectors set, bars in, dialog started. From
 * then on Conversation leads and calls Cover when the dialog is over. Show, Hide and Cover share
 * one routine and differ only in wait, heights and duration. A missing reference is logged or
 * passed over, and the rest of the staging still runs.
 */
#include "game/story/Cinematic.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DragCamera2D.h"
#include "engine/ui/Image.h"
#include "game/combat/EnemyAllyList.h"
#include "game/sector/ShipSelection.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/HideAllUI.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"
#include "game/story/Conversation.h"
#include "game/story/VirtualFighting.h"

namespace fleet {

void Cinematic::Start() {
    topBar = MakeBar("Top Bar", {0.0f, 1.0f});
    bottomBar = MakeBar("Bottom Bar", {0.0f, 0.0f});
    // Comes after the bars are made, because the staging calls Show, and SetBarHeight silently
    // passes over a bar that does not exist.
    if (IsArrivalDue()) StageArrival();
}

// Full width along one edge, no height yet.
engine::Handle<engine::RectTransform> Cinematic::MakeBar(const char* name, engine::Vector2 anchor) {
    engine::GameObject* bar = engine::GameObject::Create(name, &transform());
    auto* rect = bar->AddComponent<engine::RectTransform>();
    // Both anchors lie at the same height and span the full width, so the size delta's y is the
    // bar's own height and its x of 0 keeps the width. The pivot on the same edge makes the bar
    // grow into the screen.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax({1.0f, anchor.y});
    rect->SetPivot({0.5f, anchor.y});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    auto* image = bar->AddComponent<engine::Image>();
    image->color = engine::Color::black();
    // Otherwise the bars would catch presses meant for what lies beneath them.
    image->raycastTarget = false;
    return rect;
}

// The mere presence of the pirate attack key holds the arrival back; its value is not looked at.
bool Cinematic::IsArrivalDue() const {
    return engine::SceneManager::GetActiveScene().name() == Saves::GetString(kVorraxSectorKey) &&
           !Saves::allSaves.strings.contains(kPirateAttackSectorKey);
}

void Cinematic::StageArrival() {
    if (ShipSelection* selection = engine::FindObjectOfType<ShipSelection>()) selection->SetEnabled(false);
    HidingUI();
    FreezeCamera();
    if (shipSpawner) shipSpawner->SpawnInVorraxCinematic();
    else engine::Log::Error("Cinematic: no shipSpawner; no ship comes for the arrival");
    const FirstMonoScript* anchor = FirstMonoScript::instance.get();
    const MapNodes* here = anchor ? anchor->currentMapNode.get() : nullptr;
    if (virtualFighting && here)
        virtualFighting->ChooseSectorsForVorrax(here->transform().position(), Saves::GetString(kLosingFactionKey));
    else engine::Log::Error("Cinematic: no virtualFighting or no current map node; no sector changes hands");
    if (EnemyAllyList* lists = EnemyAllyList::instance.get()) {
        lists->isFaction1Present = true;
        lists->isFaction2Present = true;
        lists->isPiratePresent = true;
        lists->isCinematicScene = true;
    }
    Show();
    if (vorraxAllObjects) vorraxAllObjects->SetActive(true);
    if (conversation) conversation->WeLoseBut();
    else engine::Log::Error("Cinematic: no conversation; the arrival dialog does not play");
}

void Cinematic::FreezeCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("Cinematic: no main camera to hold still");
        return;
    }
    if (auto* drag = camera->GetComponent<engine::DragCamera2D>()) drag->SetEnabled(false);
    const engine::Vector3 at = camera->transform().localPosition();
    // Only x and y are reset. A camera at (120, -40, -10) goes to (0, 0, -10) and keeps its depth.
    camera->transform().SetLocalPosition({0.0f, 0.0f, at.z});
}

// Each of these starts a routine of its own and stops none. Two moves running at once would both
// write the height every frame, so one has to be over before the next begins to move.
void Cinematic::Show() { StartRoutine(MoveBars(0.0f, 0.0f, kShownHeight, kShowSeconds)); }
void Cinematic::Hide() { StartRoutine(MoveBars(kHideWait, kShownHeight, 0.0f, kHideSeconds)); }
void Cinematic::Cover() { StartRoutine(MoveBars(kCoverWait, kShownHeight, kCoverHeight, kCoverSeconds)); }

void Cinematic::HidingUI() { SetInterfaceShown(false); }
void Cinematic::ShowingUI() { SetInterfaceShown(true); }

// Set rather than toggled: a player who had hidden the interface by key would otherwise get it
// back for the cinematic, and lose it after.
void Cinematic::SetInterfaceShown(bool shown) {
    for (auto& object : disableInVXScene)
        if (object) object->SetActive(shown);
    if (EnemyAllyList* lists = EnemyAllyList::instance.get(); lists && lists->transform().childCount() > 0)
        lists->transform().GetChild(0)->gameObject().SetActive(shown);
    if (!hideAllUI) {
        engine::Log::Error("Cinematic: no hideAllUI to hide the interface with");
        return;
    }
    // HideShow only toggles, so it is called just when the present state is the opposite of the
    // wanted one. With shown false and the canvases already disabled, nothing happens.
    if (hideAllUI->isAllCanvasDisabled == shown) hideAllUI->HideShow();
}

engine::Routine Cinematic::MoveBars(float startWait, float from, float to, float duration) {
    if (startWait > 0.0f) co_await engine::WaitForSecondsRealtime(startWait);
    float t = 0.0f;
    // The frame's time is added before the height is set, and the cap at 1 makes the last step
    // land on the target. For Show, t = 0.5 gives 80 * 0.25 = 20, and a last step to t = 2.1 still
    // gives 80.
    do {
        t += engine::Time::unscaledDeltaTime();
        SetBarHeight(from + (to - from) * std::min(1.0f, t / duration));
        co_await engine::NextFrame{};
    } while (t < duration);
}

void Cinematic::SetBarHeight(float height) {
    for (auto* bar : {topBar.get(), bottomBar.get()})
        if (bar) bar->SetSizeDelta({0.0f, height});
}

}  // namespace fleet
