/*
 * Scrolls the opening text of a game without a fleet and holds the pause and the keys meanwhile.
 * Awake decides: with a fleet it hides the page, otherwise it takes `running` and pauses. Start
 * launches one routine for the skip button and one for the scroll; the scroll's end and the button
 * both finish in EndCrawl, which frees the keys, hides the page and resumes the game.
 */
#include "game/state/IntroAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"

namespace fleet {

namespace {

constexpr int kWarshipSlots = 3;

}  // namespace

static engine::ResetHook resetIntroAnimationStatics([] { IntroAnimation::running.reset(); });

bool IntroAnimation::KeysReach(const engine::GameObject& object) {
    const IntroAnimation* crawl = running.get();
    if (!crawl) return true;
    const engine::GameObject* page = crawl->CrawlPage();
    // With no page found, every key is refused while the crawl runs.
    return page && object.transform().IsChildOf(page->transform());
}

bool IntroAnimation::HasFleet() {
    // One stored slot key is enough, whatever its value.
    for (int slot = 1; slot <= kWarshipSlots; ++slot)
        if (Saves::allSaves.strings.contains(FleetSlotKey(slot))) return true;
    return false;
}

engine::GameObject* IntroAnimation::CrawlPage() const {
    engine::Transform* parent = transform().parent();
    engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    return grandparent ? &grandparent->gameObject() : nullptr;
}

void IntroAnimation::Awake() {
    if (HasFleet()) {
        if (engine::GameObject* page = CrawlPage()) page->SetActive(false);
        return;
    }
    running = this;
    pageManager->PauseGame();
}

void IntroAnimation::Start() {
    startPos = transform().localPosition();
    StartRoutine(ShowSkipButton());
    StartRoutine(Scroll());
}

engine::Routine IntroAnimation::ShowSkipButton() {
    // Real time, since the game is paused; the default duration of 15 seconds gives a wait of 7.5.
    co_await engine::WaitForSecondsRealtime(duration * 0.5f);
    skipIntroButton->SetActive(true);
}

engine::Routine IntroAnimation::Scroll() {
    float t = 0.0f;
    while (t < duration) {
        t += engine::Time::unscaledDeltaTime();
        // The clamp stops a long last frame from carrying the text past its end position.
        transform().SetLocalPosition(startPos + (kEndPosition - startPos) * engine::Mathf::Clamp01(t / duration));
        co_await engine::NextFrame{};
    }
    EndCrawl();
}

// A crawl taken away with its scene no longer holds the keys.
void IntroAnimation::OnDisable() {
    // If another crawl holds the keys, its hold is left in place.
    if (running.get() == this) running.reset();
}

void IntroAnimation::SkipIntro() { EndCrawl(); }

void IntroAnimation::EndCrawl() {
    if (running.get() == this) running.reset();
    if (engine::GameObject* page = CrawlPage()) page->SetActive(false);
    else engine::Log::Error("IntroAnimation: the crawl has no page two levels up");
    pageManager->ResumeGame();
}

}  // namespace fleet
