/*
 * Shows an arrow while its target exists but is not being drawn, and keeps it inside the screen's
 * edge. Start gathers the arrow, its image, the main camera and the target's renderer once; Update
 * then switches the arrow and has CheckOnScreen place and turn it. A target without a renderer
 * counts as off screen.
 */
#include "game/sector/WaypointIndicator.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace fleet {

void WaypointIndicator::Start() {
    if (transform().childCount() == 0) {
        engine::Log::Error("WaypointIndicator: no arrow under " + gameObject().name());
        return;
    }
    arrow = &transform().GetChild(0)->gameObject();
    cam = engine::Camera::main();
    arrowImage = arrow->GetComponent<engine::Image>();
    if (target) {
        targetObj = target;
        targetRend = target->GetComponent<engine::Renderer>();
    }
}

// On screen while any camera draws it.
bool WaypointIndicator::TargetOnScreen() const { return targetRend && targetRend->isVisible(); }

void WaypointIndicator::Update() {
    if (!arrow) return;
    if (target && !TargetOnScreen()) {
        if (!arrow->activeSelf()) arrow->SetActive(true);
        CheckOnScreen();
    } else if (arrow->activeSelf()) {
        arrow->SetActive(false);
    }
}

void WaypointIndicator::CheckOnScreen() {
    if (!target || !arrow || !cam) return;
    const engine::Canvas* canvas = arrowImage ? arrowImage->canvas() : nullptr;
    // The arrow's own rectangle in pixels, not the box around it turned.
    if (auto* rect = arrow->GetComponent<engine::RectTransform>()) {
        // Half the arrow's size is the margin that keeps it whole on screen. At 64 units wide and
        // scale 1.5 it covers 96 pixels, so minX is 48 and, on a screen 1920 wide, maxX is 1872.
        const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
        minX = rect->rect().width * pixelsPerUnit / 2.0f;
        minY = rect->rect().height * pixelsPerUnit / 2.0f;
    }
    maxX = static_cast<float>(engine::Screen::width()) - minX;
    maxY = static_cast<float>(engine::Screen::height()) - minY;
    const engine::Vector3 screen = cam->WorldToScreenPoint(target->transform().position());
    // A target at x 2500 would then stand at 1872. The inner max keeps the bounds in the order
    // std::clamp requires when the arrow is larger than the screen.
    pos = {std::clamp(screen.x, minX, std::max(minX, maxX)), std::clamp(screen.y, minY, std::max(minY, maxY))};
    // The layer draws screen pixels through its canvas; without one they are world units.
    engine::Vector3 placed = canvas ? canvas->ScreenToWorld(pos) : engine::Vector3{pos.x, pos.y, 0.0f};
    placed.z = 0.0f;
    engine::Transform& arrowTransform = arrow->transform();
    arrowTransform.SetPosition(placed);
    // The direction runs from the arrow to this object, so it must be taken after the arrow has
    // moved.
    arrowTransform.SetRight(transform().position() - arrowTransform.position());
}

}  // namespace fleet
