#pragma once
// One pointer's state, passed to the pointer hooks of interface elements.
#include "engine/core/GameObject.h"

namespace engine {

struct PointerEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the button went down
    InputButton button = InputButton::Left;
    int clickCount = 0;     // presses in quick succession on the same element
    Handle<GameObject> pointerPress;  // the element that took the press
    Handle<GameObject> pointerDrag;   // the element being dragged
    Handle<GameObject> pointerEnter;  // the element under the pointer
    bool dragging = false;
    bool used = false;
    // Still a press: released on the element it went down on, and not dragged.
    bool eligibleForClick = false;
    float clickTime = 0.0f;  // real time of the last press

    void Use() { used = true; }
};

}  // namespace engine
