/*
 * Moves an icon between slots, with the state of the drag kept in the slot it started from.
 * OnBeginDrag lifts the icon to the root canvas, OnDrag moves it, OnDrop on the target takes it
 * and marks the source, and OnEndDrag on the source returns it if nobody did.
 */
#include "engine/ui/DragSlotSample.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Adds the group on first use, so icons need not be set up with one.
CanvasGroup& GroupOf(GameObject& icon) {
    CanvasGroup* g = icon.GetComponent<CanvasGroup>();
    return g ? *g : *icon.AddComponent<CanvasGroup>();
}
}  // namespace

GameObject* DragSlotSample::icon() const {
    Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    return first ? &first->gameObject() : nullptr;
}

void DragSlotSample::Take(GameObject& i) {
    i.transform().SetParent(&transform(), false);
    if (RectTransform* rt = RectTransform::Of(i)) rt->SetAnchoredPosition({});
}

void DragSlotSample::OnBeginDrag(PointerEventData& e) {
    GameObject* i = icon();
    RectTransform* rt = RectTransform::Of(gameObject());
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!i || !canvas || e.button != PointerEventData::InputButton::Left) return;
    dragged_ = i;
    taken_ = false;
    // The icon lets the pointer through to what lies under it, and draws over every slot.
    GroupOf(*i).blocksRaycasts = false;
    i->transform().SetParent(&canvas->rootCanvas()->transform(), true);
    // Puts the icon under the pointer right away instead of at the next move.
    OnDrag(e);
}

void DragSlotSample::OnDrag(PointerEventData& e) {
    GameObject* i = dragged_.get();
    RectTransform* rt = RectTransform::Of(gameObject());
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!i || !canvas) return;
    Vector3 world = canvas->rootCanvas()->ScreenToWorld(e.position);
    // The icon keeps its own depth; only x and y follow the pointer.
    i->transform().SetPosition({world.x, world.y, i->transform().position().z});
}

void DragSlotSample::OnDrop(PointerEventData& e) {
    GameObject* from = e.pointerDrag.get();
    DragSlotSample* source = from ? from->GetComponent<DragSlotSample>() : nullptr;
    // A drop on the starting slot is refused too: taken_ stays false and OnEndDrag puts the icon
    // back.
    if (!source || source == this || !source->dragged_ || icon()) return;
    Take(*source->dragged_);
    source->taken_ = true;
}

void DragSlotSample::OnEndDrag(PointerEventData&) {
    GameObject* i = dragged_.get();
    if (!i) return;
    // Otherwise the icon would go on letting the pointer through after the drag.
    GroupOf(*i).blocksRaycasts = true;
    if (!taken_) Take(*i);
    dragged_.reset();
}

}  // namespace engine
