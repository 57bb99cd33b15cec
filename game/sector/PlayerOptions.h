#pragma once
// The sector's command panel: one sub-panel per fleet slot (1 to 3 the warships, 4 the escort
// freighter) with its select, attack, defence and thruster toggles and its repair button, and a
// repair-all button. Repairs cost 4 credits per hull point outside "Tutorial" and are followed by
// one delayed save; a refresh every 2.5 s of real time decides what the panel shows.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/galaxy/AILerp.h"
#include "game/galaxy/TargetMover.h"
#include "game/sector/ShipSelection.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/PageManager.h"

namespace fleet {

class PlayerOptions : public engine::Component {
    ENGINE_COMPONENT(PlayerOptions, engine::Component)
public:
    using Objects = std::vector<engine::Handle<engine::GameObject>>;
    using Conditions = std::vector<engine::Handle<ShipStats>>;

    static constexpr int kCreditsPerHullPoint = 4;
    static constexpr int kSlots = 4;
    static constexpr float kRefreshSeconds = 2.5f;
    static constexpr float kSaveDelay = 1.0f;

    ENGINE_FIELD(engine::Handle<engine::Text>, repairCostText);
    ENGINE_FIELD(engine::Handle<engine::Text>, repairCostAllShipsText);
    // The cost of the pending repair, of one ship or of all.
    ENGINE_FIELD(std::int32_t, repairCost, 0);
    // The condition of the ship whose one-ship repair is pending.
    ENGINE_FIELD(engine::Handle<ShipStats>, shipStats);
    ENGINE_FIELD(engine::Color, selectedColor, 1.0f, 1.0f, 1.0f, 1.0f);
    ENGINE_FIELD(engine::Color, nonSelectedColor, 0.5f, 0.5f, 0.5f, 1.0f);
    // The ship of the sub-panel whose control was pressed last.
    ENGINE_FIELD(engine::Handle<ShipController>, shipController);
    // One entry per sub-panel in slot order: shown while the player has targets, and in calm.
    ENGINE_FIELD(Objects, buttonsWhileAttack);
    ENGINE_FIELD(Objects, buttonsWhileIdle);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, playerOptions1);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, playerOptions2);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, playerOptions3);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, playerOptions4);
    ENGINE_FIELD(engine::Handle<engine::Image>, ship1Icon);
    ENGINE_FIELD(engine::Handle<engine::Image>, ship2Icon);
    ENGINE_FIELD(engine::Handle<engine::Image>, ship3Icon);
    ENGINE_FIELD(engine::Handle<engine::Image>, ship4Icon);
    // The interface's current element when a handler ran.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, currentSelectedButton);
    // The hull points to repair.
    ENGINE_FIELD(engine::Handle<engine::Slider>, repairAmountSlider);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, repairConfirmationPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, repairConfirmationAllShipsPage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, repairAllShipButton);
    ENGINE_FIELD(engine::Handle<ShipSpawner>, shipSpawner);
    ENGINE_FIELD(engine::Handle<ShipSelection>, shipSelection);
    ENGINE_FIELD(engine::Handle<AILerp>, aILerp);
    ENGINE_FIELD(engine::Handle<TargetMover>, targetMover);
    ENGINE_FIELD(engine::Handle<PageManager>, pageManager);
    // The ships covered by the pending repair-all.
    ENGINE_FIELD(Conditions, shipStatsAllShips);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, errorSound);

    // The select toggle of a sub-panel; `img` carries the card's highlight image.
    void SelectedImage(engine::GameObject* img);
    ENGINE_METHOD(SelectedImage);
    void AttackOnOff();
    ENGINE_METHOD(AttackOnOff);
    void DefenceOnOff();
    ENGINE_METHOD(DefenceOnOff);
    void ThrusterOnOff();
    ENGINE_METHOD(ThrusterOnOff);
    void OnClickRepair();
    ENGINE_METHOD(OnClickRepair);
    void UpdateRepairCost();
    ENGINE_METHOD(UpdateRepairCost);
    void ConfirmRepair();
    ENGINE_METHOD(ConfirmRepair);
    void RepairAllShips();
    ENGINE_METHOD(RepairAllShips);
    void ConfirmRepairAllShips();
    ENGINE_METHOD(ConfirmRepairAllShips);
    // (Re)starts the delayed save; repairs in quick succession save once, a second after the last.
    void Save();
    ENGINE_METHOD(Save);

    // The ship of the sub-panel of the pressed control: its grandparent, or its parent for the
    // thruster toggle; the sub-panel's sibling index 0 to 3 picks roster slot 1 to 4.
    ShipController* GetShipController(bool grandparent);

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    engine::Component& RoutineHost();
    static engine::Routine AttackingOrIdle(engine::Handle<PlayerOptions> panel);
    void Refresh();
    static engine::Routine SaveEverything(engine::Handle<PageManager> pages);
    void RefreshPanel(int shipNumber, bool fight, bool calm);
    void FailSafeIfStranded();
    void Toggle(bool ShipController::*flag, bool grandparent, bool logged);
    bool Pays(std::int32_t cost) const;
    void Pay(std::int32_t cost);
    void PlayError();
    std::int32_t SliderPoints() const;
    engine::GameObject* SubPanel(int shipNumber) const;
    engine::Image* Icon(int shipNumber) const;
    static void SetActive(const Objects& objects, int shipNumber, bool active);

    RoutineHandle pendingSave;
    // The departure fail-safe completes a stranded departure once per scene.
    bool failSafeDone = false;
};

}  // namespace fleet
