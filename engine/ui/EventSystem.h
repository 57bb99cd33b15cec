#pragma once
// Routes the pointer to interface elements: finds the topmost element that takes the pointer
// (the canvas with the higher sorting order first, then later siblings over earlier ones),
// delivers enter and exit, down, up and click (any button), drags past a threshold and drops, and
// keeps the selected object. Touch comes as the left button. One per scene, made on demand.
#include <vector>

#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem, Component)
public:
    // Pixels the pointer must travel while held before a press becomes a drag.
    ENGINE_FIELD(int, pixelDragThreshold, 10);

    // Presses this close in time on the same element count as one multiple click.
    static constexpr float kMultiClickSeconds = 0.3f;

    // The scene's event system, made (an object "EventSystem") when there is none.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object and selects the new one (nullptr: nothing).
    void SetSelectedGameObject(GameObject* object);
    // Whether the pointer was over an interface element that takes it at this frame's events.
    bool IsPointerOverGameObject() const { return static_cast<bool>(pointers_[0].pointerEnter); }
    // The elements that take the pointer at a screen point, topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screen) const;

    // One frame of pointer events, from Input.
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateHover(GameObject* over);
    void Press(PointerEventData& p, GameObject* over);
    void Drag(PointerEventData& p);
    void Release(PointerEventData& p, GameObject* over);
    void Wheel(GameObject* over, Vector2 delta);

    PointerEventData pointers_[3];
    std::vector<Handle<GameObject>> hovered_;  // the element under the pointer and its ancestors
    Handle<GameObject> selected_;
    Handle<GameObject> lastPress_[3];
    Vector2 lastPosition_;
    bool havePosition_ = false;
    bool selecting_ = false;
};

}  // namespace engine
