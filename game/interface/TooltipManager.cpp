/*
 * Runs the hover panel and the touch panel, reached through the static Instance. Awake publishes
 * the instance, looks up the canvas above, the background as first child and the text as second,
 * then hides the hover panel. Show activates it, fills and sizes it and places it, and Update
 * keeps it at the pointer until Hide or Escape. The touch panel is separate, with its own show and
 * hide calls.
 */
#include "game/interface/TooltipManager.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/state/Saves.h"

namespace fleet {

static engine::ResetHook resetTooltipManagerStatics([] { TooltipManager::Instance = {}; });

void TooltipManager::Awake() {
    engine::Transform* parent = transform().parent();
    // Only the parent is switched off here; the rest of Awake still runs, so Instance is set for
    // ShowTouch.
    if (Saves::isTouchDevice && parent) parent->gameObject().SetActive(false);
    Instance = this;
    rectTransform = engine::RectTransform::Of(gameObject());
    canvasRect = parent ? engine::RectTransform::Of(parent->gameObject()) : nullptr;
    engine::Transform* background = transform().GetChild(0);
    engine::Transform* text = transform().GetChild(1);
    backgroundRect = background ? engine::RectTransform::Of(background->gameObject()) : nullptr;
    contentText = text ? text->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!rectTransform || !canvasRect || !backgroundRect || !contentText)
        engine::Log::Error("TooltipManager: " + gameObject().name() +
                           " needs a canvas above it, a background first and a text second");
    gameObject().SetActive(false);
}

void TooltipManager::Show(const std::string& text) {
    if (!contentText || !backgroundRect) return;
    gameObject().SetActive(true);
    contentText->text = text;
    // The preferred sizes read next must belong to the new text, so the layout is refreshed after
    // the text is set and before it is measured.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vector2 size{contentText->preferredWidth(), contentText->preferredHeight()};
    backgroundRect->SetSizeDelta(size + kPadding);
    // Placed after resizing, because the clamping uses the background's size, and at once, so the
    // panel does not wait for the next Update at its old position.
    FollowPointer();
}

void TooltipManager::ShowTouch(const std::string& text) {
    if (!infoPanelTouch || !contentTextTouch) {
        engine::Log::Error("TooltipManager: the touch panel is missing");
        return;
    }
    infoPanelTouch->SetActive(true);
    contentTextTouch->text = text;
}

void TooltipManager::Hide() { gameObject().SetActive(false); }

void TooltipManager::HideTouch() {
    if (infoPanelTouch) infoPanelTouch->SetActive(false);
}

void TooltipManager::Update() {
    FollowPointer();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Hide();
}

// Clamped at the right and the top, where a panel that grows from its corner would run off.
void TooltipManager::FollowPointer() {
    if (!rectTransform || !canvasRect || !backgroundRect) return;
    const engine::Canvas* canvas = canvasRect->gameObject().GetComponent<engine::Canvas>();
    // Mouse pixels are divided by this to get canvas units: at scale 2, pixel 1000 becomes 500. A
    // missing canvas or a zero scale falls back to 1, which avoids dividing by zero.
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    anchoredPosition = engine::Input::mousePosition() / scale;
    const engine::Vector2 canvasSize = canvasRect->size();
    const engine::Vector2 background = backgroundRect->size();
    // On a canvas 960 wide with a background 200 wide, a pointer at 900 would reach 1100, so the
    // panel is held at 760.
    if (anchoredPosition.x + background.x > canvasSize.x) anchoredPosition.x = canvasSize.x - background.x;
    if (anchoredPosition.y + background.y > canvasSize.y) anchoredPosition.y = canvasSize.y - background.y;
    rectTransform->SetAnchoredPosition(anchoredPosition);
}

}  // namespace fleet
