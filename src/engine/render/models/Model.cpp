/*
 * Derives dented copies of a model, makes its far form on demand, and picks or orders triangles
 * for drawing. Denting carries through to the coarse and far forms, so it makes the far form if
 * that is still pending. Ordering works in buffers shared by all models, so two calls must not
 * overlap.
 */
#include "engine/render/models/Model.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Static.h"
#include "engine/render/models/ModelBuilder.h"

namespace Engine {

namespace {

constexpr float FullWeight = 100.0f;

/// The last of `Model::Identity`'s numbers given. It only counts up, and no engine's start may give one again.
std::atomic<uint64_t> lastIdentity{0};

/// A triangle of a selection, by the first of its indices there, and how far its middle lies from an eye, squared.
struct Ordered {
    float distance;
    uint32_t first;
};

/// Room for ordering, which the thread that draws does often, kept between calls.
Static<std::vector<Ordered>> orderedTriangles;
Static<std::vector<uint32_t>> orderedIndices;

// Halfway out from the dent's middle `reach` is 0.5, which the smooth step keeps at 0.5; at weight
// 50 the vertex then takes 0.25 of the move.
void Press(Model::Vertex& vertex, Vector3 restPosition, const Model::Dent& dent, float weight) {
    const float reach = 1.0f - InverseLerp(0.0f, dent.radius, Distance(restPosition, dent.at));
    const float amount = SmoothStep(0.0f, 1.0f, reach) * weight / FullWeight;
    vertex.position += dent.move * amount;
    SetColor(vertex, Lerp(ColorOf(vertex), dent.stain, amount * dent.stain.a));
}

}  // namespace

Model Model::Dented(std::span<const float> weights) const {
    // Asked for before the copy is taken, so that the copy does not inherit a pending maker, which
    // would later give it an undented far form.
    const std::shared_ptr<const Model>& far = Far();
    Model dented = *this;
    // The copied pointer still leads to the device's copy of the undented shape.
    dented.onDevice.reset();
    if (coarse) dented.coarse = std::make_shared<Model>(coarse->Dented(weights));
    if (far) dented.SetFar(std::make_shared<Model>(far->Dented(weights)));
    for (size_t shape = 0; shape < std::min(weights.size(), blendShapes.size()); shape++) {
        for (size_t i = 0; i < vertices.size(); i++) {
            // Reach is measured from the undented position, so one dent's move does not alter how
            // strongly the next one acts.
            Press(dented.vertices[i], vertices[i].position, blendShapes[shape], weights[shape]);
        }
    }
    // Moved corners tilt the faces, so normals are taken anew once every dent is in. A vertex
    // shared by triangles would keep the last one's normal.
    for (size_t i = 0; i < indices.size(); i += 3) {
        const auto corner = [&](size_t n) -> Vertex& { return dented.vertices[indices[i + n]]; };
        const Vector3 normal = Plane(corner(0).position, corner(1).position, corner(2).position).normal;
        for (size_t n = 0; n < 3; n++) SetNormal(corner(n), normal);
    }
    for (const Vertex& vertex : dented.vertices) dented.bounds.Encapsulate(vertex.position);
    return dented;
}

Model::Identity::Identity() noexcept : _value(++lastIdentity) {}

Model::Identity& Model::Identity::operator=(const Identity&) noexcept {
    _value = ++lastIdentity;
    return *this;
}

const std::shared_ptr<const Model>& Model::Far() const {
    if (_makeFar) {
        _far = _makeFar();
        // Dropped only after the call has returned, so a maker that throws stays for the next try.
        _makeFar = nullptr;
    }
    return _far;
}

void Model::SetFar(std::shared_ptr<const Model> far) {
    _far = std::move(far);
    _makeFar = nullptr;
}

void Model::SetFar(std::function<std::shared_ptr<const Model>()> make) {
    _far.reset();
    _makeFar = std::move(make);
}

void Model::OrderNearestFirst(std::vector<uint32_t>& selected, Vector3 eye) const {
    std::vector<Ordered>& triangles = *orderedTriangles;
    triangles.clear();
    for (uint32_t first = 0; first + 2 < selected.size(); first += 3) {
        const Vector3 middle = (vertices[selected[first]].position + vertices[selected[first + 1]].position +
                                vertices[selected[first + 2]].position) /
                               3.0f;
        triangles.push_back({glm::dot(middle - eye, middle - eye), first});
    }
    // Equal distances fall back on the place in the selection, because this sort alone does not
    // keep their order.
    std::ranges::sort(triangles, [](const Ordered& a, const Ordered& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.first < b.first;
    });
    std::vector<uint32_t>& indices = *orderedIndices;
    indices.clear();
    for (const Ordered& triangle : triangles) {
        const auto from = selected.begin() + triangle.first;
        indices.insert(indices.end(), from, from + 3);
    }
    // The caller gets the ordered list, and its old storage becomes the scratch room of the next
    // call.
    selected.swap(indices);
}

// Relies on `pieces` running from largest to smallest. With sizes 3, 2 and 0.5 ending at indices
// 36, 60 and 72, a size of 1 gives 60.
int Model::IndexCountDownTo(float size) const {
    const auto end = std::ranges::partition_point(pieces, [size](const Piece& piece) { return piece.size >= size; });
    return end == pieces.begin() ? 0 : static_cast<int>(std::prev(end)->indexEnd);
}

}  // namespace Engine
