#pragma once
// The player's standing with the two factions and the pirates: ints of the save store between
// -100 and 100, created at 0, changed only through the three change operations and shown on
// three sliders of the in-game interface.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/story/MainObjectives.h"

namespace fleet {

class Reputation : public engine::Component {
    ENGINE_COMPONENT(Reputation, engine::Component)
public:
    static constexpr int kLowest = -100;
    static constexpr int kHighest = 100;
    static inline const std::string faction1Key = "ReputationFaction1";
    static inline const std::string faction2Key = "ReputationFaction2";
    static inline const std::string pirateKey = "ReputationPirate";

    ENGINE_FIELD(engine::Handle<engine::Slider>, sliderFaction1PC);
    ENGINE_FIELD(engine::Handle<engine::Slider>, sliderFaction2PC);
    ENGINE_FIELD(engine::Handle<engine::Slider>, sliderPiratePC);
    ENGINE_FIELD(engine::Handle<engine::Slider>, sliderFaction1Touch);
    ENGINE_FIELD(engine::Handle<engine::Slider>, sliderFaction2Touch);
    ENGINE_FIELD(engine::Handle<engine::Slider>, sliderPirateTouch);
    ENGINE_FIELD(engine::Handle<MainObjectives>, mainObjectives);
    // The set in use: the touch set on a touch device, else the pointer set.
    engine::Handle<engine::Slider> sliderFaction1;
    engine::Handle<engine::Slider> sliderFaction2;
    engine::Handle<engine::Slider> sliderPirate;

    // Add a signed change, keep the result within -100..100, show it and check the objectives.
    void ChangeReputationF1(int add);
    void ChangeReputationF2(int add);
    void ChangeReputationPirate(int add);

    void Awake() override;
    // The sector counts last until the scene ends; the component sits on the in-game page, which
    // every other page hides, so hiding it must not clear them.
    void OnDestroy() override;

private:
    void Change(const std::string& key, int add, const engine::Handle<engine::Slider>& slider);
    static void Show(const engine::Handle<engine::Slider>& slider, const std::string& key, int value);
};

}  // namespace fleet
