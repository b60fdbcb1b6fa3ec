#pragma once

#include "engine/canvas/layout/LayoutGroup.h"

namespace GameCore {

/// A grid whose gaps share the room by which it is larger than the reference screen.
class AdaptiveSpacingGridLayout : public Engine::GridLayout {
public:
    static void Describe(Engine::Fields<AdaptiveSpacingGridLayout>& fields);

    void Arrange(Engine::Axis axis) override;

    int ColumnCount = 1;
    int RowCount = 1;
    Engine::Vector2 BaseSpacing;  ///< canvas units; the least
};

}  // namespace GameCore
