#pragma once
// The opening crawl of a new game: the text scrolls upward over real time while the game stands
// paused, the skip button shows halfway, and at the end the crawl's page (the text's grandparent)
// is hidden and the game resumes. A game that already has a fleet never shows it. While it runs,
// keys reach only the controls on its own page, not the sector behind it.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace fleet {

class PageManager;

class IntroAnimation : public engine::Component {
    ENGINE_COMPONENT(IntroAnimation, engine::Component)
    // Pauses the game as it wakes, so the page manager, which clears its pauses as it wakes, wakes
    // first.
    ENGINE_EXECUTION_ORDER(100);

public:
    static constexpr engine::Vector3 kEndPosition{0.0f, 405.0f, 0.0f};

    ENGINE_FIELD(float, duration, 15.0f);
    ENGINE_FIELD(engine::Handle<PageManager>, pageManager);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, skipIntroButton);

    engine::Vector3 startPos;

    // The crawl that is running, if any.
    static inline engine::Handle<IntroAnimation> running;
    // Whether a key may act on a control of this object: not behind a running crawl.
    static bool KeysReach(const engine::GameObject& object);

    // Bound to the skip button: ends the crawl as its natural end does.
    void SkipIntro();
    ENGINE_METHOD(SkipIntro);

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    static bool HasFleet();
    engine::GameObject* CrawlPage() const;
    void EndCrawl();
    engine::Routine ShowSkipButton();
    engine::Routine Scroll();
};

}  // namespace fleet
