/*
 * Copies the volume's fields into the shared render settings when it is enabled and after a setter
 * changes it while active. A disabled volume only stores new values, which the next OnEnable
 * applies.
 */
#include "engine/render/PostProcessVolume.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"

namespace engine {

void PostProcessVolume::SetBloomIntensity(float intensity) {
    // NaN, infinite and negative values are refused and the old intensity stays.
    if (!std::isfinite(intensity) || intensity < 0.0f) {
        Log::Error("PostProcessVolume: no bloom intensity " + std::to_string(intensity));
        return;
    }
    bloomIntensity = intensity;
    if (isActiveAndEnabled()) Apply();
}

void PostProcessVolume::SetInterfaceThroughCamera(bool throughCamera) {
    interfaceThroughCamera = throughCamera;
    if (isActiveAndEnabled()) Apply();
}

void PostProcessVolume::OnEnable() { Apply(); }

void PostProcessVolume::OnDisable() { RenderModule::Settings().bloom = false; }

void PostProcessVolume::Apply() const {
    RenderSettings& settings = RenderModule::Settings();
    settings.bloom = true;
    settings.bloomStrength = bloomIntensity;
    settings.interfaceThroughCamera = interfaceThroughCamera;
}

}  // namespace engine
