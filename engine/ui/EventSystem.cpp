/*
 * Turns one frame of mouse state into calls on components. Process takes the topmost hit, updates
 * the hover chain, then runs press, drag and release for the three buttons, and last the wheel.
 * Each button has its own PointerEventData, which carries the pressed object, the drag target and
 * the right to a click from Press through Drag to Release. Receivers are found by climbing from
 * the hit object to the nearest active one with an enabled component for the hook.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/InterfaceModule.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

using PointerHook = void (Component::*)(PointerEventData&);
// Any one of the three makes an object the drag target, so a child with only OnEndDrag still keeps
// the drag from its parents.
constexpr std::uint32_t kDragHooks = kHookBeginDrag | kHookDrag | kHookEndDrag;

bool HasHandler(const GameObject& o, std::uint32_t hooks) {
    for (Component* c : o.GetComponents<Component>())
        if (c->enabled() && (c->type().hooks & hooks) != 0) return true;
    return false;
}

// The object itself or the nearest one above it with a component that handles the event.
GameObject* FindHandler(GameObject* from, std::uint32_t hooks) {
    for (GameObject* o = from; o; o = o->parentObject())
        if (o->activeInHierarchy() && HasHandler(*o, hooks)) return o;
    return nullptr;
}

// Every enabled component on the object whose class handles the event gets it.
void Execute(GameObject* target, std::uint32_t hook, PointerHook fn, const char* name, PointerEventData& e) {
    if (!target || !target->activeInHierarchy()) return;
    for (Component* c : target->GetComponents<Component>()) {
        if (!c->enabled() || !c->type().HasHook(hook)) continue;
        // Reset for each component, so a mark left by one handler is not seen by the next.
        e.used = false;
        World::Get().Guard(*c, name, [&] { (c->*fn)(e); });
    }
}

// Unlike Execute, this does not ask whether the object is active, so an inactive object can still
// be told that it lost the selection.
void ExecuteSelection(GameObject* target, bool select) {
    if (!target) return;
    std::uint32_t hook = select ? kHookSelect : kHookDeselect;
    for (Component* c : target->GetComponents<Component>()) {
        if (!c->enabled() || !c->type().HasHook(hook)) continue;
        World::Get().Call(*c, select ? &Component::OnSelect : &Component::OnDeselect, select ? "OnSelect" : "OnDeselect");
    }
}

}  // namespace

EventSystem* EventSystem::current() {
    InterfaceModule* m = InterfaceModule::Find();
    return m ? m->CurrentEventSystem(true) : nullptr;
}

void EventSystem::OnEnable() {
    if (auto* m = InterfaceModule::Find()) m->AddEventSystem(*this);
}

void EventSystem::OnDisable() {
    if (auto* m = InterfaceModule::Find()) m->RemoveEventSystem(*this);
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) const {
    InterfaceModule* m = InterfaceModule::Find();
    return m ? m->RaycastAll(screen) : std::vector<GameObject*>{};
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Refuses calls made from OnSelect or OnDeselect, which would change selected_ halfway through
    // the exchange below.
    if (selecting_) {
        Log::Error("EventSystem: cannot select " + (object ? object->name() : std::string("nothing")) +
                   " while a selection is being made");
        return;
    }
    GameObject* old = selected_.get();
    if (old == object) return;
    selecting_ = true;
    // The old object is still the current selection while OnDeselect runs; OnSelect already sees
    // the new one.
    ExecuteSelection(old, false);
    selected_ = object;
    ExecuteSelection(object, true);
    selecting_ = false;
}

void EventSystem::Process() {
    Vector2 position = Input::mousePosition();
    // The first frame has no earlier position, so it reports no movement instead of a jump from
    // the origin.
    Vector2 delta = havePosition_ ? position - lastPosition_ : Vector2{};
    lastPosition_ = position;
    havePosition_ = true;
    auto hits = RaycastAll(position);
    GameObject* over = hits.empty() ? nullptr : hits.front();
    for (PointerEventData& p : pointers_) {
        p.position = position;
        p.delta = delta;
    }
    UpdateHover(over);
    // Down comes before drag and up, so a press and release within one frame still give the full
    // sequence for that button.
    for (int b = 0; b < 3; ++b) {
        PointerEventData& p = pointers_[b];
        p.button = static_cast<PointerEventData::InputButton>(b);
        if (Input::GetMouseButtonDown(b)) Press(p, over);
        if (p.pointerDrag) Drag(p);
        if (Input::GetMouseButtonUp(b)) Release(p, over);
    }
    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f) Wheel(over, wheel);
}

void EventSystem::UpdateHover(GameObject* over) {
    // From the hit object up to its root. Moving from A to B, both under P, turns the chain A, P
    // into B, P: A exits, B enters and P hears nothing.
    std::vector<Handle<GameObject>> chain;
    for (GameObject* o = over; o; o = o->parentObject()) chain.emplace_back(o);
    auto contains = [](const std::vector<Handle<GameObject>>& list, const Handle<GameObject>& h) {
        return std::find(list.begin(), list.end(), h) != list.end();
    };
    PointerEventData& p = pointers_[0];
    // Exits run before enters, and over a copy, so the loop does not depend on hovered_ while
    // handlers run.
    for (const Handle<GameObject>& h : std::vector<Handle<GameObject>>(hovered_))
        if (!contains(chain, h)) Execute(h.get(), kHookPointerExit, &Component::OnPointerExit, "OnPointerExit", p);
    for (const Handle<GameObject>& h : chain)
        if (!contains(hovered_, h)) Execute(h.get(), kHookPointerEnter, &Component::OnPointerEnter, "OnPointerEnter", p);
    hovered_ = std::move(chain);
    // Set last, so enter and exit handlers still see the element of the previous frame here.
    for (PointerEventData& each : pointers_) each.pointerEnter = over;
}

void EventSystem::Press(PointerEventData& p, GameObject* over) {
    p.pressPosition = p.position;
    p.delta = {};
    p.dragging = false;
    p.eligibleForClick = true;
    // Pressing outside the selected control (or on nothing) lets go of the selection.
    if (FindHandler(over, kHookSelect) != selected_.get()) SetSelectedGameObject(nullptr);

    // A handler of OnPointerDown is preferred as the pressed object, and one that only takes
    // clicks is the fallback. Release clicks only if the pressed object is also the click handler,
    // so a child that takes only the down keeps the click from its parent.
    GameObject* pressed = FindHandler(over, kHookPointerDown);
    Execute(pressed, kHookPointerDown, &Component::OnPointerDown, "OnPointerDown", p);
    if (!pressed) pressed = FindHandler(over, kHookPointerClick);

    int b = static_cast<int>(p.button);
    float now = Time::unscaledTime();
    // The time is measured from the previous press, not the first: presses on one object at 1.0,
    // 1.2 and 1.4 seconds count 1, 2, 3, and one at 1.8 starts again at 1. OnPointerDown has
    // already run by now and saw the earlier count.
    bool again = pressed && lastPress_[b] == pressed && now - p.clickTime < kMultiClickSeconds;
    p.clickCount = again ? p.clickCount + 1 : 1;
    p.clickTime = now;
    lastPress_[b] = pressed;
    p.pointerPress = pressed;
    p.pointerDrag = FindHandler(over, kDragHooks);
}

void EventSystem::Drag(PointerEventData& p) {
    if (!p.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths are compared to spare a root: with a threshold of 10, a move of (6, 8)
        // gives 100 and starts the drag, while (6, 7) gives 85 and does not.
        if ((p.position - p.pressPosition).sqrMagnitude() < threshold * threshold) return;
        Execute(p.pointerDrag.get(), kHookBeginDrag, &Component::OnBeginDrag, "OnBeginDrag", p);
        p.dragging = true;
        // Past the threshold it is a drag, not a press: no click follows.
        p.eligibleForClick = false;
        // If another object takes the drag, the pressed one gets its up now and is forgotten, so
        // Release does not send a second. If it is the same object, its up waits for the release.
        if (p.pointerPress && p.pointerPress != p.pointerDrag) {
            Execute(p.pointerPress.get(), kHookPointerUp, &Component::OnPointerUp, "OnPointerUp", p);
            p.pointerPress.reset();
        }
    }
    // A held but still pointer sends no OnDrag. The frame that begins the drag can send one as
    // well.
    if (p.delta.x != 0.0f || p.delta.y != 0.0f)
        Execute(p.pointerDrag.get(), kHookDrag, &Component::OnDrag, "OnDrag", p);
}

void EventSystem::Release(PointerEventData& p, GameObject* over) {
    Execute(p.pointerPress.get(), kHookPointerUp, &Component::OnPointerUp, "OnPointerUp", p);
    // Looked up again at the release point: letting go over a different child of the same click
    // handler still clicks.
    GameObject* clickHandler = FindHandler(over, kHookPointerClick);
    if (p.eligibleForClick && clickHandler && p.pointerPress.get() == clickHandler)
        Execute(clickHandler, kHookPointerClick, &Component::OnPointerClick, "OnPointerClick", p);
    if (p.dragging && p.pointerDrag) {
        // The drop lands first, so the dragged element knows at its end whether it was taken.
        Execute(FindHandler(over, kHookDrop), kHookDrop, &Component::OnDrop, "OnDrop", p);
        Execute(p.pointerDrag.get(), kHookEndDrag, &Component::OnEndDrag, "OnEndDrag", p);
    }
    // Without this reset, Process would go on dragging the old target in later frames.
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress.reset();
    p.pointerDrag.reset();
}

// Only the nearest active scroll area above the pointer scrolls; the outer ones get nothing.
void EventSystem::Wheel(GameObject* over, Vector2 delta) {
    for (GameObject* o = over; o; o = o->parentObject())
        if (ScrollRect* s = o->GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) {
            s->Scroll(delta);
            return;
        }
}

}  // namespace engine
