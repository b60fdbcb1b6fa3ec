#include "engine/render/passes/ModelBatches.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/render/models/Model.h"
#include "engine/render/models/ModelBuilder.h"

using namespace Engine;

namespace {

/// Four square pieces of two triangles each, the largest first: piece k holds indices 6k to 6k + 6.
Model FourPieces() {
    ModelBuilder builder;
    for (float side : {4.0f, 3.0f, 2.0f, 1.0f}) {
        builder.AddPolygon(std::vector<Vector3>{{0, 0, 0}, {0, 0, side}, {side, 0, side}, {side, 0, 0}});
        builder.EndPiece();
    }
    return builder.BuildUnsorted();
}

/// What the batches draw, stretch by stretch.
std::vector<std::pair<int, int>> Drawn(const ModelBatcher& batcher) {
    std::vector<std::pair<int, int>> drawn;
    for (const ModelBatch& batch : batcher.Batches()) {
        for (const IndexRange& stretch : batch.shown.empty() ? std::vector{batch.range} : batch.shown) {
            EXPECT_GE(stretch.first, batch.range.first);
            EXPECT_LE(stretch.first + stretch.count, batch.range.first + batch.range.count);
            drawn.emplace_back(stretch.first, stretch.count);
        }
    }
    return drawn;
}

}  // namespace

// Merged scenery and runs of ground draw only the pieces of their parts in view, in one call and in their order.
TEST(ModelBatcher, ADrawWithPartsDrawsOnlyThePiecesOfThoseInView) {
    const Model model = FourPieces();
    ASSERT_EQ(model.pieces.size(), 4u);
    ASSERT_GT(model.pieces[1].size, model.pieces[2].size);
    const std::vector<Bounds> parts(4);
    // Two things merged into one model, each of a large and a small piece.
    const std::vector<uint32_t> owners{0, 1, 0, 1};
    struct Case {
        std::string name;
        std::optional<IndexRange> range;
        size_t partCount;
        bool merged;
        float smallestPiece;
        std::vector<uint8_t> shown;
        std::vector<std::pair<int, int>> drawn;
    };
    const IndexRange whole{0, 24}, fromSecond{6, 18};
    for (const auto& [name, range, partCount, merged, smallestPiece, shown, drawn] : {
             Case{"run, all in view", whole, 4, false, 0.0f, {}, {{0, 24}}},
             Case{"run, a gap", whole, 4, false, 0.0f, {1, 0, 1, 1}, {{0, 6}, {12, 12}}},
             Case{"run, its middle", whole, 4, false, 0.0f, {0, 1, 1, 0}, {{6, 12}}},
             Case{"run from its second piece", fromSecond, 3, false, 0.0f, {0, 1, 0}, {{12, 6}}},
             Case{"run, none in view", whole, 4, false, 0.0f, {0, 0, 0, 0}, {}},
             Case{"merged, one thing", std::nullopt, 2, true, 0.0f, {1, 0}, {{0, 6}, {12, 6}}},
             Case{"merged, its small piece left out", std::nullopt, 2, true, model.pieces[1].size, {1, 0}, {{0, 6}}},
             Case{"merged, the other", std::nullopt, 2, true, model.pieces[1].size, {0, 1}, {{6, 6}}},
         }) {
        SCOPED_TRACE(name);
        const ModelDraw draw{.model = &model,
                             .range = range,
                             .partBounds = std::span(parts).first(partCount),
                             .pieceParts = merged ? std::span<const uint32_t>(owners) : std::span<const uint32_t>()};
        ModelBatcher batcher;
        EXPECT_TRUE(batcher.Add(draw, smallestPiece, false, shown)) << "kept by the size of its pieces";
        EXPECT_EQ(Drawn(batcher), drawn);
        EXPECT_LE(batcher.Batches().size(), 1u) << "one call at most";
    }
}
