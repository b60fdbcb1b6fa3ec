#pragma once

#include "engine/canvas/layout/Layout.h"

namespace Engine {

/// Places and sizes its object's active children. Switched off, it leaves them where they are.
class LayoutGroup : public CanvasComponent {
public:
    static void Describe(Fields<LayoutGroup>& fields);

    Insets Padding() const { return _padding; }
    void SetPadding(Insets padding) { Change(_padding, padding); }
    /// Where the children stand when there is room to spare.
    Alignment ChildAlignment() const { return _align; }
    void SetChildAlignment(Alignment alignment) { Change(_align, alignment); }
    bool IsReversed() const { return _reverse; }
    void SetReversed(bool reversed) { Change(_reverse, reversed); }

    /// What the children need, padding included.
    virtual LayoutSize Measure(Axis axis) = 0;
    virtual void Arrange(Axis axis) = 0;

protected:
    void OnEnabled() override { MarkLayoutDirty(); }
    void OnDisabled() override { MarkLayoutDirty(); }
    void OnChildrenChanged() override { MarkLayoutDirty(); }

    /// In the order in which they are placed.
    std::vector<RectTransform*> Members() const;
    /// The own size less the padding.
    float Room(Axis axis) const;
    /// How far from the left or top edge something of this size starts.
    float AlignedStart(Axis axis, float size) const;

    template <class T>
    void Change(T& setting, const T& value) {
        if (std::exchange(setting, value) != value) MarkLayoutDirty();
    }

private:
    Insets _padding;
    Alignment _align = Alignment::MiddleCenter;
    bool _reverse = false;
};

/// A row or a column. A child has its requested size or else the size of its content; where room is short, labels
/// give way, and spare room goes to children with a flexible `LayoutElement`.
class LinearLayout : public LayoutGroup {
public:
    static void Describe(Fields<LinearLayout>& fields);

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Change(_spacing, spacing); }

    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override;

protected:
    explicit LinearLayout(Axis direction) : _direction(direction) {}

private:
    void ArrangeAlong(const std::vector<RectTransform*>& members);
    void ArrangeAcross(const std::vector<RectTransform*>& members, Axis axis);
    LayoutSize MeasureAlong(const RectTransform& member) const;

    Axis _direction;
    float _spacing = 0.0f;  ///< canvas units
    bool _fill = false;     ///< Children without a size of their own are stretched across.
    bool _expand = false;   ///< Children without a size of their own share the length equally.
};

class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(AxisX) {}
};

class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(AxisY) {}
};

/// Cells of one size, filled row by row. With neither count given, a row has as many as fit.
class GridLayout : public LayoutGroup {
public:
    static void Describe(Fields<GridLayout>& fields);

    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { Change(_spacing, spacing); }
    /// 0 for no fixed count.
    void SetColumns(int columns) { Change(_columns, columns); }

    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    /// Columns and rows.
    Vector2Int Shape(int members) const;
    float Span(Axis axis, int cells) const;

    Vector2 _cellSize{100.0f};  ///< canvas units
    Vector2 _spacing;           ///< canvas units
    int _columns = 0;
    int _rows = 0;
};

}  // namespace Engine
