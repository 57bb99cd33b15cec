#pragma once
// What the beam modules share: the side masks their rays cast with, the ray toward a target, the
// ship a hit collider belongs to, the width animation of a lit beam and the drawing orders of a
// pooled explosion.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"

namespace fleet {

class EnemyAllyList;
class ShipController;

namespace beams {

// A side's attack mask (ships) or defence mask (missiles) by the carrying ship's tag; any tag
// but the three named sides reads the pirates' masks.
std::int32_t SideMask(const EnemyAllyList& lists, const std::string& shipTag, bool attack);

// A 2D ray from `from` toward `target`, as long as the full 3D distance; `direction` gets the
// vector to the target.
engine::RaycastHit2D CastToward(const engine::Transform& from, engine::Vector3 target, std::int32_t mask,
                                engine::Vector3& direction);

// The ship record on the collider's object, else on its parent object.
ShipController* ShipOf(const engine::Collider2D& collider);

// The line's width multiplier moves linearly from `start` to `end` over `duration` seconds of game
// time, one step per frame.
engine::Routine LerpWidth(engine::Handle<engine::LineRenderer> line, float start, float end, float duration);

// Gives the explosion's particle renderers the orders `top`, `top` − 1, ... in their order.
void StepDownOrders(engine::GameObject& explosion, int top);

}  // namespace beams
}  // namespace fleet
