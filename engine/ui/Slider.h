#pragma once
// A value between a minimum and a maximum (whole numbers optionally), shown by a fill rectangle
// and a handle, set by pressing or dragging along the slider. The change handlers run only on an
// actual change, also when a new minimum or maximum moves the value.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

ENGINE_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable {
    ENGINE_COMPONENT(Slider, Selectable)
public:
    ENGINE_FIELD(Handle<RectTransform>, fillRect);
    ENGINE_FIELD(Handle<RectTransform>, handleRect);
    ENGINE_FIELD(SliderDirection, direction, SliderDirection::LeftToRight);
    ENGINE_FIELD(UIEvent<float>, onValueChanged);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    ENGINE_METHOD(SetValue);
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    // The value's place between the minimum (0) and the maximum (1).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    friend struct SliderFields;
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    bool horizontal() const;
    bool reversed() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    static const bool fieldsDeclared_;
};

}  // namespace engine
