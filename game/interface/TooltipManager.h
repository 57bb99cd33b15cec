#pragma once
// The scene's one tooltip panel, which follows the pointer and stays inside its canvas, and the
// fixed panel that touch devices show tooltips in instead.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fleet {

class TooltipManager : public engine::Component {
    ENGINE_COMPONENT(TooltipManager, engine::Component)
public:
    // The background's margin around the text.
    static constexpr engine::Vector2 kPadding{16.0f, 12.0f};

    static inline engine::Handle<TooltipManager> Instance;

    // The floating panel's text, its second child.
    ENGINE_FIELD(engine::Handle<engine::Text>, contentText);
    ENGINE_FIELD(engine::Handle<engine::Text>, contentTextTouch);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, infoPanelTouch);
    ENGINE_FIELD(engine::Handle<engine::RectTransform>, rectTransform);
    // The floating panel's background, its first child.
    ENGINE_FIELD(engine::Handle<engine::RectTransform>, backgroundRect);
    // Its parent canvas.
    ENGINE_FIELD(engine::Handle<engine::RectTransform>, canvasRect);
    // Where the panel stands on the canvas.
    ENGINE_FIELD(engine::Vector2, anchoredPosition);

    void Show(const std::string& text);
    void ShowTouch(const std::string& text);
    void Hide();
    // Bound to the touch panel, which a tap puts away.
    void HideTouch();
    ENGINE_METHOD(HideTouch);

    void Awake() override;
    void Update() override;

private:
    void FollowPointer();
};

}  // namespace fleet
