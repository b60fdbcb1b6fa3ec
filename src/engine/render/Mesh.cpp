/*
 * Turns mesh and outline components into entries of the draw queue. A mesh caches the model it
 * shows, in its livery and dented by its blend shapes; the setters drop that cache and the next
 * `Drawing` makes it again. An outline collects the same `Drawing` results from the meshes below
 * it, so that its line fits what they draw.
 */
#include "engine/render/Mesh.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/models/Model.h"

namespace Engine {

ENUM_NAMES(MeshOutline::Mode, All, Visible, Hidden);

REGISTER_TYPE(Mesh, Renderer);
REGISTER_TYPE(MeshOutline, Renderer);

namespace {

/// Pieces this large beside the largest are never left out, so that a far target does not vanish.
constexpr float EssentialShare = 0.4f;
constexpr float ReferenceHeight = 1080.0f;  ///< px

// No fire unless the radius is above 0. The position is given in the object's space and goes
// through `matrix` into the world's.
std::optional<ModelDraw::Fire> FireOf(const Renderer& renderer, const Matrix4& matrix) {
    const float radius = renderer.Property("_Fire_Radius").x;
    if (radius <= 0.0f) return std::nullopt;

    // The colour may come in 0..255, or brighter still: only its hue counts.
    const Vector3 color(renderer.Property("_Fire_Color", 1.0f));
    // The 1 in the divisor leaves dim colours alone: (255, 127.5, 0) becomes (1, 0.5, 0), but
    // (0.5, 0.2, 0) stays as it is.
    return ModelDraw::Fire{.position = MultiplyPoint(matrix, Vector3(renderer.Property("_Fire_Position"))),
                           .color = color / std::max({color.r, color.g, color.b, 1.0f}),
                           .radius = radius,
                           .pace = renderer.Property("_Time_Scale").x,
                           .flicker = renderer.Property("_Fire_Flicker_Amplitude_Multiplier").x};
}

}  // namespace

void Mesh::Describe(Fields<Mesh>& fields) {
    fields.Add("model", &Mesh::_model)
        .Add("livery", &Mesh::_livery)
        .Add("material", &Mesh::_material)
        .Add("castShadows", &Mesh::castShadows)
        .Add("glow", &Mesh::glow);
}

std::shared_ptr<const Model> Mesh::GetModel() const {
    // A livery is applied by loading the model again from its path, so a model without a path
    // keeps its own colours.
    return _model && !_livery.name.empty() && !_model->path.empty() ? Model::Load(_model->path, _livery.name) : _model;
}

void Mesh::SetModel(std::shared_ptr<const Model> model) {
    _model = std::move(model);
    _shown.reset();
}

void Mesh::SetLivery(std::string livery) {
    _livery.name = std::move(livery);
    _shown.reset();
}

// The reference may point into the model, so it should not be kept across a change of model.
const std::string& Mesh::MaterialName() const { return _material.empty() && _model ? _model->material : _material; }

Bounds Mesh::WorldBounds() const {
    // Taken from the plain model, so dents do not change the bounds.
    return (_model ? _model->bounds : Bounds{}).Transformed(GetTransform()->LocalToWorld());
}

float Mesh::BlendShapeWeight(int index) const {
    return index >= 0 && index < std::ssize(_blendShapeWeights) ? _blendShapeWeights[index] : 0.0f;
}

void Mesh::SetBlendShapeWeight(int index, float weight) {
    // A weight never set reads as 0, so setting it to 0 stops here, and an unchanged weight does
    // not cost a new dented model.
    if (index < 0 || weight == BlendShapeWeight(index)) return;
    // The gap is filled with zeros: index 3 on an empty list makes four weights, the first three
    // 0.
    if (index >= std::ssize(_blendShapeWeights)) _blendShapeWeights.resize(index + 1);
    _blendShapeWeights[index] = weight;
    _shown.reset();
}

void Mesh::Submit(DrawQueue& queue) const {
    if (_model) queue.Add(Drawing(DrawsFarIn(queue.view)));
}

ModelDraw Mesh::Drawing(bool far) const {
    if (!_shown) {
        _shown = GetModel();
        if (!_blendShapeWeights.empty()) _shown = std::make_shared<Model>(_shown->Dented(_blendShapeWeights));
    }
    const Model& shown = far && _shown->Far() ? *_shown->Far() : *_shown;
    const Matrix4 matrix = GetTransform()->LocalToWorld();
    // The draw points into `_shown` without owning it, so model, livery and weights must stay as
    // they are until the draw has been used. `essentialSize` relies on the first piece being the
    // largest: a size of 5 gives 2.
    return {.model = &shown,
            .matrix = matrix,
            .tint = color,
            .glow = glow,
            .sway = Property("_Wind_Noise_Scale", 1.0f).x,
            .stripeOffset = Repeat(textureOffset.x, 1.0f),
            .stripeTiling = textureTiling.x,
            .essentialSize = shown.pieces.empty() ? 0.0f : shown.pieces.front().size * EssentialShare,
            .castShadows = castShadows,
            .additive = additive,
            .fire = FireOf(*this, matrix)};
}

void MeshOutline::Describe(Fields<MeshOutline>& fields) {
    fields.Add("mode", &MeshOutline::mode).Add("width", &MeshOutline::width);
}

void MeshOutline::Submit(DrawQueue& queue) const {
    if (width <= 0.0f) return;
    // A width of 2 becomes 4 px in a view 2160 high. `All` sets both flags, and each other mode
    // clears one.
    OutlineDraw outline{.color = color,
                        .width = width * queue.view.size.y / ReferenceHeight,
                        .visibleParts = mode != Mode::Hidden,
                        .hiddenParts = mode != Mode::Visible};
    for (const Ref<Mesh>& mesh : GetAllInChildren<Mesh>()) {
        // `Drawing` needs a model, so meshes without one must be skipped before it is called.
        if (!mesh->IsEnabled() || !mesh->GetModel() || !mesh->IsShownIn(queue.view)) continue;
        const ModelDraw part = mesh->Drawing(mesh->DrawsFarIn(queue.view));
        if (!part.IsTranslucent()) outline.parts.push_back(part);
    }
    queue.outlines.push_back(std::move(outline));
}

}  // namespace Engine
