#pragma once
// A pooled explosion: plays its sound once at a random volume and switches itself off after a
// fixed time of game time, which returns it to the pool with its template scale.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace fleet {

class Explosion : public engine::Component {
    ENGINE_COMPONENT(Explosion, engine::Component)
public:
    ENGINE_FIELD(float, minVolume, 0.5f);
    ENGINE_FIELD(float, maxVolume, 1.0f);
    // Every particle renderer of the explosion; its users set their drawing orders.
    std::vector<engine::Handle<engine::ParticleSystem>> PSRS;

    void DisableThis();
    ENGINE_METHOD(DisableThis);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float disableThisAfter = 3.5f;

    engine::Handle<engine::AudioSource> audioSource;
    engine::Vector3 localScale;
};

}  // namespace fleet
