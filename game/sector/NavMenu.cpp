/*
 * Slides the bar's child buttons between a shown and a hidden height and offers a way to wait in
 * the sector by reloading its scene. Hiding and showing first make the buttons unusable, then
 * either slide the children one after another or, when the bar is inactive, move them at once. The
 * slides share one global input lock, so a second slide waits until the first has let go.
 * Separately, a polling routine started on each enable decides from credits and targets whether
 * the wait button is offered.
 */
#include "game/sector/NavMenu.h"

#include <algorithm>
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/combat/EnemyAllyList.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/LevelLoader.h"
#include "game/state/Saves.h"

namespace fleet {

// The flag is static and outlives any one menu, so it needs its own reset.
static engine::ResetHook resetNavMenuStatics([] { NavMenu::waitInSectorButtonClicked = false; });

// Hide and Show dereference this pause between children, so it must be set before either runs.
void NavMenu::Start() { wait.emplace(duration); }

// The bar is switched off with the in-game page whenever a page opens; the check starts again
// each time it is back, or it would end with the first page for the rest of the scene.
void NavMenu::OnEnable() { StartRoutine(EnableDisableWaitInSectorButton()); }

// A slide cut short by a scene change or by switching the bar off must not leave every input dead.
void NavMenu::OnDisable() { ReleaseInputLock(); }

void NavMenu::SetInteractable(const Buttons& buttons, bool interactable) {
    for (const auto& button : buttons)
        if (button) button->interactable = interactable;
}

void NavMenu::MakeAllNavButtonUninteractable() { SetInteractable(allNavButtons, false); }

void NavMenu::MakeAllNavButtonInteractable() { SetInteractable(allNavButtons, true); }

void NavMenu::HideOptionButtons() {
    isOptionButtonsVisible = false;
    MakeAllNavButtonUninteractable();
    if (gameObject().activeInHierarchy()) {
        StartRoutine(Hide());
        return;
    }
    // No routine is started on an inactive bar; the end state of the slide is applied directly.
    MoveChildrenTo(hideTra);
    SetInteractable(alwaysVisibleButtons, true);
}

void NavMenu::ShowOptionButtons() {
    MakeAllNavButtonUninteractable();
    if (gameObject().activeInHierarchy()) {
        StartRoutine(Show());
        return;
    }
    MoveChildrenTo(showTra);
    isOptionButtonsVisible = true;
    MakeAllNavButtonInteractable();
}

// A missing marker is logged and counts as height 0, so the children still get a defined position.
float NavMenu::HeightOf(const engine::Handle<engine::Transform>& marker) {
    if (!marker) {
        engine::Log::Error("NavMenu: a height marker is missing");
        return 0.0f;
    }
    return marker->localPosition().y;
}

void NavMenu::MoveChildrenTo(const engine::Handle<engine::Transform>& marker) {
    const float height = HeightOf(marker);
    for (engine::Transform* child : transform().children())
        child->SetLocalPosition({child->localPosition().x, height, 0.0f});
}

// Waits frame by frame until nobody holds the global lock, then takes it and notes that this menu
// is the holder.
engine::Routine NavMenu::TakeInputLock() {
    while (Saves::DisableAllInputs) co_await engine::NextFrame{};
    Saves::DisableAllInputs = true;
    holdsInputLock = true;
}

void NavMenu::ReleaseInputLock() {
    // Without this check, disabling the bar would clear a lock taken elsewhere.
    if (!holdsInputLock) return;
    holdsInputLock = false;
    Saves::DisableAllInputs = false;
}

engine::Routine NavMenu::Hide() {
    co_await TakeInputLock();
    std::vector<engine::Transform*> children = transform().children();
    // The last child leaves first, the reverse of the order in which Show brings them in.
    std::reverse(children.begin(), children.end());
    for (engine::Transform* child : children) {
        StartRoutine(SlideToHide(child));
        co_await *wait;
    }
    ReleaseInputLock();
    // A show that ran while this hide waited for the lock made every button usable.
    MakeAllNavButtonUninteractable();
    SetInteractable(alwaysVisibleButtons, true);
}

engine::Routine NavMenu::Show() {
    // Set before the wait for the lock, so the bar already counts as visible while an earlier
    // slide finishes.
    isOptionButtonsVisible = true;
    co_await TakeInputLock();
    for (engine::Transform* child : transform().children()) {
        StartRoutine(SlideToShow(child));
        co_await *wait;
    }
    MakeAllNavButtonInteractable();
    ReleaseInputLock();
}

engine::Routine NavMenu::SlideToHide(engine::Handle<engine::Transform> child) {
    co_await Slide(child, HeightOf(hideTra));
}

engine::Routine NavMenu::SlideToShow(engine::Handle<engine::Transform> child) {
    co_await Slide(child, HeightOf(showTra));
}

// Moves the child in a straight line by unscaled time, keeping its x and setting z to 0. With a
// duration of 0.2 and frames of 0.15, the fractions are 0.75 and then 1.5, capped at 1. A duration
// of 0 skips the loop and places the child at once.
engine::Routine NavMenu::Slide(engine::Handle<engine::Transform> child, float height) {
    if (!child) co_return;
    const engine::Vector3 from = child->localPosition();
    const engine::Vector3 to{from.x, height, 0.0f};
    for (float t = 0.0f; t < duration;) {
        t += engine::Time::unscaledDeltaTime();
        // The child may have been destroyed between frames, so the handle is tested again on each
        // pass.
        if (!child) co_return;
        child->SetLocalPosition(from + (to - from) * std::min(t / duration, 1.0f));
        co_await engine::NextFrame{};
    }
    if (child) child->SetLocalPosition(to);
}

engine::Routine NavMenu::EnableDisableWaitInSectorButton() {
    while (true) {
        co_await engine::WaitForSeconds(kPollSeconds);
        // A click is remembered only until the next poll.
        waitInSectorButtonClicked = false;
        const auto money = Saves::allSaves.floats.find("Money");
        // A save without a money entry counts as 0 credits, which is below any positive limit.
        const float credits = money == Saves::allSaves.floats.end() ? 0.0f : money->second;
        // Calm means no target is listed for the player, or no list exists at all.
        const bool calm = !EnemyAllyList::instance || EnemyAllyList::instance->playerAllTargetsSC.empty();
        if (credits < kWaitInSectorMoney && calm) {
            if (waitInSectorButton) waitInSectorButton->SetActive(true);
            if (waitInSectorRedDot) waitInSectorRedDot->SetActive(true);
        } else if (waitInSectorButton) {
            waitInSectorButton->SetActive(false);
        }
    }
}

void NavMenu::WaitInSector() {
    const std::string scene = FirstMonoScript::activeSceneName;
    // Removes the first of these entries that names the current scene, and at most one, before the
    // scene is loaded again.
    for (const char* key : {"Faction1Done", "Faction2Done", "PirateDone"}) {
        if (Saves::GetString(key) == scene) {
            Saves::allSaves.strings.erase(key);
            break;
        }
    }
    waitInSectorButtonClicked = true;
    LevelLoader* loader = levelLoader ? levelLoader->GetComponent<LevelLoader>() : nullptr;
    if (loader) loader->LoadLevelUsingString(scene);
    else engine::Log::Error("NavMenu: no scene loader to reload the sector");
}

}  // namespace fleet
