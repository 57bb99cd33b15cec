/*
 * Keeps the player's money in the save store and its text on screen. Awake creates the amount if
 * the store lacks one, ChangeMoney alters it at once, and Count then only animates the text
 * towards the value already stored. On disable the first-scene flag is cleared, unless it was set
 * again since OnEnable.
 */
#include "game/state/GameResources.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/state/Saves.h"

namespace fleet {

static engine::ResetHook resetGameResourcesStatics([] {
    GameResources::instance.reset();
    GameResources::text.reset();
    // Assigning a fresh flag also puts its count back to zero; assigning true would raise the
    // count.
    GameResources::isFirstScene = FirstSceneFlag();
});

float& GameResources::Money() {
    auto it = Saves::allSaves.floats.find("Money");
    if (it == Saves::allSaves.floats.end()) throw std::out_of_range("GameResources: the store has no \"Money\"");
    return it->second;
}

void GameResources::ShowMoney() {
    auto it = Saves::allSaves.floats.find("Money");
    if (it != Saves::allSaves.floats.end()) ShowWhole(std::round(static_cast<double>(it->second)));
}

void GameResources::ShowWhole(double wholeAmount) {
    if (!text) return;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", wholeAmount + 0.0);  // + 0.0 turns -0 into 0
    text->text = buffer;
}

void GameResources::Awake() {
    instance = this;
    text = GetComponent<engine::Text>();
    sound = GetComponent<engine::AudioSource>();
    if (!text) engine::Log::Error("GameResources: no Text on " + gameObject().name());
    // An amount already in the store is kept, even zero.
    Saves::allSaves.floats.try_emplace("Money", kStartingMoney);
    ShowMoney();
}

void GameResources::OnEnable() { firstSceneSetAtEnable = isFirstScene.timesSet(); }

void GameResources::OnDisable() {
    // A load asked for in this scene has set the flag for the scene it loads; leave it.
    if (isFirstScene.timesSet() == firstSceneSetAtEnable) isFirstScene = false;
    // A count cut short would leave an in-between number on the text.
    if (isCounting) {
        isCounting = false;
        ShowMoney();
    }
}

void GameResources::ChangeMoney(float add) {
    Money() += add;
    if (isCounting) {
        // Two counts at once would both write the text.
        StopRoutine(count);
        isCounting = false;
    }
    if (gameObject().activeInHierarchy()) count = StartRoutine(Count(add));
    else ShowMoney();
}

engine::Routine GameResources::Count(float add) {
    isCounting = true;
    // The store already holds the new sum: with 3800 stored and add -1200, the count runs from
    // 5000 down to 3800.
    double from = std::trunc(static_cast<double>(Money() - add));
    double to = std::trunc(static_cast<double>(Money()));
    float elapsed = 0.0f;
    if (sound) sound->Play();
    while (elapsed < kCountSeconds) {
        elapsed += engine::Time::unscaledDeltaTime();
        double t = engine::Mathf::Clamp01(elapsed / kCountSeconds);
        ShowWhole(std::trunc(from + (to - from) * t));
        co_await engine::NextFrame{};
    }
    if (sound) sound->Stop();
    // Counting truncates but this rounds: 99.6 ends the count as 99 and then shows as 100.
    ShowMoney();
    isCounting = false;
}

}  // namespace fleet
