#pragma once
// The scene's frame passes while its object is active: the bloom at an intensity, and the
// interface drawn into the camera's picture (so it glows too) or over it. Without an active
// volume the frame has no bloom.
#include "engine/core/GameObject.h"

namespace engine {

class PostProcessVolume : public Component {
    ENGINE_COMPONENT(PostProcessVolume, Component)
public:
    ENGINE_FIELD(float, bloomIntensity, 0.6f);
    ENGINE_FIELD(bool, interfaceThroughCamera, true);

    void SetBloomIntensity(float intensity);
    void SetInterfaceThroughCamera(bool throughCamera);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply() const;
};

}  // namespace engine
