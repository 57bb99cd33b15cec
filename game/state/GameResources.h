#pragma once
// Money: the store's floats "Money", created at the starting amount, changed only through
// ChangeMoney, and counted on screen to each new amount over a second of real time with a sound.
// Lives on the money text of the in-game interface.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace fleet {

// Whether the scene is the first after a continue, a load or a new game. Setting it counts, so that
// a money component knows whether a load was asked for while it was enabled.
class FirstSceneFlag {
public:
    FirstSceneFlag& operator=(bool value) {
        if (value) ++timesSet_;
        value_ = value;
        return *this;
    }
    operator bool() const { return value_; }
    std::uint64_t timesSet() const { return timesSet_; }

private:
    bool value_ = true;
    std::uint64_t timesSet_ = 0;
};

class GameResources : public engine::Component {
    ENGINE_COMPONENT(GameResources, engine::Component)
public:
    static constexpr float kStartingMoney = 5000.0f;
    static constexpr float kCountSeconds = 1.0f;

    static inline engine::Handle<GameResources> instance;
    static inline engine::Handle<engine::Text> text;
    // True from the start of the run and from each load request until the money component of the
    // scene loaded after it is disabled.
    static inline FirstSceneFlag isFirstScene;

    // Adds `add` (signed) to the money; callers check affordability first. Throws when the store
    // has no money yet.
    void ChangeMoney(float add);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static float& Money();
    // The stored amount rounded to no decimals.
    static void ShowMoney();
    static void ShowWhole(double wholeAmount);
    engine::Routine Count(float add);

    engine::Handle<engine::AudioSource> sound;
    RoutineHandle count;
    bool isCounting = false;
    std::uint64_t firstSceneSetAtEnable = 0;
};

}  // namespace fleet
