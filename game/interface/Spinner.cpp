/*
 * Multiplies speed by frame time: at 100, a 0.02-second frame turns 2 degrees.
 */
#include "game/interface/Spinner.h"

#include "engine/core/Time.h"

namespace fleet {

void Spinner::Update() { transform().Rotate({0.0f, 0.0f, rotationSpeed * engine::Time::deltaTime()}); }

}  // namespace fleet
