#pragma once
// The interface in the frame loop: before Update it lays the canvases out and runs the pointer
// events, after LateUpdate it lays them out again for drawing; it draws every canvas, lowest
// sorting order first, and answers which element lies under a screen point.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Draw.h"
#include "engine/render/RenderModule.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class Selectable;

class InterfaceModule : public EngineModule {
public:
    static InterfaceModule* Find();

    const char* Name() const override { return "Interface"; }
    // Early in each phase, so that world input after it knows whether the pointer is on the
    // interface.
    int Priority() const override { return -100; }
    void OnPointerPhase() override;
    void OnLateFrame() override;
    void OnReset() override;

    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void AddSelectable(Selectable& s);
    void RemoveSelectable(Selectable& s);
    void AddEventSystem(EventSystem& e);
    void RemoveEventSystem(EventSystem& e);
    // The enabled event system; made when there is none and create is set.
    EventSystem* CurrentEventSystem(bool create);

    // Root canvases that show: enabled, active, by sorting order, then in hierarchy order.
    std::vector<Canvas*> RootCanvases();
    bool AnyRootCanvasShows();
    // Fits sizes, arranges layout groups, places every rectangle and tints the controls.
    void UpdateLayout();
    // The elements that take the pointer at a screen point, topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screen);
    void Draw(DrawTarget& target);

    // One graphic in drawing order, with what the elements above it do to it.
    struct Element {
        Graphic* graphic;
        Canvas* root;
        float alpha;
        bool drawn;        // an inverted mask's own graphic, or a hidden mask graphic, is not
        bool raycastable;  // its canvas takes the pointer and no group above lets it through
        bool clipped;
        Rect clip;                // screen rectangle of the masks above
        std::vector<Rect> holes;  // screen rectangles of the inverted masks above
    };
    // Every graphic of the showing canvases, in drawing order (last on top).
    std::vector<Element> CollectElements();

private:
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<Selectable>> selectables_;
    std::vector<Handle<EventSystem>> eventSystems_;
    RenderModule::OverlayId overlay_;
};

}  // namespace engine
