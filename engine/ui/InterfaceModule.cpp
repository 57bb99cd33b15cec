/*
 * Holds the canvases, selectables and event systems that join and leave, and runs the interface's
 * frame from them: layout and pointer events first, then layout again before drawing.
 * CollectElements walks the root canvases into one list from back to front. Draw goes through it
 * forwards and RaycastAll backwards, so what is drawn on top is hit first. Alpha, clips, holes and
 * pointer blocking are worked out during the walk and stored with each element.
 */
#include "engine/ui/InterfaceModule.h"

#include <algorithm>

#include "engine/app/ScreenHooks.h"
#include "engine/core/GameObject.h"
#include "engine/render/DragCamera2D.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

ModuleRegistrar interfaceModuleRegistrar([] { return std::make_unique<InterfaceModule>(); });

// The driver clicks an interface element at the middle of its rectangle.
const bool locatorAdded = [] {
    ScreenHooks::AddLocator([](const GameObject& o) -> std::optional<Vector2> {
        RectTransform* rt = RectTransform::Of(o);
        if (!rt || !rt->canvas()) return std::nullopt;
        return rt->ScreenRect().center();
    });
    return true;
}();

// The camera does not pan or zoom under the pointer while it is on the interface.
const bool cameraTestSet = [] {
    DragCamera2D::SetPointerOverInterface([] {
        InterfaceModule* m = InterfaceModule::Find();
        // Passes false so that a mere question from the camera does not create an event system.
        EventSystem* es = m ? m->CurrentEventSystem(false) : nullptr;
        return es && es->IsPointerOverGameObject();
    });
    return true;
}();

constexpr int kOverlayOrder = 0;

template <class T>
T* Enabled(const GameObject& o) {
    // A class with no component in any scene is not looked for on every object of a walk.
    if (NoneInScenes<T>()) return nullptr;
    T* c = o.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// Adding an item twice keeps one entry. Emptied handles are dropped on the way, so the list does
// not grow with dead ones.
template <class T>
void Add(std::vector<Handle<T>>& list, T& item) {
    RemoveEmpty(list);
    if (std::find(list.begin(), list.end(), Handle<T>(&item)) == list.end()) list.emplace_back(&item);
}

template <class T>
void Remove(std::vector<Handle<T>>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), Handle<T>(&item)), list.end());
}

