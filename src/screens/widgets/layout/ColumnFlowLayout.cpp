/*
 * Stacks children into columns by their preferred sizes. Measuring and arranging both rebuild the
 * columns through the same helper and keep nothing between calls, so the reported size and the
 * placement follow the same breaks.
 */
#include "screens/widgets/layout/ColumnFlowLayout.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(ColumnFlowLayout, LayoutGroup);

void ColumnFlowLayout::Describe(Fields<ColumnFlowLayout>& fields) {
    fields.Add("columnHeight", &ColumnFlowLayout::columnHeight).Add("spacing", &ColumnFlowLayout::spacing);
}

std::vector<ColumnFlowLayout::Column> ColumnFlowLayout::Columns() const {
    std::vector<Column> columns;
    for (RectTransform* member : Members()) {
        const float width = Layout::Measure(*member, AxisX).preferred;
        const float height = Layout::Measure(*member, AxisY).preferred;
        // The first child opens a column even if it is taller than the limit. With a limit of 600
        // and spacing 10, heights 300 and 280 make 590; a further 20 would make 620 and starts a
        // new column. The small tolerance absorbs float rounding.
        if (columns.empty() || columns.back().height + spacing.y + height > columnHeight + 0.01f) {
            columns.push_back({{member}, width, height});
            continue;
        }
        Column& column = columns.back();
        column.members.push_back(member);
        column.width = std::max(column.width, width);
        column.height += spacing.y + height;
    }
    return columns;
}

LayoutSize ColumnFlowLayout::Measure(Axis axis) {
    const std::vector<Column> columns = Columns();
    float size = 0.0f;
    if (axis == AxisX) {
        for (const Column& column : columns) size += column.width;
        // The count is unsigned, so subtracting one from an empty list would wrap round.
        if (!columns.empty()) size += spacing.x * static_cast<float>(columns.size() - 1);
    } else {
        for (const Column& column : columns) size = std::max(size, column.height);
    }
    size += Padding().Total()[axis];
    return {size, size};
}

void ColumnFlowLayout::Arrange(Axis axis) {
    float x = Padding().left;
    for (const Column& column : Columns()) {
        float y = Padding().top;
        for (RectTransform* member : column.members) {
            const float width = Layout::Measure(*member, AxisX).preferred;
            const float height = Layout::Measure(*member, AxisY).preferred;
            if (axis == AxisX) {
                // A narrower child is centred: 120 in a column of 200 starts 40 in.
                member->FitSlot(AxisX, x + (column.width - width) / 2, width);
            } else {
                member->FitSlot(AxisY, y, height);
            }
            y += height + spacing.y;
        }
        x += column.width + spacing.x;
    }
}

}  // namespace GameCore
