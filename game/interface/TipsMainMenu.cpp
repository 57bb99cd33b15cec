/*
 * Spawns one label per tip, shuffles the labels and shows the one at the front of the list. A
 * click rotates the list by one place at once, then a routine fades the group out, switches which
 * label is active and fades it back in. What is displayed follows from the list's order alone, so
 * no current index is kept.
 */
#include "game/interface/TipsMainMenu.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/state/FirstMonoScript.h"

namespace fleet {

void TipsMainMenu::Start() {
    engine::Transform* parent = transform().parent();
    if (FirstMonoScript::activeSceneName != kMainMenuScene && parent)
        parent->SetLocalScale({kScaleOutsideMainMenu, kScaleOutsideMainMenu, 1.0f});
    SpawnTips();
    Shuffle();
    ShowFirst();
}

void TipsMainMenu::SpawnTips() {
    // Without a prefab the list stays empty, and both click handlers then return early.
    if (!tipPrefab) {
        engine::Log::Error("TipsMainMenu: tipPrefab is null");
        return;
    }
    for (const engine::LocalizedString& tip : tips) {
        engine::GameObject* label = engine::Instantiate(*tipPrefab, &transform());
        allSpawnedTips.emplace_back(label);
        if (auto* text = label->GetComponentInChildren<engine::Text>(true)) text->text = tip.GetLocalizedString();
    }
}

// Each place takes one of the entries not yet placed, all equally likely.
void TipsMainMenu::Shuffle() {
    const int n = static_cast<int>(allSpawnedTips.size());
    // Drawing from i upward leaves the places already filled alone: with 4 tips, i = 1 picks among
    // places 1 to 3, and picking 1 keeps that tip where it is.
    for (int i = 0; i < n; ++i) std::swap(allSpawnedTips[i], allSpawnedTips[engine::Random::Range(i, n)]);
}

void TipsMainMenu::ShowFirst() {
    for (auto& tip : allSpawnedTips)
        if (tip) tip->SetActive(false);
    if (!allSpawnedTips.empty() && allSpawnedTips.front()) allSpawnedTips.front()->SetActive(true);
}

void TipsMainMenu::OnClickRight() {
    if (allSpawnedTips.empty()) return;
    // Moves the front tip to the back: A B C becomes B C A.
    std::rotate(allSpawnedTips.begin(), allSpawnedTips.begin() + 1, allSpawnedTips.end());
    StartRoutine(FadeToFirst());
}

void TipsMainMenu::OnClickLeft() {
    if (allSpawnedTips.empty()) return;
    // Reverse iterators turn the list the other way, bringing the last tip to the front: A B C
    // becomes C A B.
    std::rotate(allSpawnedTips.rbegin(), allSpawnedTips.rbegin() + 1, allSpawnedTips.rend());
    StartRoutine(FadeToFirst());
}

// A fade cut short leaves no half-faded carousel.
void TipsMainMenu::OnDisable() {
    SetAlpha(1.0f);
    SetButtonsInteractable(true);
}

// The buttons stay locked while it runs, so a second click cannot start a second fade.
engine::Routine TipsMainMenu::FadeToFirst() {
    SetButtonsInteractable(false);
    co_await Fade(1.0f, 0.0f);
    // The labels are switched while the group is fully transparent, so the change itself is not
    // seen.
    ShowFirst();
    co_await Fade(0.0f, 1.0f);
    SetButtonsInteractable(true);
}

engine::Routine TipsMainMenu::Fade(float from, float to) {
    for (float t = 0.0f; t < kFadeSeconds; t += engine::Time::unscaledDeltaTime()) {
        SetAlpha(engine::Mathf::Lerp(from, to, t / kFadeSeconds));
        co_await engine::NextFrame{};
    }
    // The loop can stop short of the end value: with 0.15-second frames its last step is at 0.30
    // of 0.4 seconds, 75 percent of the way, so the exact end is set here.
    SetAlpha(to);
}

void TipsMainMenu::SetButtonsInteractable(bool interactable) {
    if (rightButton) rightButton->interactable = interactable;
    if (leftButton) leftButton->interactable = interactable;
}

void TipsMainMenu::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

}  // namespace fleet
