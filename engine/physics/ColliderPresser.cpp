// The driver presses a world object at the centre of its collider as the main camera shows it;
// what takes the press there is the topmost collider under that point, as for the mouse.
#include "engine/app/ScreenHooks.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PointerSorting.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// After the interface: an element that also has a collider is pressed as an element.
constexpr int kColliderPresserRank = 1;
// Objects on the "Ignore Raycast" layer never take the pointer.
constexpr int kPresserIgnoredLayer = 2;

GameObject* TopmostColliderAt(Vector2 world) {
    GameObject* top = nullptr;
    std::int64_t topKey = 0;
    for (Collider2D* c : Physics2D::OverlapPointAll(world, ~(1 << kPresserIgnoredLayer))) {
        const std::int64_t key = PointerSorting::Key(c->gameObject());
        if (!top || key >= topKey) {
            top = &c->gameObject();
            topKey = key;
        }
    }
    return top;
}

const bool colliderPresserAdded = [] {
    ScreenHooks::AddPresser(kColliderPresserRank, [](const GameObject& o) -> std::optional<ScreenHooks::Press> {
        Collider2D* collider = o.GetComponent<Collider2D>();
        Camera* camera = Camera::main();
        if (!collider || !collider->enabled() || !camera) return std::nullopt;
        // A paused game steps no physics: bring the colliders to where their objects stand.
        PhysicsModule* physics = PhysicsModule::Current();
        if (physics && !physics->SteppedThisFrame()) physics->SyncTransforms();
        const Vector2 centre = collider->bounds().center;
        const Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0.0f});
        return ScreenHooks::Press{{screen.x, screen.y}, TopmostColliderAt(centre)};
    });
    return true;
}();

}  // namespace

}  // namespace engine
