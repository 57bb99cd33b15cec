/*
 * Keeps three standings in the shared save map and mirrors them on sliders. Awake picks the
 * sliders and creates missing entries, which Change needs because it throws on an absent key. Each
 * change is then clamped and stored, shown, and followed by an objectives check.
 */
#include "game/state/Reputation.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/galaxy/MapNodes.h"
#include "game/state/Saves.h"

namespace fleet {

void Reputation::Awake() {
    bool touch = Saves::isTouchDevice;
    sliderFaction1 = touch ? sliderFaction1Touch : sliderFaction1PC;
    sliderFaction2 = touch ? sliderFaction2Touch : sliderFaction2PC;
    sliderPirate = touch ? sliderPirateTouch : sliderPiratePC;
    for (const auto* slider : {&sliderFaction1, &sliderFaction2, &sliderPirate})
        if (*slider) (*slider)->gameObject().SetActive(true);
    for (const auto& [key, slider] : {std::pair{faction1Key, sliderFaction1}, std::pair{faction2Key, sliderFaction2},
                                      std::pair{pirateKey, sliderPirate}}) {
        // try_emplace leaves an existing value alone, so 0 goes in only when the key is absent.
        auto it = Saves::allSaves.ints.try_emplace(key, 0).first;
        Show(slider, key, it->second);
    }
}

// The counts are static and outlive this component, so without the reset they would carry over.
void Reputation::OnDestroy() {
    MapNodes::faction1TotalSectors = 0;
    MapNodes::faction2TotalSectors = 0;
    MapNodes::piratesTotalSectors = 0;
}

void Reputation::ChangeReputationF1(int add) { Change(faction1Key, add, sliderFaction1); }
void Reputation::ChangeReputationF2(int add) { Change(faction2Key, add, sliderFaction2); }
void Reputation::ChangeReputationPirate(int add) { Change(pirateKey, add, sliderPirate); }

void Reputation::Change(const std::string& key, int add, const engine::Handle<engine::Slider>& slider) {
    auto it = Saves::allSaves.ints.find(key);
    if (it == Saves::allSaves.ints.end()) throw std::out_of_range("Reputation: the store has no \"" + key + "\"");
    // Summed wide, so that no change can overflow before the clamp.
    std::int64_t sum = std::int64_t{it->second} + add;
    // Excess is dropped, not remembered: 95 plus 10 is stored as 100, and a later -10 gives 90.
    it->second = static_cast<int>(std::clamp<std::int64_t>(sum, kLowest, kHighest));
    Show(slider, key, it->second);
    // The new value is already stored here, so a null handle costs only the objectives check.
    if (!mainObjectives) {
        engine::Log::Error("Reputation: mainObjectives is null");
        return;
    }
    mainObjectives->Check(true);
}

void Reputation::Show(const engine::Handle<engine::Slider>& slider, const std::string& key, int value) {
    // A missing slider is logged without throwing, so Change still reaches the objectives.
    if (!slider) {
        engine::Log::Error("Reputation: no slider for " + key);
        return;
    }
    slider->SetValue(static_cast<float>(value));
}

}  // namespace fleet
