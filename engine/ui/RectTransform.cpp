/*
 * Works out an element's rectangle from its anchors, pivot and size, and keeps it and the
 * Transform in step in both directions. Sizes are resolved upward through parentRect(), and the
 * Transform's local x and y are the anchor reference plus anchoredPosition_. Sync() compares the
 * Transform and the reference with what was last written to tell which side moved. The anchor,
 * pivot and size setters take over a pending Transform move first, then change their field, drop
 * the kept sizes and sync the elements below.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vector2 XY(Vector3 v) { return {v.x, v.y}; }
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

// The offset is declared by hand: reading it from content, or copying it, also carries what the
// Transform held then, so a copy placed at a world point keeps that point.
struct RectTransformPlacement {
    static bool Declare() {
        FieldList& fields = FieldsOf<RectTransform>();
        FieldRegistrar<RectTransform, Vector2>("anchorMin", &RectTransform::anchorMin_);
        FieldRegistrar<RectTransform, Vector2>("anchorMax", &RectTransform::anchorMax_);
        FieldRegistrar<RectTransform, Vector2>("pivot", &RectTransform::pivot_);
        FieldRegistrar<RectTransform, Vector2>("sizeDelta", &RectTransform::sizeDelta_);
        FieldInfo offset;
        offset.name = "anchoredPosition";
        offset.load = [](void* owner, const Json& value, LoadContext& ctx) {
            auto* rt = static_cast<RectTransform*>(owner);
            FieldTraits<Vector2>::Load(value, rt->anchoredPosition_, ctx);
            // Marking the loaded offset as placed with the reference unknown leaves the choice to
            // the next Sync(): a Transform still at this point is written from the offset, one
            // moved since then wins over it.
            rt->placed_ = true;
            rt->writtenLocal_ = XY(rt->transform().localPosition());
            rt->referenceKnown_ = false;
        };
        offset.dump = [](const void* owner, const DumpContext& ctx) {
            return FieldTraits<Vector2>::Dump(static_cast<const RectTransform*>(owner)->anchoredPosition_, ctx);
        };
        offset.copy = [](const void* source, void* target, const CopyContext&) {
            auto* s = static_cast<const RectTransform*>(source);
            auto* d = static_cast<RectTransform*>(target);
            d->anchoredPosition_ = s->anchoredPosition_;
            d->placed_ = s->placed_;
            d->writtenLocal_ = s->writtenLocal_;
            d->writtenReference_ = s->writtenReference_;
            d->referenceKnown_ = s->referenceKnown_;
        };
        fields.push_back(std::move(offset));
        return true;
    }
};

const bool RectTransform::fieldsDeclared_ = RectTransformPlacement::Declare();

void RectTransform::OnEnable() {
    // Sync() does nothing for a root canvas outside world space, so its placement has to come from
    // the canvas itself.
    if (DrivenByCanvas()) GetComponent<Canvas>()->PlaceRoot();
    else Sync();
}

bool RectTransform::DrivenByCanvas() const {
    Canvas* own = GetComponent<Canvas>();
    return own && own->isRootCanvas() && own->renderMode != CanvasRenderMode::WorldSpace;
}

RectTransform* RectTransform::parentRect() const {
    // A root canvas ends the chain even when its object has a parent. Otherwise only the direct
    // parent counts: one without a RectTransform gives nullptr.
    if (Canvas* own = GetComponent<Canvas>(); own && own->isRootCanvas()) return nullptr;
    GameObject* parent = gameObject().parentObject();
    return parent ? Of(*parent) : nullptr;
}

Canvas* RectTransform::canvas() const {
    for (GameObject* o = &gameObject(); o; o = o->parentObject())
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

RectTransform::SteadySizes::SteadySizes() {
    // What changed since the last pass (parents, canvases, loaded fields) is not known: start afresh.
    if (steadyPasses_++ == 0) RectanglesChanged();
}

RectTransform::SteadySizes::~SteadySizes() { --steadyPasses_; }

Vector2 RectTransform::size() const {
    // A kept size counts only during a pass and in the epoch it was stored in. Epochs start at 1
    // and keptSizeEpoch_ at 0, so a new element never matches by accident.
    if (steadyPasses_ > 0 && keptSizeEpoch_ == sizeEpoch_) return keptSize_;
    RectTransform* p = parentRect();
    Vector2 s = sizeDelta_;
    if (p) {
        Vector2 ps = p->size();
        // With anchors at 0 and 1, a parent 800 wide and a sizeDelta of -20, the width is 780.
        // When the anchors meet, the stretch is 0 and sizeDelta alone remains.
        s = {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
    }
    if (steadyPasses_ > 0) {
        keptSize_ = s;
        keptSizeEpoch_ = sizeEpoch_;
    }
    return s;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    // The pivot picks the point between the anchors. With anchors 0 and 1, pivot 0.25 and a parent
    // running from -100 to 100, the reference is -100 + 200 * 0.25 = -50, in the parent's own
    // space.
    Vector2 a = Lerp2(anchorMin_, anchorMax_, pivot_);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::WriteLocal(Vector2 local) {
    Vector3 current = transform().localPosition();
    transform().SetLocalPosition({local.x, local.y, current.z});
    writtenLocal_ = local;
    placed_ = true;
}

// With reference 10 and offset 5 the written local x is 15. If the Transform is then found at 25,
// the offset becomes 15; if instead the reference has gone to 20, the Transform is moved to 25.
// When both changed, the Transform wins and its offset is measured from the new reference.
void RectTransform::Sync() {
    if (DrivenByCanvas()) return;
    Vector2 reference = AnchorReference();
    Vector2 local = XY(transform().localPosition());
    if (!placed_) {
        WriteLocal(reference + anchoredPosition_);
    } else if (local != writtenLocal_) {
        anchoredPosition_ = local - reference;
        writtenLocal_ = local;
    } else if (!referenceKnown_ || reference != writtenReference_) {
        WriteLocal(reference + anchoredPosition_);
    }
    writtenReference_ = reference;
    referenceKnown_ = true;
}

// The descent stops at a child without a RectTransform; elements below such a child have no parent
// rectangle, so a resize here does not shift their reference.
void RectTransform::SyncTree() {
    Sync();
    for (auto& child : gameObject().childObjects())
        if (RectTransform* rt = Of(*child)) rt->SyncTree();
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    return anchoredPosition_;
}

// There is no Sync() first: the new offset replaces any x and y move of the Transform not yet
// taken over.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    if (DrivenByCanvas()) return;
    Vector2 reference = AnchorReference();
    WriteLocal(reference + v);
    writtenReference_ = reference;
    referenceKnown_ = true;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (anchorMin_ == v) return;
    // Must come before the anchor changes: a pending move of the Transform is then measured from
    // the old reference. Afterwards the offset stays as it is and the element moves with its new
    // reference.
    Sync();
    anchorMin_ = v;
    RectanglesChanged();
    SyncTree();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax_ == v) return;
    Sync();
    anchorMax_ = v;
    RectanglesChanged();
    SyncTree();
}

void RectTransform::SetPivot(Vector2 v) {
    if (pivot_ == v) return;
    // The pivot is the origin of the element's own space, so a change also shifts the references
    // of its children, which SyncTree() then rewrites.
    Sync();
    pivot_ = v;
    RectanglesChanged();
    SyncTree();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    Sync();
    sizeDelta_ = v;
    RectanglesChanged();
    SyncTree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    RectTransform* p = parentRect();
    Vector2 ps = p ? p->size() : Vector2{};
    Vector2 d = sizeDelta_;
    // The reverse of size(): with a parent 400 wide and anchors 0.25 and 0.75 the stretch is 200,
    // so a width of 300 needs a sizeDelta of 100.
    if (axis == Axis::Horizontal) d.x = newSize - (anchorMax_.x - anchorMin_.x) * ps.x;
    else d.y = newSize - (anchorMax_.y - anchorMin_.y) * ps.y;
    SetSizeDelta(d);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::ScreenRect() const {
    Canvas* c = canvas();
    Canvas* root = c ? c->rootCanvas() : nullptr;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const Vector3& w : GetWorldCorners()) {
        // Without a canvas, world x and y are taken as screen pixels.
        Vector2 s = root ? root->WorldToScreen(w) : XY(w);
        // The first corner seeds the bounds; starting from zero would stretch the box to the
        // screen's origin.
        if (first) {
            x0 = x1 = s.x;
            y0 = y1 = s.y;
            first = false;
        }
        x0 = std::min(x0, s.x);
        x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Canvas* c = canvas();
    Canvas* root = c ? c->rootCanvas() : nullptr;
    Vector3 world = root ? root->ScreenToWorld(screenPoint) : Vector3(screenPoint);
    // Testing in the element's own space follows its rotation, where the box from ScreenRect()
    // would also take in the empty corners.
    Vector3 local = transform().InverseTransformPoint(world);
    return rect().Contains({local.x, local.y});
}

}  // namespace engine