// Where an object stands in the hierarchy: kept objects after the scene's, then sibling order.
std::vector<int> HierarchyKey(const GameObject& object) {
    // Sibling indices from the root down, led by 0 for the scene or 1 for kept objects: the third
    // child of a scene's sixth root gives 0, 5, 2. Vectors compare element by element, so a
    // parent, whose key is a prefix, sorts before its children.
    std::vector<int> key;
    for (const GameObject* o = &object; o; o = o->parentObject()) key.insert(key.begin(), o->transform().GetSiblingIndex());
    key.insert(key.begin(), object.scene() == &World::Get().persistentScene() ? 1 : 0);
    return key;
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a size of zero, never a negative one; callers test for
    // that.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The parts of a rectangle outside a hole: up to four bands.
std::vector<Rect> Subtract(Rect a, Rect hole) {
    Rect i = Intersect(a, hole);
    if (i.width <= 0.0f || i.height <= 0.0f) return {a};
    std::vector<Rect> out;
    // The lower and upper bands take the full width, the side bands only the height of the hole,
    // so none overlap and a translucent graphic is not blended twice. A 10 by 10 square with a 2
    // by 2 hole at (4, 4) gives two bands of 10 by 4 and two of 4 by 2: 96 of the 100 units.
    for (Rect band : {Rect{a.x, a.y, a.width, i.y - a.y}, Rect{a.x, i.yMax(), a.width, a.yMax() - i.yMax()},
                      Rect{a.x, i.y, i.x - a.x, i.height}, Rect{i.xMax(), i.y, a.xMax() - i.xMax(), i.height}})
        if (band.width > 0.0f && band.height > 0.0f) out.push_back(band);
    return out;
}

// Elements that are sorted together: one bucket for each root canvas and for each nested canvas
// that overrides sorting.
struct Bucket {
    int order;
    std::vector<InterfaceModule::Element> elements;
};

// What an object inherits from those above it. Walk takes it by value, so a change reaches the
// object's descendants but not its siblings.
struct WalkState {
    Canvas* root = nullptr;
    float alpha = 1.0f;
    bool blocks = true;
    bool raycaster = false;
    bool clipped = false;
    Rect clip;
    std::vector<Rect> holes;
    std::size_t bucket = 0;
};

// Adds an object's graphic before those of its children, so children are drawn over their parent
// and later siblings over earlier ones.
void Walk(GameObject& o, WalkState s, std::vector<Bucket>& buckets, bool isRoot) {
    if (!o.activeInHierarchy()) return;
    if (Canvas* nested = o.GetComponent<Canvas>(); nested && !isRoot) {
        // A disabled nested canvas hides everything below it, not just itself.
        if (!nested->enabled()) return;
        if (nested->overrideSorting) {
            buckets.push_back({nested->sortingOrder, {}});
            // Kept as an index because a later push_back may move the buckets in memory.
            s.bucket = buckets.size() - 1;
        }
    }
    // The nearest raycaster decides: one on a nested object replaces the inherited state, and with
    // none above, nothing in the branch takes the pointer.
    if (GraphicRaycaster* gr = o.GetComponent<GraphicRaycaster>()) s.raycaster = gr->enabled();
    for (CanvasGroup* g : NoneInScenes<CanvasGroup>() ? std::vector<CanvasGroup*>{} : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Starts afresh from this group: alpha 0.5 under a parent of 0.5 gives 0.25, but 0.5 when
        // the parents are ignored.
        if (g->ignoreParentGroups) {
            s.alpha = 1.0f;
            s.blocks = true;
        }
        s.alpha *= Mathf::Clamp01(g->alpha);
        s.blocks = s.blocks && g->blocksRaycasts;
    }
    RectTransform* rt = RectTransform::Of(o);
    Mask* mask = Enabled<Mask>(o);
    InvertedMask* inverted = Enabled<InvertedMask>(o);
    if (rt)
        for (Graphic* g : o.GetComponents<Graphic>())
            if (g->enabled()) {
                // A graphic hidden by its own mask still goes into the list, because it can still
                // catch the pointer.
                bool drawn = !inverted && !(mask && !mask->showMaskGraphic);
                InterfaceModule::Element e{g, s.root, s.alpha, drawn, s.raycaster && s.blocks, s.clipped, s.clip, s.holes};
                // Turns the masks' visible area into a hole, so the graphic shows everywhere
                // except there.
                if (g->drawnOutsideMasks() && e.clipped) {
                    e.holes.push_back(e.clip);
                    e.clipped = false;
                }
                buckets[s.bucket].elements.push_back(std::move(e));
                // Only the first enabled graphic of an object takes part.
                break;
            }
    // Set after the object's own element was stored, so a mask limits its descendants and not its
    // own graphic.
    if (rt && (mask || Enabled<RectMask2D>(o))) {
        Rect r = rt->ScreenRect();
        // Nested masks narrow each other: a descendant shows only where all of them overlap.
        s.clip = s.clipped ? Intersect(s.clip, r) : r;
        s.clipped = true;
    }
    if (rt && inverted) s.holes.push_back(rt->ScreenRect());
    for (auto& child : o.childObjects()) Walk(*child, s, buckets, false);
}

void FitSizes(GameObject& o) {
    if (!o.activeInHierarchy() || NoneInScenes<ContentSizeFitter>()) return;
    // Children come first, so a parent is fitted after the sizes inside it are settled.
    for (auto& child : o.childObjects()) FitSizes(*child);
    if (ContentSizeFitter* f = Enabled<ContentSizeFitter>(o)) f->Fit();
}

void Arrange(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    // Parents come first here: an object's own rectangle is brought up to date before its group
    // places the children, and the children follow after that.
    if (RectTransform* rt = RectTransform::Of(o)) rt->Sync();
    if (LayoutGroup* g = Enabled<LayoutGroup>(o)) g->Arrange();
    for (auto& child : o.childObjects()) Arrange(*child);
}

}  // namespace

InterfaceModule* InterfaceModule::Find() { return World::Get().module<InterfaceModule>(); }

void InterfaceModule::AddCanvas(Canvas& c) { Add(canvases_, c); }
void InterfaceModule::RemoveCanvas(Canvas& c) { Remove(canvases_, c); }
void InterfaceModule::AddSelectable(Selectable& s) { Add(selectables_, s); }
void InterfaceModule::RemoveSelectable(Selectable& s) { Remove(selectables_, s); }
void InterfaceModule::AddEventSystem(EventSystem& e) { Add(eventSystems_, e); }
void InterfaceModule::RemoveEventSystem(EventSystem& e) { Remove(eventSystems_, e); }

