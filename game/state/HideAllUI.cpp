/*
 * Switches the interface's canvases, sprites, ship lines and first child on or off together, and
 * separately hides part of the canvases for the galaxy map. The key toggle flips
 * isAllCanvasDisabled through SetInterfaceShown; the map path leaves that flag untouched.
 */
#include "game/state/HideAllUI.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/state/PageManager.h"

namespace fleet {

void HideAllUI::Start() {
    if (!pageManager) engine::Log::Error("HideAllUI: pageManager is null");
}

void HideAllUI::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::H) || !engine::Input::GetKey(engine::KeyCode::LeftControl)) return;
    // IsMapOpen dereferences pageManager, so the null test has to come first.
    if (!pageManager || pageManager->isPaused || IsMapOpen()) return;
    HideShow();
}

bool HideAllUI::IsMapOpen() const {
    return pageManager->mapNodesParent && pageManager->mapNodesParent->activeInHierarchy();
}

// The flag doubles as the state wanted next: while the interface is hidden it is true, so shown
// becomes true.
void HideAllUI::HideShow() { SetInterfaceShown(isAllCanvasDisabled); }

void HideAllUI::SetInterfaceShown(bool shown) {
    for (auto& canvas : allCanvas)
        if (canvas) canvas->SetEnabled(shown);
    for (auto& sprite : allSpriteRenderer)
        if (sprite) sprite->gameObject().SetActive(shown);
    for (auto& line : shipLines)
        if (line) line->SetActive(shown);
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(shown);
    isAllCanvasDisabled = !shown;
}

void HideAllUI::SetMapHiddenCanvasesEnabled(bool enabled) {
    for (auto& canvas : allCanvas) {
        if (!canvas) continue;
        // Only canvases of allCanvas are visited, so one listed solely in dontHideInMapPage is not
        // touched here.
        bool staysShown = std::find(dontHideInMapPage.begin(), dontHideInMapPage.end(), canvas) != dontHideInMapPage.end();
        if (!staysShown) canvas->SetEnabled(enabled);
    }
}

void HideAllUI::HideIndicatorsInMap() { SetMapHiddenCanvasesEnabled(false); }

void HideAllUI::ShowIndicatorsWhenExiMap() { SetMapHiddenCanvasesEnabled(true); }

}  // namespace fleet
