#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/DrawQueue.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

/// The start of every vertex shader that draws models: its inputs, and `worldPosition()` and `worldNormal()`.
extern const std::string_view ModelInputs;
/// The way, in the world, that `worldPosition()` moves a vertex in the strongest gust where the draw's sway and the
/// vertex's are 1; a gust moves it by up to as far the other way, too.
inline const Vector3 WindWay(0.13f, 0.0f, 0.05f);
/// m, about, that `worldPosition()` moves a vertex in the wind where the draw's sway and the vertex's are 1.
inline constexpr float MostSway = 0.14f;

/// The bounds, with room for what sways in the draw to lean in the wind.
Bounds Leaning(const Bounds& bounds, const ModelDraw& draw);

/// A model's buffers on the graphics device.
class DeviceModel {
public:
    /// What the shaders know of one copy.
    struct Instance {
        static Instance Of(const ModelDraw& draw);

        std::array<Vector4, 3> rows;  ///< of its matrix
        Vector4 tint;
        Vector4 look;  ///< glow, sway, stripe offset, stripe tiling
    };

    /// Where a copy is seen from, in the model's own space: a point (w 1), or the way towards one so far off that it
    /// sees every part along that way (w 0, of unit length); and `WindWay` in the same space, as far as the copy's
    /// sway takes it.
    struct Eye {
        Vector4 at;
        Vector3 wind;
    };

    explicit DeviceModel(const Model& model);
    ~DeviceModel();
    DeviceModel(const DeviceModel&) = delete;

    /// Uploads the model when it is first drawn. Where `stretches` is not empty, only those of its indices are drawn,
    /// in that order and in one call, from an index list of their own. Where `eyes` are given, one for each copy, the
    /// faces that turn their backs to all of them, in any gust, are left out of the call, and with `nearestFirst`
    /// the others go in order of their distance from the first eye, the nearest first.
    static void Draw(const Model& model, IndexRange range, const std::vector<Instance>& instances,
                     std::span<const IndexRange> stretches = {}, std::span<const Eye> eyes = {},
                     bool nearestFirst = false);

    /// Whether any of its vertices moves in the wind.
    bool Sways() const { return _sways; }

private:
    /// Some of the model's indices, copied into a buffer of their own, so that what is drawn of them takes one call.
    struct Selection {
        Gl::Buffer indices{GL_ELEMENT_ARRAY_BUFFER};
        std::vector<IndexRange> stretches;  ///< whose indices it holds, one after another
        int count = 0;
        uint64_t lastDrawn = 0;  ///< by `_selectionsDrawn`
    };
    /// The faces of some stretches that may face eyes near those it was made for, in an index list of their own.
    struct Facing {
        Gl::Buffer indices{GL_ELEMENT_ARRAY_BUFFER};
        std::vector<IndexRange> stretches;
        std::vector<Eye> eyes;
        float reach = 0.0f;  ///< how far each eye may move from where it was while the list holds
        int count = 0;
        uint64_t lastDrawn = 0;  ///< by `_selectionsDrawn`
    };
    /// So many selections are kept, to be drawn again unchanged: the view's and each shadow cascade's.
    static constexpr size_t KeptSelections = 4;
    /// So many lists of faces are kept: a model may be drawn in a few batches in one frame, for the view and for each
    /// shadow cascade, and by other cameras.
    static constexpr size_t KeptFacings = 4;

    /// A kept selection of these stretches, or the one drawn longest ago refilled with them.
    Selection& SelectionOf(std::span<const IndexRange> stretches, const Model& model);
    /// A kept list of the faces of these stretches that may face the eyes, or the one drawn longest ago refilled.
    Facing& FacingOf(std::span<const IndexRange> stretches, std::span<const Eye> eyes, const Model& model,
                     bool nearestFirst);

    Gl::VertexArray _layout;
    Gl::Buffer _vertices;
    Gl::Buffer _indices{GL_ELEMENT_ARRAY_BUFFER};
    Gl::Buffer _instances;
    std::vector<Instance> _uploaded;  ///< what `_instances` holds
    std::vector<std::unique_ptr<Selection>> _selections;
    std::vector<std::unique_ptr<Facing>> _facings;
    /// Of each triangle, the plane that it lies in, its normal pointing out and of unit length: (normal, distance
    /// from the origin). A triangle of no area, or that moves in the wind, has a normal of zero: the wind turns a face
    /// from its plane, and those are judged from their corners.
    std::vector<Vector4> _planes;
    uint64_t _selectionsDrawn = 0;
    int64_t _bytes = 0;  ///< of vertices and indices
    bool _sways = false;
};

/// Copies of one model that can be drawn in one call.
struct ModelBatch {
    /// Leaves the winding as it found it. Given the eye, a point (w 1) or the way towards one far off (w 0), only the
    /// faces that may turn towards it are sent; those of a model read from a file that lies within 20 m of a point in
    /// the world go nearest first.
    void Draw(std::optional<Vector4> eye = std::nullopt) const;

    const Model* model = nullptr;  ///< the draws' own, or its coarse form
    IndexRange range;
    std::vector<const ModelDraw*> draws;
    /// Where not empty, the stretches of `range` that are drawn, in their order: of a draw with parts, the pieces of
    /// those in view.
    std::vector<IndexRange> shown;
};

/// Gathers draws into batches, in the order in which each batch's first draw was added.
class ModelBatcher {
public:
    /// Pieces smaller than `smallestPiece` metres may be left out. A `coarse` draw shows its model's coarse form, if
    /// it has one and no range of its own. `partsShown`, where given, says of each of the draw's `partBounds` whether
    /// it is in view, and only the pieces of those are drawn. Returns whether any of the draw is kept by the size of
    /// its pieces, be its parts in view or not.
    bool Add(const ModelDraw& draw, float smallestPiece, bool coarse = false, std::span<const uint8_t> partsShown = {});
    /// The size in the draw's own model below which `Add` leaves its pieces out; 0 if it leaves none out, or shows
    /// the coarse form.
    static float SmallestKept(const ModelDraw& draw, float smallestPiece, bool coarse = false);

    const std::vector<ModelBatch>& Batches() const { return _batches; }
    /// Forgets the batches, keeping the room of their lists for those added next, so that a batcher kept from one
    /// frame to the next allocates nothing once it has settled.
    void Clear();

private:
    /// A batch at the end, with no draws, in the room of one cleared before where there is one.
    ModelBatch& NewBatch(const Model* model, IndexRange range);

    std::vector<ModelBatch> _batches;
    std::vector<ModelBatch> _spare;      ///< cleared, with their lists' room
    std::vector<IndexRange> _stretches;  ///< room for the stretches of a draw with parts
};

}  // namespace Engine