// Returns the first active event system. With create set it makes one when none is active;
// otherwise the caller must accept null.
EventSystem* InterfaceModule::CurrentEventSystem(bool create) {
    RemoveEmpty(eventSystems_);
    for (auto& e : eventSystems_)
        if (e->isActiveAndEnabled()) return e.get();
    if (!create) return nullptr;
    return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

std::vector<Canvas*> InterfaceModule::RootCanvases() {
    RemoveEmpty(canvases_);
    std::vector<std::pair<std::pair<int, std::vector<int>>, Canvas*>> keyed;
    for (auto& h : canvases_) {
        Canvas* c = h.get();
        if (c->isActiveAndEnabled() && c->isRootCanvas()) keyed.push_back({{c->sortingOrder, HierarchyKey(c->gameObject())}, c});
    }
    // Compares only the keys: sorting order first, then place in the hierarchy, so canvases of
    // equal order have a fixed sequence.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}

bool InterfaceModule::AnyRootCanvasShows() {
    RemoveEmpty(canvases_);
    return std::any_of(canvases_.begin(), canvases_.end(),
                       [](const Handle<Canvas>& c) { return c->isActiveAndEnabled() && c->isRootCanvas(); });
}

void InterfaceModule::UpdateLayout() {
    RectTransform::SteadySizes steady;
    for (Canvas* c : RootCanvases()) {
        // The root must have its place before anything below is fitted or arranged against it.
        c->PlaceRoot();
        FitSizes(c->gameObject());
        Arrange(c->gameObject());
    }
    RemoveEmpty(selectables_);
    // Goes over a copy and checks each handle, so the list may change while tints are refreshed.
    for (auto& s : std::vector<Handle<Selectable>>(selectables_))
        if (s) s->RefreshTint();
}

std::vector<InterfaceModule::Element> InterfaceModule::CollectElements() {
    std::vector<Bucket> buckets;
    for (Canvas* c : RootCanvases()) {
        buckets.push_back({c->sortingOrder, {}});
        WalkState s;
        s.root = c;
        s.bucket = buckets.size() - 1;
        Walk(c->gameObject(), s, buckets, true);
    }
    // Must be stable: buckets of equal order keep the order of the walk. A root at 0 with a nested
    // canvas at 5, followed by a root at 3, ends as 0, 3, 5, so the nested canvas covers the
    // second root.
    std::stable_sort(buckets.begin(), buckets.end(), [](const Bucket& a, const Bucket& b) { return a.order < b.order; });
    std::vector<Element> out;
    for (Bucket& b : buckets)
        for (Element& e : b.elements) out.push_back(std::move(e));
    return out;
}

std::vector<GameObject*> InterfaceModule::RaycastAll(Vector2 screen) {
    RectTransform::SteadySizes steady;
    std::vector<GameObject*> out;
    auto elements = CollectElements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const Element& e = *it;
        if (!e.raycastable || !e.graphic->raycastTarget) continue;
        if (e.clipped && !e.clip.Contains(screen)) continue;
        // A point inside a hole passes through to whatever lies behind.
        if (std::any_of(e.holes.begin(), e.holes.end(), [&](const Rect& h) { return h.Contains(screen); })) continue;
        if (!e.graphic->rectTransform()->ContainsScreenPoint(screen)) continue;
        out.push_back(&e.graphic->gameObject());
    }
    return out;
}

void InterfaceModule::Draw(DrawTarget& target) {
    Rect screen{0, 0, static_cast<float>(target.width()), static_cast<float>(target.height())};
    for (const Element& e : CollectElements()) {
        if (!e.drawn) continue;
        UIDrawContext ctx{target, *e.root, e.alpha};
        auto draw = [&] { World::Get().Guard(*e.graphic, "Draw", [&] { e.graphic->Draw(ctx); }); };
        if (!e.clipped && e.holes.empty()) {
            draw();
            continue;
        }
        // Starts from the clip, or the whole screen if there is none, and cuts each hole out of
        // the regions left by the one before. The graphic is then drawn once for each remaining
        // region, with that region as the clip.
        std::vector<Rect> regions{e.clipped ? e.clip : screen};
        for (const Rect& hole : e.holes) {
            std::vector<Rect> next;
            for (const Rect& r : regions)
                for (const Rect& part : Subtract(r, hole)) next.push_back(part);
            regions = std::move(next);
        }
        for (const Rect& r : regions) {
            // Masks that do not overlap leave an empty clip, so nothing is drawn.
            if (r.width <= 0.0f || r.height <= 0.0f) continue;
            target.PushClip(r);
            draw();
            target.PopClip();
        }
    }
}

void InterfaceModule::OnPointerPhase() {
    // Layout comes first so that hits are tested against the rectangles of this frame.
    UpdateLayout();
    // An event system is made on demand only while a root canvas shows; an existing one is used
    // either way.
    if (EventSystem* es = CurrentEventSystem(AnyRootCanvasShows())) es->Process();
}

void InterfaceModule::OnLateFrame() {
    // Takes in changes made since the pointer phase, including those by its handlers, before the
    // frame is drawn.
    UpdateLayout();
    // The drawing service may come after this one in the world: join it on the first frame.
    if (!overlay_)
        overlay_ = RenderModule::AddOverlay(kOverlayOrder, [](DrawTarget& target) {
            // Looks the module up at each draw instead of keeping a pointer to it, and draws
            // nothing if there is none.
            if (InterfaceModule* m = Find()) m->Draw(target);
        });
}

void InterfaceModule::OnReset() {
    // An empty overlay_ also makes the next OnLateFrame register the drawing again.
    overlay_ = {};
    canvases_.clear();
    selectables_.clear();
    eventSystems_.clear();
}

}  // namespace engine
