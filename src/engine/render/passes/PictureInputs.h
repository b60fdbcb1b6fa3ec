#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/DrawQueue.h"
#include "engine/render/Environment.h"
#include "engine/render/Quality.h"

namespace Engine {

class Camera;
class Lighting;

/// All that one camera's picture of the world is drawn from, in a frame in which nothing in it moves by the clock:
/// while they stay the same from one frame to the next, and the shadow map holds what they cast, so does the picture.
class PictureInputs {
public:
    /// None where anything in the queue moves by the clock (what sways in the wind, water, fire, sprites, outlines),
    /// or where it holds ground or merged scenery, whose parts are not compared.
    static std::optional<PictureInputs> Of(const Camera& camera, const DrawQueue& queue, const Lighting& lighting,
                                           const Sky& sky, float skyRotation);

    bool operator==(const PictureInputs& other) const;
    /// Whether the other holds the same world, seen alike, whatever the drawing level of either.
    bool SameWorld(const PictureInputs& other) const;

private:
    /// A model at its pose.
    struct Copy {
        uint64_t model = 0;  ///< its identity
        ModelDraw draw;      ///< without the model, which may be gone
    };

    static bool Same(const std::vector<Copy>& a, const std::vector<Copy>& b);

    View _view;
    std::optional<Color> _background;
    bool _shadows = true;
    Quality::Settings _quality;
    bool _fog = true;
    float _fogDensity = 1.0f;
    Sky _sky;
    float _skyRotation = 0.0f;
    std::vector<Vector4> _lamps;
    std::vector<Copy> _solids;
    std::vector<Copy> _translucents;
};

}  // namespace Engine
