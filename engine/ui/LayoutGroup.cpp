/*
 * Measures and places the children of rows, columns and grids. The group's size wishes come from
 * its children through LayoutUtility, which may in turn ask groups nested in them; Arrange then
 * reads the rectangle the group was really given and shares it out. Rows and columns use one
 * routine along their own direction and another across it, while a grid derives its column count
 * first and places equal cells. Each placement ends in SetChildAlongAxis, one axis at a time.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// ---- LayoutGroup --------------------------------------------------------------------------------

RectTransform& LayoutGroup::rect() const { return *GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject().childObjects())
        if (LayoutUtility::TakesPart(*child)) out.push_back(RectTransform::Of(*child));
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    Vector2 f = AnchorFraction(childAlignment);
    // Measured from the left edge, and from the top edge.
    return axis == 0 ? f.x : 1.0f - f.y;
}

// Space left over after block and padding is split by the alignment. With width 200, padding 10 on
// both sides and a block of 100, 80 is left, and centring starts at 10 + 40 = 50. A block too
// large gives a negative rest, so a centred one spills over both sides.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = Along(rect().size(), axis);
    return (axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    Vector2 s = child.sizeDelta();
    if (axis == 0) s.x = size;
    else s.y = size;
    // With both anchors on one edge, sizeDelta is the size itself and the position a plain
    // distance from that edge. The other axis keeps its anchors.
    Vector2 amin = child.anchorMin(), amax = child.anchorMax();
    // Anchored to the left edge, or to the top edge.
    if (axis == 0) amin.x = amax.x = 0.0f;
    else amin.y = amax.y = 1.0f;
    child.SetAnchorMin(amin);
    child.SetAnchorMax(amax);
    child.SetSizeDelta(s);
    Vector2 p = child.anchoredPosition();
    Vector2 pivot = child.pivot();
    // The position belongs to the pivot, and y grows upwards: a child 40 high, 20 below the top
    // with its pivot in the middle, gets y = -(20 + 20) = -40.
    if (axis == 0) p.x = position + size * pivot.x;
    else p.y = -(position + size * (1.0f - pivot.y));
    child.SetAnchoredPosition(p);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, Along(child.sizeDelta(), axis));
}

// ---- rows and columns ---------------------------------------------------------------------------

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(RectTransform& child,
                                                                                    int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes s{};
    if (control) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child the group does not size counts with its present size as both minimum and
        // preferred, so its cell never shrinks below it.
        s.min = s.preferred = Along(child.sizeDelta(), axis);
        s.flexible = 0.0f;
    }
    // Expanding gives every child a share of at least 1; one that asks for 3 beside one that asks
    // nothing takes three quarters of the surplus.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
    bool main = (axis == 1) == vertical();
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    auto children = Children();
    float total = 0.0f;
    for (RectTransform* c : children) {
        ChildSizes s = SizesOf(*c, axis);
        float v = preferred ? s.preferred : s.min;
        // Sizes add up along the group's direction, but only the largest counts across it. A row
        // of widths 50 and 70 with spacing 10 and padding 5 on each side asks for 140.
        total = main ? total + v : std::max(total, v);
    }
    if (main && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return total + pad;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) { return Total(axis, false); }
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) { return Total(axis, true); }

void HorizontalOrVerticalLayoutGroup::ArrangeAlongMainAxis(int axis) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float size = Along(rect().size(), axis);
    float totalMin = Total(axis, false), totalPreferred = Total(axis, true);
    float totalFlexible = 0.0f;
    auto children = Children();
    for (RectTransform* c : children) totalFlexible += SizesOf(*c, axis).flexible;

    float pos = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0.0f;
    float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        // Alignment matters only when no child stretches, as stretching uses up the whole surplus.
        // The total already holds the padding and StartOffset adds it again, hence the
        // subtraction. For example, a surplus of 140 over two children of share 1 adds 70 to each.
        if (totalFlexible == 0.0f)
            pos = StartOffset(axis, totalPreferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            perFlexible = surplus / totalFlexible;
    }
    // Between the two totals the children grow in step: size 80 between 60 and 100 gives 0.5, so a
    // child of minimum 20 and preferred 40 gets 30. Below the minimum total they keep their
    // minimum and overflow. Equal totals would divide by zero; there 0 serves, since each child's
    // minimum then equals its preferred size.
    float minToPreferred = totalMin != totalPreferred ? Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0.0f;
    for (RectTransform* c : children) {
        ChildSizes s = SizesOf(*c, axis);
        float childSize = Mathf::LerpUnclamped(s.min, s.preferred, minToPreferred) + s.flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned inside its cell: 40 wide in a cell of 100,
            // centred, it moves by 30. The next cell starts after this whole cell, not after the
            // child.
            float offsetInCell = (childSize - Along(c->sizeDelta(), axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(*c, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ArrangeAcross(int axis) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float size = Along(rect().size(), axis);
    float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* c : Children()) {
        ChildSizes s = SizesOf(*c, axis);
        // Across the direction each child is fitted on its own. With 80 inside the padding, a
        // child preferring 30 gets 30, or 80 if it stretches. The inner max keeps the upper bound
        // from falling below the lower one, which std::clamp requires.
        float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0.0f ? size : s.preferred));
        float start = StartOffset(axis, required);
        if (control) {
            SetChildAlongAxis(*c, axis, start, required);
        } else {
            float offsetInCell = (required - Along(c->sizeDelta(), axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(*c, axis, start + offsetInCell);
        }
    }
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 1) == vertical()) ArrangeAlongMainAxis(axis);
        else ArrangeAcross(axis);
    }
}

// ---- grid ---------------------------------------------------------------------------------------

int GridLayoutGroup::ColumnsFittingWidth() const {
    float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return 1;
    // The last column has no spacing after it, so one spacing is added before dividing: width 320
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from
    // losing a column that fits exactly.
    float width = rect().size().x - padding.horizontal() + spacing.x + 0.001f;
    return std::max(1, static_cast<int>(std::floor(width / step)));
}

int GridLayoutGroup::ColumnCount(int childCount) const {
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return count;
        // Rounded up so that the rows suffice: 7 children in 3 rows need 3 columns.
        case GridConstraint::FixedRowCount: return std::max(1, (childCount + count - 1) / count);
        case GridConstraint::Flexible: return ColumnsFittingWidth();
    }
    return 1;
}

// Cells have a fixed size, so a grid has nothing to shrink.
float GridLayoutGroup::MinSize(int axis) { return PreferredSize(axis); }

float GridLayoutGroup::PreferredSize(int axis) {
    int n = static_cast<int>(Children().size());
    if (axis == 0) {
        // A flexible grid asks for a nearly square block, 3 columns for 7 children, without
        // looking at its current width. The height below does depend on that width through
        // ColumnCount, so the width must be set before the height is asked.
        int columns = constraint == GridConstraint::Flexible
                          ? std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))))
                          : ColumnCount(n);
        return padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
    }
    int columns = ColumnCount(n);
    int rows = std::max(1, (n + columns - 1) / columns);
    return padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
}

void GridLayoutGroup::Arrange() {
    auto children = Children();
    int n = static_cast<int>(children.size());
    // Also keeps the clamp below valid, whose upper bound is the number of children.
    if (n == 0) return;
    int columns = ColumnCount(n);
    // Only columns in use count for alignment: 2 children in a grid of 5 columns are centred as a
    // block of two.
    int shownColumns = std::clamp(columns, 1, n);
    int rows = std::max(1, (n + columns - 1) / columns);
    Vector2 required{static_cast<float>(shownColumns) * cellSize.x + static_cast<float>(shownColumns - 1) * spacing.x,
                     static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int column = i % columns, row = i / columns;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
    }
}

}  // namespace engine
