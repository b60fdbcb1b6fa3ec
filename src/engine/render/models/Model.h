#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace Engine {

class ContentNode;
class DeviceModel;

/// Flat-shaded coloured triangles: read from `content/models`, or made by a `ModelBuilder`. It never changes.
class Model {
public:
    struct Vertex {
        Vector3 position;
        std::array<int8_t, 3> normal{};  ///< 127 to the unit
        int8_t sway = 0;                 ///< how far the wind moves it, 0 to 127
        std::array<uint8_t, 3> color{};
        uint8_t glow = 0;          ///< 255 ignores the light
        float stripe = 0.0f;       ///< every whole step of it is a light and a dark stripe
        float stripeDepth = 0.0f;  ///< how much darker the dark stripe is, 0 to 1
        float coat = 0.0f;         ///< of faces in one plane, that of the higher coat is seen
    };

    /// One solid's share of the vertices and indices.
    struct Piece {
        float size = 0.0f;  ///< m, about how large it looks; small pieces are left out at a distance
        uint32_t vertexEnd = 0;
        uint32_t indexEnd = 0;
    };

    /// A blend shape: at full weight it moves and stains what lies round a point.
    struct Dent {
        Vector3 at;
        float radius = 1.0f;  ///< m
        Vector3 move;
        Color stain = Color::Clear;
    };

    Model() = default;
    Model(const Model&) = default;
    Model& operator=(const Model&) = default;
    /// Moves its vectors, also where a vector of models grows: the vectors' own types would have it copied, as the
    /// maths types do not say that copying them never throws.
    Model(Model&&) noexcept = default;
    Model& operator=(Model&&) noexcept = default;

    /// "vehicles/lorry" is the whole of that file, "vehicles/tank.turret" one of its parts. A livery
    /// swaps colours. Models are kept once loaded; a mistake in the file throws a `ContentError`.
    static std::shared_ptr<const Model> Load(const std::string& path, const std::string& livery = "");
    static std::shared_ptr<const Model> FromContent(const ContentNode& path, const std::string& livery = "");

    /// A copy with each blend shape applied by its weight, 0 to 100.
    Model Dented(std::span<const float> weights) const;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// Puts the triangles of `selected`, three indices of this model's vertices each, in order of how far their middles
    /// lie from `eye`, the nearest first; those as far keep their order.
    void OrderNearestFirst(std::vector<uint32_t>& selected, Vector3 eye) const;
    /// How many of the first indices belong to pieces of at least that size.
    int IndexCountDownTo(float size) const;

    std::string path;  ///< empty unless it was loaded
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  ///< three a triangle, clockwise seen from outside
    std::vector<Piece> pieces;      ///< largest first
    Bounds bounds;
    bool striped = false;
    std::string material;  ///< what it is made of, such as "metal"
    std::vector<Dent> blendShapes;
    /// The same shape with its bevels and finer curves left out, for where the difference cannot be seen, such as a
    /// coarse shadow map. None where it would be the same.
    std::shared_ptr<const Model> coarse;
    /// The same shape as a unit far off shows it, where its whole form's faces would be smaller than a pixel: the
    /// file's own `far` solids, or else its narrow bevels left out and its round shapes with as few sides as keep
    /// their outline. None where it would be the same. A level-of-detail group with `farForms` chooses it for all its
    /// meshes together. It is made when first asked for, so that a model that is never seen so, such as the gun's or
    /// a building's, spends nothing on it.
    const std::shared_ptr<const Model>& Far() const;
    /// Whether `Far` gives one, without making it.
    bool HasFar() const { return _far || _makeFar; }
    void SetFar(std::shared_ptr<const Model> far);
    /// How `Far` makes it. A mistake in what it reads throws from `Far`, and again at the next time of asking.
    void SetFar(std::function<std::shared_ptr<const Model>()> make);

    mutable std::shared_ptr<DeviceModel> onDevice;  ///< the renderer's copy, made when it is first drawn

    /// Tells a model apart from every other made in the run, also from one made later in the same place; a copy, or
    /// a model assigned another's content, is told apart from the model that it came from.
    class Identity {
    public:
        Identity() noexcept;
        Identity(const Identity&) noexcept : Identity() {}
        Identity& operator=(const Identity&) noexcept;

        uint64_t Value() const { return _value; }

    private:
        uint64_t _value;
    };

    Identity identity;

private:
    mutable std::shared_ptr<const Model> _far;
    mutable std::function<std::shared_ptr<const Model>()> _makeFar;  ///< none once it is made
};

}  // namespace Engine
