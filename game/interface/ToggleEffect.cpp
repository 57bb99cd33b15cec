/*
 * Needs both pictures: with either one missing it logs an error and switches neither.
 */
#include "game/interface/ToggleEffect.h"

#include "engine/core/Log.h"

namespace fleet {

void ToggleEffect::Toggle(bool on) {
    if (!onImage || !offImage) {
        engine::Log::Error("ToggleEffect: a picture is missing on " + gameObject().name());
        return;
    }
    onImage->SetActive(on);
    offImage->SetActive(!on);
}

}  // namespace fleet
