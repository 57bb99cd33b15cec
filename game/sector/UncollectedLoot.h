#pragma once
// One pick-up thrown out of a wreck: collected when a player ship touches it, glided to the fleet
// when the player presses on it in calm, and by itself once no enemy of the player remains.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"

namespace fleet {

class Loot;

class UncollectedLoot : public engine::Component {
    ENGINE_COMPONENT(UncollectedLoot, engine::Component)
public:
    static constexpr float kCheckSeconds = 2.0f;
    static constexpr float kGlideSeconds = 0.9f;
    static constexpr int kMinCredits = 100;
    static constexpr int kMaxCredits = 200;

    // The scene's loot spawner and its cargo-full message, set by the spawner when it starts.
    static inline engine::Handle<Loot> lootScript;
    static inline engine::Handle<engine::GameObject> cargoHoldIsFullError;

    // Set once, when the pick-up is collected.
    ENGINE_FIELD(bool, received, false);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnMouseDown() override;

    static bool PlayerHasTargets();

private:
    engine::Routine CheckIfNoMoreHostile();
    engine::Routine LerpLoot();
    bool IsCredit() const;
    void CollectCredits();
    void CollectModule();
    void RefuseForFullHold();
};

}  // namespace fleet
