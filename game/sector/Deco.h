#pragma once
// One decoration or asteroid of the sector's background. Asteroids drift along their heading while
// their first child spins. A member goes back to its pool once it has left the view or strayed
// far from the camera, unless a warship of the fleet is near it.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "game/sector/DecoSpawner.h"

namespace fleet {

class Deco : public engine::Component {
    ENGINE_COMPONENT(Deco, engine::Component)
public:
    ENGINE_FIELD(bool, isAsteroid, false);
    ENGINE_FIELD(float, minScale, 1.0f);
    ENGINE_FIELD(float, maxScale, 1.0f);

    // Set by the scene's spawner when it starts.
    static inline engine::Handle<DecoSpawner> decoSpawner;
    static inline engine::Handle<engine::Camera> cam;

    static constexpr float kFarFromCameraSqr = 80000.0f;
    static constexpr float kNearShipSqr = 25000.0f;
    // Stands for an empty fleet slot.
    static constexpr float kEmptySlotSqr = 30000.0f;
    static constexpr float kCheckSeconds = 2.0f;
    static constexpr float kMinSpin = 3.0f;
    static constexpr float kMaxSpin = 5.0f;
    static constexpr float kMinDrift = 1.0f;
    static constexpr float kMaxDrift = 2.0f;

    // Hides it and counts it off its pool, unless a warship of slots 1 to 3 is near.
    void DisableObject();

    void OnEnable() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    engine::Routine CheckIfFar();
    bool NearAWarship() const;
    void SetDrawnScale(engine::Vector3 scale);

    float rotateSpeed = 0.0f;
    float speed = 0.0f;
    bool isVisible = false;
};

}  // namespace fleet
