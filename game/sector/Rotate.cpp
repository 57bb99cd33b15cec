/*
 * Accumulates a frame-time-scaled Y angle, leaving the starting X and Z unchanged.
 */
#include "game/sector/Rotate.h"

#include "engine/core/Time.h"

namespace fleet {

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    angle.y += kDegreesPerSecond * engine::Time::deltaTime();
    transform().SetEulerAngles(angle);
}

}  // namespace fleet
