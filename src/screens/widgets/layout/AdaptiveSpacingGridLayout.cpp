/*
 * Widens the grid's gaps before the base class arranges the children, by dividing the size beyond
 * the reference resolution among them.
 */
#include "screens/widgets/layout/AdaptiveSpacingGridLayout.h"

#include "engine/canvas/Canvas.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {
namespace {

constexpr Vector2 DefaultReference{1920.0f, 1080.0f};

}  // namespace

REGISTER_TYPE(AdaptiveSpacingGridLayout, GridLayout);

void AdaptiveSpacingGridLayout::Describe(Fields<AdaptiveSpacingGridLayout>& fields) {
    fields.Add("ColumnCount", &AdaptiveSpacingGridLayout::ColumnCount)
        .Add("RowCount", &AdaptiveSpacingGridLayout::RowCount)
        .Add("BaseSpacing", &AdaptiveSpacingGridLayout::BaseSpacing);
}

void AdaptiveSpacingGridLayout::Arrange(Axis axis) {
    const auto scaler = GetInParents<CanvasScaler>();
    const Vector2 spare = GetRectTransform()->Size() - (scaler ? scaler->ReferenceResolution() : DefaultReference);
    // At least one gap is assumed, so a single column or row does not divide by zero.
    const Vector2 gaps(std::max(ColumnCount - 1, 1), std::max(RowCount - 1, 1));
    SetColumns(ColumnCount);
    // Four columns, 2220 wide against 1920: 300 / 3 adds 100 per gap. A smaller grid keeps
    // BaseSpacing.
    SetSpacing(BaseSpacing + glm::max(spare / gaps, 0.0f));
    GridLayout::Arrange(axis);
}

}  // namespace GameCore
