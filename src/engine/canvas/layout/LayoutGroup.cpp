/*
 * Places the members of a group in a row, a column or a grid, one axis at a time. `Measure` tells
 * the layout above what the members need with padding, and `Arrange` then gives each a slot in the
 * room that the group really has. Slots are counted from the left and from the top. Members are
 * gathered anew in each call, and nothing is kept between the passes except what is written to the
 * rectangles.
 */
#include "engine/canvas/layout/LayoutGroup.h"

#include "engine/content/Fields.h"

namespace Engine {

namespace {

constexpr float FitTolerance = 0.01f;

// 7 by 3 gives (7 + 2) / 3 = 3. The divisor must be positive, which both callers see to.
int DivideRoundingUp(int count, int by) { return (count + by - 1) / by; }

}  // namespace

REGISTER_TYPE(LayoutGroup, CanvasComponent);
REGISTER_TYPE(LinearLayout, LayoutGroup);
REGISTER_TYPE(HorizontalLayout, LinearLayout);
REGISTER_TYPE(VerticalLayout, LinearLayout);
REGISTER_TYPE(GridLayout, LayoutGroup);

void LayoutGroup::Describe(Fields<LayoutGroup>& fields) {
    fields.Add("padding", &LayoutGroup::_padding)
        .Add("align", &LayoutGroup::_align)
        .Add("reverse", &LayoutGroup::_reverse);
}

std::vector<RectTransform*> LayoutGroup::Members() const {
    std::vector<RectTransform*> members;
    for (Transform* child : GetTransform()->ChildList()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect && Layout::TakesPart(*rect)) members.push_back(rect);
    }
    if (_reverse) std::ranges::reverse(members);
    return members;
}

float LayoutGroup::Room(Axis axis) const { return GetRectTransform()->Size()[axis] - _padding.Total()[axis]; }

float LayoutGroup::AlignedStart(Axis axis, float size) const {
    // Negative when the members need more than there is; centred ones then stick out equally on
    // both sides.
    const float spare = Room(axis) - size;
    const Vector2 point = ToPoint(_align);
    // The alignment point has y upwards while slots count down, hence the flip: with 60 to spare,
    // y = 1 starts at the top padding and y = 0 starts 60 below it.
    return axis == AxisX ? _padding.left + spare * point.x : _padding.top + spare * (1.0f - point.y);
}

void LinearLayout::Describe(Fields<LinearLayout>& fields) {
    fields.Add("spacing", &LinearLayout::_spacing)
        .Add("fill", &LinearLayout::_fill)
        .Add("expand", &LinearLayout::_expand);
}

LayoutSize LinearLayout::Measure(Axis axis) {
    LayoutSize total;
    // Zero before the first member, so that spacing falls only between members: three of 10 with a
    // spacing of 5 come to 40.
    float gap = 0.0f;
    for (const RectTransform* member : Members()) {
        const LayoutSize size = Layout::Measure(*member, axis);
        if (axis == _direction) {
            total.min += gap + size.min;
            total.preferred += gap + size.preferred;
            gap = _spacing;
        } else {
            total.min = std::max(total.min, size.min);
            total.preferred = std::max(total.preferred, size.preferred);
        }
    }
    const float padding = Padding().Total()[axis];
    return {total.min + padding, total.preferred + padding};
}

void LinearLayout::Arrange(Axis axis) {
    const std::vector<RectTransform*> members = Members();
    // Without members, `size() - 1` in `ArrangeAlong` would wrap round to a huge number.
    if (members.empty()) return;
    if (axis == _direction) {
        ArrangeAlong(members);
    } else {
        ArrangeAcross(members, axis);
    }
}

LayoutSize LinearLayout::MeasureAlong(const RectTransform& member) const {
    // Such a member counts as zero long with a weight of 1, so these members share the spare room
    // equally whatever their content or `LayoutElement` asks.
    if (_expand && member.RequestedSize(_direction) <= 0.0f) return {.flexible = 1.0f};
    return Layout::Measure(member, _direction);
}

