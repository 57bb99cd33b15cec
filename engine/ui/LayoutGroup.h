#pragma once
// Layout groups place their active children: in a row, in a column, or in a grid of cells, with
// padding, spacing and an alignment of the whole block; rows and columns may also size the
// children (from what they ask for, the rest shared by those that stretch).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Alignment.h"

namespace engine {

class RectTransform;

struct RectOffset {
    ENGINE_RECORD(RectOffset)
    ENGINE_FIELD(float, left, 0.0f);
    ENGINE_FIELD(float, right, 0.0f);
    ENGINE_FIELD(float, top, 0.0f);
    ENGINE_FIELD(float, bottom, 0.0f);
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
    ENGINE_COMPONENT(LayoutGroup, Component)
public:
    ENGINE_FIELD(RectOffset, padding);
    ENGINE_FIELD(TextAnchor, childAlignment, TextAnchor::UpperLeft);

    // The group's own wishes along an axis (0 horizontal, 1 vertical), from its children.
    virtual float MinSize(int axis) = 0;
    virtual float PreferredSize(int axis) = 0;
    // Sizes and places the children: the horizontal axis first, then the vertical one (a
    // wrapped text's height depends on the width it was given).
    virtual void Arrange() = 0;

protected:
    RectTransform& rect() const;
    std::vector<RectTransform*> Children() const;
    // The start of a block of this size along an axis, after padding and alignment.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Places a child at a distance from the group's left (axis 0) or top (axis 1) edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    ENGINE_FIELD(float, spacing, 0.0f);
    ENGINE_FIELD(bool, childControlWidth, false);
    ENGINE_FIELD(bool, childControlHeight, false);
    ENGINE_FIELD(bool, childForceExpandWidth, true);
    ENGINE_FIELD(bool, childForceExpandHeight, true);

    float MinSize(int axis) override;
    float PreferredSize(int axis) override;
    void Arrange() override;

protected:
    virtual bool vertical() const = 0;

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes SizesOf(RectTransform& child, int axis) const;
    float Total(int axis, bool preferred) const;
    void ArrangeAlongMainAxis(int axis);
    void ArrangeAcross(int axis);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
protected:
    bool vertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
protected:
    bool vertical() const override { return true; }
};

ENGINE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    ENGINE_FIELD(Vector2, cellSize, 100.0f, 100.0f);
    ENGINE_FIELD(Vector2, spacing);
    ENGINE_FIELD(GridConstraint, constraint, GridConstraint::Flexible);
    ENGINE_FIELD(int, constraintCount, 2);

    float MinSize(int axis) override;
    float PreferredSize(int axis) override;
    void Arrange() override;

private:
    int ColumnsFittingWidth() const;
    int ColumnCount(int childCount) const;
};

}  // namespace engine
