/*
 * Writes what the interface shows on the screen as JSON: the screen size and an entry for each
 * visible graphic or control. The layout is brought up to date first, then each root canvas
 * outside world space is walked from parent to child, carrying the clip rectangle and sorting
 * order down. Rectangles are computed from the bottom left and turned to a top-left origin only
 * when written.
 */
#include "engine/ui/LayoutReport.h"

#include <algorithm>
#include <optional>

#include "engine/app/ScreenHooks.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceModule.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The initializer runs at program start, which hooks the report in without a call from elsewhere.
const bool layoutReportAdded = [] {
    ScreenHooks::SetLayoutReport([] { return LayoutReport::Write().dump(1); });
    return true;
}();

// Screen rectangles here have their origin at the bottom left, as the interface measures them.
Rect Overlap(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a size of zero, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Json TopLeft(Rect r) {
    // The top edge becomes the distance from the top: on a screen 600 high, y 100 with height 50
    // is written as 450.
    return Json::array({r.x, static_cast<float>(Screen::height()) - r.yMax(), r.width, r.height});
}

template <class T>
T* EnabledOn(const GameObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// The lines as they are drawn: the laid-out block placed in the rectangle by the alignment.
Rect TextExtent(const Text& text, const Canvas& root) {
    const RectTransform* rt = text.rectTransform();
    TextBlock block = text.LayoutInRect();
    Rect r = rt->rect();
    Vector2 f = AnchorFraction(text.alignment);
    float left = r.x + (r.width - block.size.x) * f.x;
    float bottom = r.y + (r.height - block.size.y) * f.y;
    const Transform& t = text.transform();
    Vector2 a = root.WorldToScreen(t.TransformPoint({left, bottom, 0}));
    Vector2 b = root.WorldToScreen(t.TransformPoint({left + block.size.x, bottom + block.size.y, 0}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Walks one root canvas depth first. The clip is passed by value, so a mask narrows it for its own
// descendants and not for its siblings.
struct ReportWalk {
    Canvas& root;
    int order;
    Json& out;

    void Visit(GameObject& o, std::optional<Rect> clip, bool isRoot) {
        if (!o.activeInHierarchy()) return;
        int here = order;
        if (Canvas* nested = o.GetComponent<Canvas>(); nested && !isRoot) {
            // A disabled nested canvas hides everything below it. The root is exempt, as
            // RootCanvases lists only those that show.
            if (!nested->enabled()) return;
            if (nested->overrideSorting) here = nested->sortingOrder;
        }
        RectTransform* rt = RectTransform::Of(o);
        if (rt) Describe(o, *rt, clip, here);
        // Comes after Describe because a mask clips its descendants, not its own entry.
        if (rt && (EnabledOn<Mask>(o) || EnabledOn<RectMask2D>(o))) {
            Rect r = rt->ScreenRect();
            clip = clip ? Overlap(*clip, r) : r;
        }
        // The order is shared by the whole walk, so it is put back for the siblings that follow.
        const int saved = order;
        order = here;
        for (auto& child : o.childObjects()) Visit(*child, clip, false);
        order = saved;
    }

    void Describe(GameObject& o, RectTransform& rt, std::optional<Rect> clip, int here) {
        Graphic* graphic = EnabledOn<Graphic>(o);
        Selectable* control = EnabledOn<Selectable>(o);
        // An element with neither gets no entry, yet its children are still visited.
        if (!graphic && !control) return;
        Rect r = rt.ScreenRect();
        Json e = {{"path", o.Path()}, {"rect", TopLeft(r)}, {"order", here}};
        if (clip) e["clip"] = TopLeft(*clip);
        if (control) {
            e["control"] = control->type().name;
            e["interactable"] = control->IsInteractable();
            InterfaceModule* ui = InterfaceModule::Find();
            std::vector<GameObject*> hits = ui ? ui->RaycastAll(r.center()) : std::vector<GameObject*>{};
            // Names the topmost element that takes the pointer at the control's centre, or null
            // when none does; a path outside the control means something covers it.
            e["reached"] = hits.empty() ? Json() : Json(hits.front()->Path());
        }
        if (const Text* text = dynamic_cast<const Text*>(graphic); text && !text->text.empty()) {
            e["text"] = text->text;
            e["textRect"] = TopLeft(TextExtent(*text, root));
        }
        out.push_back(std::move(e));
    }
};

}  // namespace

Json LayoutReport::Write() {
    Json elements = Json::array();
    if (InterfaceModule* ui = InterfaceModule::Find()) {
        // Must precede the walk, which reads the placed rectangles.
        ui->UpdateLayout();
        for (Canvas* c : ui->RootCanvases()) {
            if (c->renderMode == CanvasRenderMode::WorldSpace) continue;
            ReportWalk walk{*c, c->sortingOrder, elements};
            walk.Visit(c->gameObject(), std::nullopt, true);
        }
    }
    return {{"screen", {Screen::width(), Screen::height()}}, {"elements", elements}};
}

}  // namespace engine
