#pragma once
// The module info panel of a shop or loadout page, shared by every module icon below it: one row
// and one slider per stat, the name, description and price texts, the action button, the notes
// and the click sound. Opening the page hides the info until an icon is pressed.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/outfitting/BuyComponentButton.h"

namespace fleet {

class ComponentCommons : public engine::Component {
    ENGINE_COMPONENT(ComponentCommons, engine::Component)
public:
    using Row = engine::Handle<engine::GameObject>;
    using Bar = engine::Handle<engine::Slider>;

    // One row per stat; a row's child named "Value" shows the number beside its slider.
    ENGINE_FIELD(Row, energyDamageTxt);
    ENGINE_FIELD(Bar, energyDamageSlider);
    ENGINE_FIELD(Row, hullDamageTxt);
    ENGINE_FIELD(Bar, hullDamageSlider);
    ENGINE_FIELD(Row, shieldDamageTxt);
    ENGINE_FIELD(Bar, shieldDamageSlider);
    ENGINE_FIELD(Row, missileHullTxt);
    ENGINE_FIELD(Bar, missileHullSlider);
    ENGINE_FIELD(Row, speedTxt);
    ENGINE_FIELD(Bar, speedSlider);
    ENGINE_FIELD(Row, shipHullTxt);
    ENGINE_FIELD(Bar, shipHullSlider);
    ENGINE_FIELD(Row, rotationSpeedTxt);
    ENGINE_FIELD(Bar, rotationSpeedSlider);
    ENGINE_FIELD(Row, rangeTxt);
    ENGINE_FIELD(Bar, rangeSlider);
    ENGINE_FIELD(Row, shieldRepairTxt);
    ENGINE_FIELD(Bar, shieldRepairSlider);
    ENGINE_FIELD(Row, hullRepairTxt);
    ENGINE_FIELD(Bar, hullRepairSlider);
    ENGINE_FIELD(Row, rechargeTimeTxt);
    ENGINE_FIELD(Bar, rechargeTimeSlider);
    ENGINE_FIELD(Row, shieldBoostTxt);
    ENGINE_FIELD(Bar, shieldBoostSlider);
    ENGINE_FIELD(Row, energyBoostTxt);
    ENGINE_FIELD(Bar, energyBoostSlider);
    ENGINE_FIELD(Row, maxShipsTxt);
    ENGINE_FIELD(Bar, maxShipsSlider);
    ENGINE_FIELD(Row, hullBoostTxt);
    ENGINE_FIELD(Bar, hullBoostSlider);
    ENGINE_FIELD(Row, speedBoostTxt);
    ENGINE_FIELD(Bar, speedBoostSlider);
    ENGINE_FIELD(Row, hangarBayAccTxt);
    ENGINE_FIELD(Bar, hangarBayAccSlider);
    ENGINE_FIELD(Row, shieldRegenTxt);
    ENGINE_FIELD(Bar, shieldRegenSlider);
    ENGINE_FIELD(Row, energyRegenTxt);
    ENGINE_FIELD(Bar, energyRegenSlider);
    ENGINE_FIELD(Row, buildTimeTxt);
    ENGINE_FIELD(Bar, buildTimeSlider);
    ENGINE_FIELD(Row, missileHullDamageTxt);
    ENGINE_FIELD(Bar, missileHullDamageSlider);
    ENGINE_FIELD(Row, energyUsageTxt);
    ENGINE_FIELD(Bar, energyUsageSlider);

    ENGINE_FIELD(engine::Handle<engine::Text>, actualPriceText);
    ENGINE_FIELD(engine::Handle<engine::Text>, nameText);
    ENGINE_FIELD(engine::Handle<engine::Text>, discountText);
    ENGINE_FIELD(engine::Handle<engine::Text>, finalPriceText);
    // The action button's label.
    ENGINE_FIELD(engine::Handle<engine::Text>, buyOrSellComponentText);
    ENGINE_FIELD(engine::Handle<engine::Text>, componentDescriptionTxt);
    // Where the fitting rules of the loadout page show a refused drop.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, errorText);
    ENGINE_FIELD(engine::Handle<BuyComponentButton>, buyButton);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, clickSound);
    // The info area, shown by a press on an icon.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, disableOnOpen);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, youDontHaveAShipWithHangar);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, completeRelevantResearchFirst);
    // An icon whose panel finds this page shown sits on the loadout page.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, loadoutsPage);

    // Plays the click once a frame at most, however many icons ask for it in that frame (a stock
    // of 29 icons starting together clicks once).
    void PlayClickSound();

    // Shows the row when `value` is not 0, with its slider at `shown` and its number.
    static void ShowStatRow(const Row& row, const Bar& slider, float value, float shown);

    void OnEnable() override;

private:
    std::int64_t lastClickFrame = -1;
};

}  // namespace fleet
