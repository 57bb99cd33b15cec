// Pointer events over colliders: the mouse (the first finger drives it too) over an object's own
// collider gives OnMouseEnter, OnMouseOver each frame, OnMouseExit, OnMouseDown on press and
// OnMouseUp on release, the release going to the object where the press began. The hit test sees
// every active collider where its transform stands, also in frames without a physics step (a
// paused game), so a page that pauses stays usable.
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PointerSorting.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Objects on the "Ignore Raycast" layer are never under the pointer.
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kLeftButton = 0;

PointerSorting::KeyFunction& SortKey() {
    static PointerSorting::KeyFunction key;
    return key;
}

class ColliderPointerEvents : public EngineModule {
public:
    const char* Name() const override { return "ColliderPointerEvents"; }
    void OnPointerPhase() override;
    void OnReset() override {
        hovered_.reset();
        pressed_.reset();
    }

private:
    void SyncWithoutStep();
    static GameObject* TopmostUnderPointer();
    static void Send(GameObject* object, std::uint32_t hook, void (Component::*method)(), const char* name);

    Handle<GameObject> hovered_;
    Handle<GameObject> pressed_;
};

ModuleRegistrar colliderPointerEventsRegistrar([] { return std::make_unique<ColliderPointerEvents>(); });

// A step syncs what game code placed before it; a frame without one must do it here, or anything
// made or moved while the game is paused would stay where its collider was first built.
void ColliderPointerEvents::SyncWithoutStep() {
    PhysicsModule* physics = PhysicsModule::Current();
    if (physics && !physics->SteppedThisFrame()) physics->SyncTransforms();
}

void ColliderPointerEvents::OnPointerPhase() {
    SyncWithoutStep();
    GameObject* hit = TopmostUnderPointer();
    if (hovered_.get() != hit) {
        Send(hovered_.get(), kHookMouseExit, &Component::OnMouseExit, "OnMouseExit");
        hovered_ = hit;
        Send(hit, kHookMouseEnter, &Component::OnMouseEnter, "OnMouseEnter");
    }
    if (Input::GetMouseButtonDown(kLeftButton)) {
        pressed_ = hit;
        Send(hit, kHookMouseDown, &Component::OnMouseDown, "OnMouseDown");
    }
    Send(hovered_.get(), kHookMouseOver, &Component::OnMouseOver, "OnMouseOver");
    if (Input::GetMouseButtonUp(kLeftButton)) {
        GameObject* pressed = pressed_.get();
        pressed_.reset();
        Send(pressed, kHookMouseUp, &Component::OnMouseUp, "OnMouseUp");
    }
}

GameObject* ColliderPointerEvents::TopmostUnderPointer() {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Vector2 mouse = Input::mousePosition();
    Vector3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    GameObject* top = nullptr;
    std::int64_t topKey = 0;
    // Oldest first, so a later collider wins a tie.
    for (Collider2D* c : Physics2D::OverlapPointAll({world.x, world.y}, ~(1 << kIgnoreRaycastLayer))) {
        std::int64_t key = PointerSorting::Key(c->gameObject());
        if (!top || key >= topKey) {
            top = &c->gameObject();
            topKey = key;
        }
    }
    return top;
}

void ColliderPointerEvents::Send(GameObject* object, std::uint32_t hook, void (Component::*method)(),
                                 const char* name) {
    if (!object || !object->activeInHierarchy()) return;
    std::vector<Handle<Component>> receivers;
    for (const auto& c : object->components())
        if (c->type().HasHook(hook) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
    for (const auto& h : receivers)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) World::Get().Call(*c, method, name);
}

}  // namespace

void PointerSorting::SetKeyFunction(KeyFunction key) { SortKey() = std::move(key); }

std::int64_t PointerSorting::Key(const GameObject& object) { return SortKey() ? SortKey()(object) : 0; }

}  // namespace engine
