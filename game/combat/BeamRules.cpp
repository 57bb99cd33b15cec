/*
 * Gives the beam weapons their common steps and keeps no state of its own. A beam takes its side's
 * mask, casts a ray with it and follows the hit collider to a ship record. The width routine runs
 * on across frames, while the other helpers finish within the call.
 */
#include "game/combat/BeamRules.h"

#include "engine/core/Time.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/Explosion.h"
#include "game/combat/ShipController.h"
#include "game/state/Helper.h"

namespace fleet::beams {

std::int32_t SideMask(const EnemyAllyList& lists, const std::string& shipTag, bool attack) {
    if (shipTag == Helper::player)
        return attack ? lists.playerTargetShipLayerAttack : lists.playerTargetShipLayerDefence;
    if (shipTag == Helper::faction1)
        return attack ? lists.faction1TargetShipLayerAttack : lists.faction1TargetShipLayerDefence;
    if (shipTag == Helper::faction2)
        return attack ? lists.faction2TargetShipLayerAttack : lists.faction2TargetShipLayerDefence;
    return attack ? lists.pirateTargetShipLayerAttack : lists.pirateTargetShipLayerDefence;
}

engine::RaycastHit2D CastToward(const engine::Transform& from, engine::Vector3 target, std::int32_t mask,
                                engine::Vector3& direction) {
    const engine::Vector3 origin = from.position();
    direction = target - origin;
    // For an offset of (3, 4, 0) the ray runs along (0.6, 0.8) for 5 units.
    const engine::Vector2 along = engine::Vector2{direction.x, direction.y}.normalized();
    return engine::Physics2D::Raycast({origin.x, origin.y}, along, direction.magnitude(), mask);
}

ShipController* ShipOf(const engine::Collider2D& collider) {
    const engine::GameObject& object = collider.gameObject();
    // The parent is tried for colliders that sit on a child of the ship; the search goes no higher
    // than one level.
    if (auto* ship = object.GetComponent<ShipController>()) return ship;
    const engine::GameObject* parent = object.parentObject();
    return parent ? parent->GetComponent<ShipController>() : nullptr;
}

engine::Routine LerpWidth(engine::Handle<engine::LineRenderer> line, float start, float end, float duration) {
    for (float elapsed = 0.0f; elapsed < duration; elapsed += engine::Time::deltaTime()) {
        // Checked again after each frame's wait, since the line can be destroyed meanwhile.
        if (!line) co_return;
        line->widthMultiplier = start + (end - start) * elapsed / duration;
        co_await engine::NextFrame{};
    }
    // The loop stops short of the end value, so it is set exactly here. A duration of zero skips
    // the loop and its division and lands here at once.
    if (line) line->widthMultiplier = end;
}

void StepDownOrders(engine::GameObject& explosion, int top) {
    auto* script = explosion.GetComponent<Explosion>();
    if (!script) return;
    int order = top;
    for (auto& renderer : script->PSRS) {
        if (renderer) renderer->sortingOrder = order;
        // An empty slot still uses up its order: from a top of 8 with the second of three missing,
        // the others get 8 and 6.
        --order;
    }
}

}  // namespace fleet::beams
