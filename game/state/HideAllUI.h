#pragma once
// Hides and shows the whole interface at once: Left Control + H, and the story's cinematic around
// its scenes. It also hides the ships' stat canvases while the galaxy map is open.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace fleet {

class PageManager;

class HideAllUI : public engine::Component {
    ENGINE_COMPONENT(HideAllUI, engine::Component)
public:
    using Canvases = std::vector<engine::Handle<engine::Canvas>>;
    using SpriteRenderers = std::vector<engine::Handle<engine::SpriteRenderer>>;
    using Objects = std::vector<engine::Handle<engine::GameObject>>;

    ENGINE_FIELD(bool, isAllCanvasDisabled, false);
    ENGINE_FIELD(engine::Handle<PageManager>, pageManager);
    // The scene's own canvases; every non-fighter ship adds its stat canvas.
    ENGINE_FIELD(Canvases, allCanvas);
    ENGINE_FIELD(SpriteRenderers, allSpriteRenderer);
    // Canvases of allCanvas that stay shown while the galaxy map is open.
    ENGINE_FIELD(Canvases, dontHideInMapPage);
    // The waypoint line of every player carrier, added by the carrier.
    Objects shipLines;

    // Toggles the whole interface.
    void HideShow();
    ENGINE_METHOD(HideShow);
    void HideIndicatorsInMap();
    ENGINE_METHOD(HideIndicatorsInMap);
    void ShowIndicatorsWhenExiMap();
    ENGINE_METHOD(ShowIndicatorsWhenExiMap);

    void Start() override;
    void Update() override;

private:
    bool IsMapOpen() const;
    // Shows (true) or hides everything the toggle covers, in the same order both ways.
    void SetInterfaceShown(bool shown);
    void SetMapHiddenCanvasesEnabled(bool enabled);
};

}  // namespace fleet
