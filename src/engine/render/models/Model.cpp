#include "engine/render/models/Model.h"

#include "engine/render/models/ModelBuilder.h"

namespace Engine {

namespace {

constexpr float FullWeight = 100.0f;

void Press(Model::Vertex& vertex, Vector3 restPosition, const Model::Dent& dent, float weight) {
    const float reach = 1.0f - InverseLerp(0.0f, dent.radius, Distance(restPosition, dent.at));
    const float amount = SmoothStep(0.0f, 1.0f, reach) * weight / FullWeight;
    vertex.position += dent.move * amount;
    SetColor(vertex, Lerp(ColorOf(vertex), dent.stain, amount * dent.stain.a));
}

}  // namespace

Model Model::Dented(std::span<const float> weights) const {
    const std::shared_ptr<const Model>& far = Far();
    Model dented = *this;
    dented.onDevice.reset();
    if (coarse) dented.coarse = std::make_shared<Model>(coarse->Dented(weights));
    if (far) dented.SetFar(std::make_shared<Model>(far->Dented(weights)));
    for (size_t shape = 0; shape < std::min(weights.size(), blendShapes.size()); shape++) {
        for (size_t i = 0; i < vertices.size(); i++) {
            Press(dented.vertices[i], vertices[i].position, blendShapes[shape], weights[shape]);
        }
    }
    for (size_t i = 0; i < indices.size(); i += 3) {
        const auto corner = [&](size_t n) -> Vertex& { return dented.vertices[indices[i + n]]; };
        const Vector3 normal = Plane(corner(0).position, corner(1).position, corner(2).position).normal;
        for (size_t n = 0; n < 3; n++) SetNormal(corner(n), normal);
    }
    for (const Vertex& vertex : dented.vertices) dented.bounds.Encapsulate(vertex.position);
    return dented;
}

const std::shared_ptr<const Model>& Model::Far() const {
    if (_makeFar) {
        _far = _makeFar();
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

int Model::IndexCountDownTo(float size) const {
    const auto end = std::ranges::partition_point(pieces, [size](const Piece& piece) { return piece.size >= size; });
    return end == pieces.begin() ? 0 : static_cast<int>(std::prev(end)->indexEnd);
}

}  // namespace Engine
