/*
 * Turns triangles given by code into a model and queues that model with the look of its material.
 * Setting the geometry builds everything anew, including the bounds and the reversed triangles for
 * a mesh seen from both sides; submitting only reads the result.
 */
#include "engine/render/DynamicMesh.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/models/Model.h"

namespace Engine {

REGISTER_TYPE(Material, DataAsset);
REGISTER_TYPE(DynamicMesh, Renderer);

void Material::Describe(Fields<Material>& fields) {
    fields.Add("glow", &Material::glow).Add("additive", &Material::additive).Add("doubleSided", &Material::doubleSided);
}

void DynamicMesh::Describe(Fields<DynamicMesh>& fields) { fields.Add("material", &DynamicMesh::_material); }

void DynamicMesh::SetGeometry(std::span<const Vector3> positions, std::span<const int> triangles) {
    auto model = std::make_shared<Model>();
    model->vertices.resize(positions.size());
    // Starting from inverted infinities lets the first position set both corners.
    Vector3 min(Infinity);
    Vector3 max(-Infinity);
    for (size_t i = 0; i < positions.size(); ++i) {
        Model::Vertex& vertex = model->vertices[i];
        vertex.position = positions[i];
        vertex.normal = {0, 127, 0};
        vertex.color = {255, 255, 255};
        vertex.glow = 255;
        min = glm::min(min, positions[i]);
        max = glm::max(max, positions[i]);
    }
    // Settled while the indices are built: a material set later changes glow and blending at the
    // next submit, but the sides only with the next geometry.
    const bool doubleSided = !_material || _material->doubleSided;
    // One or two indices left over at the end are ignored.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::array<int, 3> corners{triangles[i], triangles[i + 1], triangles[i + 2]};
        for (int corner : corners) model->indices.push_back(static_cast<uint32_t>(corner));
        if (doubleSided) {
            // The same corners in reverse order face the other way, so 0, 1, 2 is followed by 0,
            // 2, 1.
            for (int corner : {corners[0], corners[2], corners[1]})
                model->indices.push_back(static_cast<uint32_t>(corner));
        }
    }
    // Without positions the corners are still infinite, so the model keeps its default bounds.
    if (!positions.empty()) model->bounds = Bounds::FromMinMax(min, max);
    // A single piece spans the whole mesh, and its infinite size keeps it from ever counting as
    // too small.
    model->pieces.push_back({.size = Infinity,
                             .vertexEnd = static_cast<uint32_t>(model->vertices.size()),
                             .indexEnd = static_cast<uint32_t>(model->indices.size())});
    // A new model each time: the old one's copy on the device goes with it.
    _model = std::move(model);
}

int DynamicMesh::TriangleCount() const { return _model ? _model->TriangleCount() : 0; }

Bounds DynamicMesh::LocalBounds() const { return _model ? _model->bounds : Bounds{}; }

void DynamicMesh::Submit(DrawQueue& queue) const {
    if (!_model || !_material || _model->indices.empty()) return;
    // The queue gets a bare pointer, so `_model` has to stay in place until the frame is drawn.
    queue.Add({.model = _model.get(),
               .range = IndexRange{0, static_cast<int>(_model->indices.size())},
               .matrix = GetTransform()->LocalToWorld(),
               .tint = color,
               .glow = _material->glow,
               .stripeTiling = 0.0f,
               .castShadows = false,
               .additive = _material->additive || additive});
}

}  // namespace Engine
