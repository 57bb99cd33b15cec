#pragma once
// A fighter's fake: the object that takes the place of a fighter caught by a tractor beam. A fake
// thrown by an advanced beam flies straight on, damages the hull of the first ship it touches that
// is neither of its thrower's side nor allied to it, and blows up by itself a set time after the
// catch. A basic beam's fake has no thrower: it never deals damage.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/WeaponRules.h"

namespace fleet {

class ShipController;

class ATBTarget : public engine::Component {
    ENGINE_COMPONENT(ATBTarget, engine::Component)
public:
    // The explosion of a hit grows by up to the fake's x scale over this; of the self-destruct over kSelfDestructScaleDivisor.
    static constexpr float kHitScaleDivisor = 10.0f;
    static constexpr float kSelfDestructScaleDivisor = 20.0f;
    static constexpr float kMinExplosionGrowth = 0.1f;
    static constexpr int kExplosionTopOffset = 3;

    ENGINE_FIELD(engine::Vector2, direction);
    // Flight speed in world units per second.
    ENGINE_FIELD(std::int32_t, speed, 30);
    // Shown on a hit or on the self-destruct; taken from the pool by its name.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, explosion);
    ENGINE_FIELD(std::int32_t, hullDamage, 0);
    // Seconds of game time from activation to the self-destruct.
    ENGINE_FIELD(float, disableThisAfter, 0.0f);
    // Shown by the tractor beam when its charge begins.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, fireNSmoke);

    engine::Handle<engine::Rigidbody2D> rb;
    bool isThrownByTractorBeam = false;
    // The thrower, set by the tractor beam before activation; none for a basic beam's catch.
    engine::Handle<ShipController> ATBShipController;
    // The thrower side's allies, read live from the faction lists.
    weapons::LiveAllies alliesStrings;

    // Starts the flight along `newDirection` with the next physics step.
    void SetDirection(engine::Vector2 newDirection);
    // The self-destruct: an explosion and no damage.
    void DisableThis();
    ENGINE_METHOD(DisableThis);

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDisable() override;

private:
    static bool IsSideTag(const std::string& tag);
    void Explode(float scaleDivisor, const ShipController* touched);
};

}  // namespace fleet