void LinearLayout::ArrangeAlong(const std::vector<RectTransform*>& members) {
    const float gaps = _spacing * static_cast<float>(members.size() - 1);
    std::vector<LayoutSize> sizes;
    // The gaps are in both the minimum and the preferred total, so a lack of room shortens members
    // and never the spacing.
    LayoutSize total{gaps, gaps};
    for (const RectTransform* member : members) {
        const LayoutSize size = sizes.emplace_back(MeasureAlong(*member));
        total = {total.min + size.min, total.preferred + size.preferred, total.flexible + size.flexible};
    }

    const float room = Room(_direction);
    // The share of the way from minimum to preferred that all members get alike: totals of 100 and
    // 200 in a room of 150 give 0.5, so a member of 20 to 60 becomes 40 long.
    const float granted = room >= total.preferred ? 1.0f : InverseLerp(total.min, total.preferred, room);
    // Only room beyond the preferred total is shared out: 100 to spare over weights 1 and 3 is 25
    // for each unit, so 25 and 75.
    const float extraPerWeight = total.flexible > 0.0f ? std::max(room - total.preferred, 0.0f) / total.flexible : 0.0f;
    const auto lengthOf = [&](LayoutSize size) {
        return Lerp(size.min, size.preferred, granted) + size.flexible * extraPerWeight;
    };

    // The length is linear in the sizes, so the total gives the members' lengths and the gaps in
    // one step. Once spare room is shared by weight it equals the room, and the alignment has no
    // effect.
    float start = AlignedStart(_direction, lengthOf(total));
    for (size_t index = 0; index < members.size(); index++) {
        members[index]->FitSlot(_direction, start, lengthOf(sizes[index]));
        start += lengthOf(sizes[index]) + _spacing;
    }
}

void LinearLayout::ArrangeAcross(const std::vector<RectTransform*>& members, Axis axis) {
    const float room = Room(axis);
    for (RectTransform* member : members) {
        const LayoutSize size = Layout::Measure(*member, axis);
        const bool stretches = size.flexible > 0.0f || (_fill && member->RequestedSize(axis) <= 0.0f);
        // In a room of 100, a member that prefers 80 stays at 80 unless it stretches. The minimum
        // holds even where the room is smaller, so the member may stick out.
        const float length = Clamp(room, size.min, stretches ? Infinity : size.preferred);
        member->FitSlot(axis, AlignedStart(axis, length), length);
    }
}

void GridLayout::Describe(Fields<GridLayout>& fields) {
    fields.Add("cellSize", &GridLayout::_cellSize)
        .Add("spacing", &GridLayout::_spacing)
        .Add("columns", &GridLayout::_columns)
        .Add("rows", &GridLayout::_rows);
}

LayoutSize GridLayout::Measure(Axis axis) {
    const int count = static_cast<int>(Members().size());
    const float padding = Padding().Total()[axis];
    // The column count would come from the very width that is being asked for, so the answer is a
    // range: one column at least, all members in one row at best.
    if (axis == AxisX && _columns <= 0 && _rows <= 0) {
        return {padding + Span(axis, std::min(count, 1)), padding + Span(axis, count)};
    }
    // Without a fixed count, the number of rows depends on the group's present width, so a height
    // is right only after the widths are settled.
    const float size = padding + Span(axis, Shape(count)[axis]);
    return {size, size};
}

void GridLayout::Arrange(Axis axis) {
    const std::vector<RectTransform*> members = Members();
    const int count = static_cast<int>(members.size());
    const Vector2Int shape = Shape(count);
    const float start = AlignedStart(axis, Span(axis, shape[axis]));
    for (int index = 0; index < count; index++) {
        // Cells fill row by row: with three columns, index 5 lands in column 2 of row 1, both
        // counted from zero.
        const int cell = axis == AxisX ? index % shape.x : index / shape.x;
        members[index]->FitSlot(axis, start + cell * (_cellSize[axis] + _spacing[axis]), _cellSize[axis]);
    }
}

Vector2Int GridLayout::Shape(int members) const {
    if (members == 0) return {};
    int columns = _columns;
    // A column count wins over a row count, and only without either does the width decide. Seven
    // members in two rows make four columns.
    if (columns <= 0 && _rows > 0) columns = DivideRoundingUp(members, _rows);
    // One spacing is added because the last column needs none after it. The tolerance keeps
    // rounding from costing a column: three cells of 100 with a spacing of 10 still fit in
    // 319.999.
    if (columns <= 0) columns = FloorToInt((Room(AxisX) + _spacing.x + FitTolerance) / (_cellSize.x + _spacing.x));
    // At least one column keeps the division below valid, and no more than there are members keeps
    // empty cells from shifting the alignment.
    columns = Clamp(columns, 1, members);
    return {columns, DivideRoundingUp(members, columns)};
}

float GridLayout::Span(Axis axis, int cells) const {
    return cells > 0 ? cells * (_cellSize[axis] + _spacing[axis]) - _spacing[axis] : 0.0f;
}

}  // namespace Engine
