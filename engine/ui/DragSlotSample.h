#pragma once
// A slot that holds at most one icon (its first child) which can be dragged to another slot: the
// icon follows the pointer above everything and, dropped on an empty slot, moves there;
// dropped anywhere else it goes back. The drop is delivered before the drag ends, which is how
// the slot the drag started from knows whether the icon was taken.
#include "engine/ui/PointerEventData.h"

namespace engine {

class DragSlotSample : public Component {
    ENGINE_COMPONENT(DragSlotSample, Component)
public:
    GameObject* icon() const;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnDrop(PointerEventData& e) override;

private:
    void Take(GameObject& icon);
    Handle<GameObject> dragged_;
    bool taken_ = false;
};

}  // namespace engine
