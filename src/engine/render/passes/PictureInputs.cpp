#include "engine/render/passes/PictureInputs.h"

#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/models/Model.h"
#include "engine/render/passes/Lighting.h"
#include "engine/render/passes/ModelBatches.h"

namespace Engine {

namespace {

/// Every field of the draw that its picture depends on, but its model and its parts.
auto Compared(const ModelDraw& draw) {
    return std::tie(draw.range, draw.matrix, draw.tint, draw.glow, draw.sway, draw.stripeOffset, draw.stripeTiling,
                    draw.essentialSize, draw.detail, draw.castShadows, draw.additive, draw.shadowsByPiece,
                    draw.lookUpShadows, draw.shadowCascades, draw.shadingCascades, draw.bounds);
}

auto Compared(const View& view) {
    return std::tie(view.position, view.rotation, view.viewProjection, view.drawnProjection, view.guardBand, view.size,
                    view.focalLength, view.nearClip, view.farClip);
}

/// Whether its picture may change from one frame to the next with nothing else changed. A model that has never been
/// drawn, and so is not on the device, is not in the picture, and is left out of it again while nothing changes.
bool MovesByTheClock(const ModelDraw& draw) {
    const DeviceModel* device = draw.model->onDevice.get();
    return draw.water || draw.fire || (draw.sway != 0.0f && device && device->Sways());
}

bool HasParts(const ModelDraw& draw) {
    return !draw.partBounds.empty() || !draw.partSizes.empty() || !draw.pieceParts.empty() || !draw.partsDrawn.empty();
}

}  // namespace

std::optional<PictureInputs> PictureInputs::Of(const Camera& camera, const DrawQueue& queue, const Lighting& lighting,
                                               const Sky& sky, float skyRotation) {
    if (!queue.quads.empty() || !queue.outlines.empty()) return std::nullopt;
    PictureInputs inputs;
    const auto copy = [](const std::vector<ModelDraw>& draws, std::vector<Copy>& into) {
        into.reserve(draws.size());
        for (const ModelDraw& draw : draws) {
            if (HasParts(draw) || MovesByTheClock(draw)) return false;
            Copy& copied = into.emplace_back(Copy{draw.model->identity.Value(), draw});
            copied.draw.model = nullptr;
        }
        return true;
    };
    if (!copy(queue.solids, inputs._solids) || !copy(queue.translucents, inputs._translucents)) return std::nullopt;
    inputs._view = queue.view;
    inputs._background = camera.background;
    inputs._shadows = camera.renderShadows;
    inputs._quality = Quality::Current();
    inputs._fog = Fog::Enabled();
    inputs._fogDensity = Fog::Density();
    inputs._sky = sky;
    inputs._skyRotation = skyRotation;
    inputs._lamps = lighting.Lamps();
    return inputs;
}

bool PictureInputs::operator==(const PictureInputs& other) const {
    return _quality == other._quality && SameWorld(other);
}

bool PictureInputs::SameWorld(const PictureInputs& other) const {
    return Compared(_view) == Compared(other._view) && _background == other._background && _shadows == other._shadows &&
           _fog == other._fog && _fogDensity == other._fogDensity && _sky == other._sky &&
           _skyRotation == other._skyRotation && _lamps == other._lamps && Same(_solids, other._solids) &&
           Same(_translucents, other._translucents);
}

bool PictureInputs::Same(const std::vector<Copy>& a, const std::vector<Copy>& b) {
    return std::ranges::equal(a, b, [](const Copy& one, const Copy& other) {
        return one.model == other.model && Compared(one.draw) == Compared(other.draw);
    });
}

}  // namespace Engine
