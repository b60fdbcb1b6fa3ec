#pragma once

#include <array>
#include <vector>

#include "engine/render/View.h"

namespace Engine {

struct Sky;
namespace Gl {
class Program;
}

/// The light of one picture, as the shaders take it. They mix light in linear space, taken as the square of a colour.
class Lighting {
public:
    static constexpr int MaxLamps = 6;

    /// The sky must outlive it.
    Lighting(const View& view, const Sky& sky, float time);

    /// Sets the uniforms of camera, sun, sky, fog and lamps in the program in use.
    void Apply(const Gl::Program& program) const;

    bool HasLampNear(const Bounds& bounds) const;
    /// The places, colours and cones of the lamps, one after another.
    std::vector<Vector4> Lamps() const;

private:
    View _view;
    const Sky& _sky;
    float _time;
    std::vector<Vector4> _lampPlaces;  ///< position, range
    std::vector<Vector4> _lampColors;
    std::vector<Vector4> _lampCones;  ///< direction, cosine of half the angle
};

}  // namespace Engine
