/*
 * Holds a value within a range and shows it by moving the anchors of a fill and a handle. Changes
 * of value go through Set(), which clamps, redraws and then notifies; pointer input reaches it as
 * a normalized place along the slider.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Declared by hand: range and value change only through the slider, which keeps them consistent.
struct SliderFields {
    static bool Declare() {
        FieldRegistrar<Slider, float>("minValue", &Slider::minValue_);
        FieldRegistrar<Slider, float>("maxValue", &Slider::maxValue_);
        FieldRegistrar<Slider, bool>("wholeNumbers", &Slider::wholeNumbers_);
        FieldRegistrar<Slider, float>("value", &Slider::value_);
        return true;
    }
};
const bool Slider::fieldsDeclared_ = SliderFields::Declare();

float Slider::ClampValue(float v) const {
    // The limits may be given in either order: a minimum of 10 and a maximum of 0 still clamp to 0
    // through 10.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float clamped = ClampValue(v);
    // The clamped value is compared, so pushing past an end the slider already rests at runs no
    // handlers.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    if (v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Needed even when Set() returns early: with value 5 in 0 to 10, a new minimum of 4 keeps the
    // value but moves its place from 0.5 to about 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue_, maxValue_, t)); }

void Slider::Awake() {
    Selectable::Awake();
    // Loading writes the fields directly, past Set(), so the value is brought into range here,
    // without running the handlers.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

bool Slider::horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    auto along = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    // At t = 0.3 the fill's anchors span 0 to 0.3, or 0.7 to 1 when reversed. A Filled image keeps
    // the whole area and gets t as its fill amount instead.
    if (RectTransform* fill = fillRect.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        Image* image = fill->GetComponent<Image>();
        if (image && image->imageType == ImageType::Filled) {
            image->fillAmount = t;
        } else if (reversed()) {
            along(amin, 1.0f - t);
        } else {
            along(amax, t);
        }
        fill->SetAnchorMin(amin);
        fill->SetAnchorMax(amax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float at = reversed() ? 1.0f - t : t;
        // Both anchors meet at the value along the slider, while across it they stay at 0 and 1.
        along(amin, at);
        along(amax, at);
        handle->SetAnchorMin(amin);
        handle->SetAnchorMax(amax);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The area the handle slides in, else the area the fill grows in, else the slider itself.
    RectTransform* area = nullptr;
    // The parent's rectangle is used because the parts themselves move with the value.
    for (RectTransform* part : {handleRect.get(), fillRect.get()})
        if (!area && part) area = part->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    Canvas* canvas = area ? area->canvas() : nullptr;
    if (!area || !canvas) return;
    Vector3 local = area->transform().InverseTransformPoint(canvas->rootCanvas()->ScreenToWorld(screen));
    Rect r = area->rect();
    // r.x is the left edge relative to the pivot. With width 200, pivot 0.5 and local x 50, t is
    // (50 + 100) / 200 = 0.75, or 0.25 once reversed. An area without extent gives 0 instead of a
    // division by zero.
    float t = horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0.0f)
                           : (r.height > 0 ? (local.y - r.y) / r.height : 0.0f);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base runs first, so the control is already selected and pressed when the change handlers
    // run.
    Selectable::OnPointerDown(e);
    if (TakesPress(e)) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    // Asked again on every drag, so a slider disabled while held stops following the pointer.
    if (TakesPress(e)) SetFromPointer(e.position);
}

}  // namespace engine
