#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class ContentNode;
class Model;

/// Weather and time of day: the sky, and the light and fog that go with it.
struct Sky {
    static void Describe(Fields<Sky>& fields);
    /// The name of a file in content/skies, or a map, whose `like` may name one to start from.
    static Sky FromContent(const ContentNode& node);

    bool operator==(const Sky&) const = default;

    Color zenith = Color::FromHex(0x5896DA);
    Color horizon = Color::FromHex(0xCFDEE8);  ///< also the fog's
    Color sun = Color::FromHex(0xFFE7BD);
    Color skyLight = Color::FromHex(0xA9C7E8);
    Color groundLight = Color::FromHex(0x6B6248);
    float sunStrength = 1.0f;
    float ambientStrength = 1.0f;
    float sunElevation = 35.0f;  ///< degrees
    float sunHeading = -100.0f;  ///< degrees clockwise from +z

    float fogStart = 120.0f;  ///< m
    float fogEnd = 1900.0f;   ///< m; nothing is seen beyond

    std::vector<std::shared_ptr<const Model>> cloudModels;
    int clouds = 0;  ///< all round the horizon
    float cloudSize = 1.0f;
    Color cloudLight = Color::FromHex(0xFFFAF0);
    Color cloudShade = Color::FromHex(0xC4D4E8);
    float rain = 0.0f;  ///< 0 to 1

    /// Of unit length.
    Vector3 TowardsSun() const;
};

/// The haze over every sky: it starts at the sky's `fogStart` and grows linearly, `Density` times as fast as the sky's
/// `fogEnd` says. It holds for the run, across scene loads.
namespace Fog {

bool Enabled();  ///< true at first
void SetEnabled(bool enabled);
float Density();  ///< 1 at first
/// Kept at 0.01 or more.
void SetDensity(float density);

}  // namespace Fog

/// Gives the scenes their sky. Of several, the last enabled counts; without one there is a cloudless afternoon.
class Environment : public Component {
public:
    static void Describe(Fields<Environment>& fields);

    /// May be none.
    static Ref<Environment> Current();

    Sky sky;
    float skyRotation = 0.0f;  ///< degrees; turns the clouds

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// A lamp that casts no shadows: a spot along its object's z axis, or a bare bulb. The six nearest the camera shine.
class Light : public Component {
public:
    static void Describe(Fields<Light>& fields);

    Color color;
    float intensity = 1.0f;
    float range = 10.0f;       ///< m
    float spotAngle = 360.0f;  ///< degrees, from edge to edge of the cone

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Engine
