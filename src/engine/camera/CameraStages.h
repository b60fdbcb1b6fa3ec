#pragma once

#include <optional>

#include "engine/camera/VirtualCamera.h"
#include "engine/content/Enum.h"

// The components that move, aim and shake the `VirtualCamera` of their object. A disabled one does nothing.

namespace Engine {

struct CameraStep {
    float seconds = 0.0f;
    bool isFirst = false;  ///< the camera has just come into view

    /// The share of the way to its goal that something lagging by `damping` seconds covers in this step.
    float CatchUp(float damping) const;
};

/// The axes in which a camera's offset from its target is meant.
enum class OffsetSpace {
    World,
    Heading,  ///< turned with the target about the vertical only
    Target,
};
ENUM_NAMES(OffsetSpace, World, Heading, Target);

/// Places a virtual camera. An object has at most one.
class CameraBody : public Component {
public:
    virtual void Move(const std::optional<CameraTarget>& followed, const CameraStep& step) = 0;
};

/// A body that keeps to a place beside the followed target.
class CameraTether : public CameraBody {
public:
    static void Describe(Fields<CameraTether>& fields);

    void Move(const std::optional<CameraTarget>& followed, const CameraStep& step) final;

private:
    virtual Vector3 Offset() const = 0;

    OffsetSpace _space = OffsetSpace::Heading;
    float _damping = 0.0f;  ///< s of lag
};

/// Follows at a fixed offset.
class CameraFollow : public CameraTether {
public:
    static void Describe(Fields<CameraFollow>& fields);

    Vector3 followOffset{0.0f, 0.0f, -10.0f};  ///< m

private:
    Vector3 Offset() const override { return followOffset; }
};

/// Follows on a sphere around the target.
class CameraOrbit : public CameraTether {
public:
    static void Describe(Fields<CameraOrbit>& fields);

    float radius = 10.0f;          ///< m
    float horizontalAngle = 0.0f;  ///< degrees: 0 is behind the target, 90 on its left
    float verticalAngle = 15.0f;   ///< degrees above it

private:
    Vector3 Offset() const override;
};

/// Rides a smooth track through waypoints. Position 0 is the first waypoint, 1 the second, and so on.
class CameraDolly : public CameraBody {
public:
    static void Describe(Fields<CameraDolly>& fields);

    float MinPosition() const { return 0.0f; }
    float MaxPosition() const;
    void Move(const std::optional<CameraTarget>& followed, const CameraStep& step) override;

    float position = 0.0f;
    float speed = 0.0f;  ///< waypoints a second, while the camera is seen

private:
    std::vector<Vector3> _waypoints;  ///< in the space of the object's parent
};

/// Turns a virtual camera towards what it looks at.
class CameraAim : public Component {
public:
    static void Describe(Fields<CameraAim>& fields);

    void Turn(const CameraTarget& target, const CameraStep& step);

    Vector3 trackedObjectOffset;  ///< m, in the target's axes

private:
    float _damping = 0.0f;  ///< s of lag
};

/// Shakes a virtual camera's view, without moving its object.
class CameraNoise : public Component {
public:
    static void Describe(Fields<CameraNoise>& fields);

    void Shake(CameraView& view, float seconds);

    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;

private:
    Vector3 _angles{1.0f, 1.0f, 0.5f};  ///< degrees at gain 1
    Vector3 _offset;                    ///< m at gain 1
    float _frequency = 10.0f;           ///< Hz at gain 1
    float _phase = 0.0f;
};

}  // namespace Engine
