#pragma once

namespace Engine {

template <class T>
class Fields;

/// How a graphic is shaded. The default changes nothing.
struct GraphicMaterial {
    static void Describe(Fields<GraphicMaterial>& fields);

    float grey = 0.0f;           ///< 1 takes all colour away.
    float shineLocation = 0.0f;  ///< The middle of a bright slanting band: 0 is the left edge, 1 the right.
    float shineWidth = 0.0f;     ///< From the band's middle to its edge, in the same measure; 0 is no band.
    float emissionGain = 0.0f;   ///< How much white the band adds, 0 to 1.

    bool operator==(const GraphicMaterial&) const = default;
};

}  // namespace Engine
