#pragma once
// The base of interface controls: whether it takes input, and the tints of its target graphic
// for the normal, highlighted (pointer over it), pressed, selected and disabled states. A
// control takes input only while it is interactable and every canvas group above allows it.
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

struct ColorBlock {
    ENGINE_RECORD(ColorBlock)
    ENGINE_FIELD(Color, normalColor, 1.0f, 1.0f, 1.0f, 1.0f);
    ENGINE_FIELD(Color, highlightedColor, 0.96f, 0.96f, 0.96f, 1.0f);
    ENGINE_FIELD(Color, pressedColor, 0.78f, 0.78f, 0.78f, 1.0f);
    ENGINE_FIELD(Color, selectedColor, 0.96f, 0.96f, 0.96f, 1.0f);
    ENGINE_FIELD(Color, disabledColor, 0.78f, 0.78f, 0.78f, 0.5f);
    ENGINE_FIELD(float, colorMultiplier, 1.0f);
};

ENGINE_ENUM(SelectableTransition, None, ColorTint)

class Selectable : public Component {
    ENGINE_COMPONENT(Selectable, Component)
public:
    ENGINE_FIELD(bool, interactable, true);
    ENGINE_FIELD(SelectableTransition, transition, SelectableTransition::ColorTint);
    ENGINE_FIELD(ColorBlock, colors);
    // The graphic tinted by the state; empty: the graphic on the control's own object.
    ENGINE_FIELD(Handle<Graphic>, targetGraphic);

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_ && pointerInside_; }
    // Makes this control the event system's selected object.
    void Select();
    // Tints the target graphic for the present state (the interface does so every frame).
    void RefreshTint();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    Graphic* graphic() const;
    // True for a press with the left button on an interactable control.
    bool TakesPress(const PointerEventData& e) const;

private:
    bool pointerInside_ = false;
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace engine
