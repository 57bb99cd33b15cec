/*
 * Moves an element up and fades it with coroutines started afresh at each enable. Awake records
 * the resting place, and PlaceAt measures from it. Rise and FadeInAndOut run side by side, and one
 * of them ends the showing through HideAtStart: the fade when there is a group, the rise
 * otherwise.
 */
#include "game/interface/AnimateUpward.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace fleet {

void AnimateUpward::Awake() {
    startPos = transform().localPosition();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void AnimateUpward::OnEnable() {
    StartRoutine(Rise());
    if (!canvasGroup) return;
    canvasGroup->alpha = 0.0f;
    StartRoutine(FadeInAndOut());
}

engine::Routine AnimateUpward::Rise() {
    // Places before testing the time, so the last pass lands on the end: at t 1.02 of duration 1
    // the clamp gives progress 1. A zero duration ends there at once.
    for (float t = 0.0f;; t += engine::Time::unscaledDeltaTime()) {
        PlaceAt(duration > 0.0f ? t / duration : 1.0f);
        if (t >= duration) break;
        co_await engine::NextFrame{};
    }
    if (!canvasGroup) HideAtStart();
}

engine::Routine AnimateUpward::FadeInAndOut() {
    co_await Fade(0.0f, 1.0f, duration / 2.0f);
    co_await Fade(1.0f, 0.0f, duration / 2.0f);
    HideAtStart();
}

engine::Routine AnimateUpward::Fade(float from, float to, float seconds) {
    for (float t = 0.0f;; t += engine::Time::unscaledDeltaTime()) {
        canvasGroup->alpha = engine::Mathf::Lerp(from, to, seconds > 0.0f ? t / seconds : 1.0f);
        if (t >= seconds) break;
        co_await engine::NextFrame{};
    }
}

void AnimateUpward::PlaceAt(float progress) {
    transform().SetLocalPosition(startPos + engine::Vector3{0.0f, kRise, 0.0f} * engine::Mathf::Clamp01(progress));
}

// An interface element's rectangle takes the move over, so it is shown again from the start.
void AnimateUpward::HideAtStart() {
    transform().SetLocalPosition(startPos);
    if (auto* rect = engine::RectTransform::Of(gameObject())) rect->Sync();
    gameObject().SetActive(false);
}

}  // namespace fleet
