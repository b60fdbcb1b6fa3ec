#pragma once

#include "engine/canvas/layout/LayoutGroup.h"

namespace GameCore {

/// Fills columns from the top, each child at the size it asks for, and starts a new column on the right when the next
/// child would pass `columnHeight`. Tall and short cards can so share one grid.
class ColumnFlowLayout : public Engine::LayoutGroup {
public:
    static void Describe(Engine::Fields<ColumnFlowLayout>& fields);

    Engine::LayoutSize Measure(Engine::Axis axis) override;
    void Arrange(Engine::Axis axis) override;

private:
    struct Column {
        std::vector<Engine::RectTransform*> members;
        float width = 0.0f;
        float height = 0.0f;
    };

    std::vector<Column> Columns() const;

    float columnHeight = 600.0f;  ///< canvas units, without padding
    Engine::Vector2 spacing;      ///< canvas units between columns and between the children of one
};

}  // namespace GameCore
