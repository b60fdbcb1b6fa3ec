#pragma once

#include "engine/camera/VirtualCamera.h"

namespace Engine {

/// A jolt of the view that swings out and dies away.
struct CameraImpulse {
    static void Describe(Fields<CameraImpulse>& fields);

    void Shake(CameraView& view, float seconds);
    bool IsOver() const { return elapsed >= duration; }

    Vector3 angles{-1.5f, 0.4f, 0.8f};  ///< degrees
    Vector3 offset{0.0f, -0.1f, 0.0f};  ///< m, in the view's axes
    float frequency = 9.0f;             ///< Hz
    float duration = 0.45f;             ///< s
    float elapsed = 0.0f;               ///< s
};

/// Jolts the view, whichever virtual camera is live.
class CameraImpulseSource : public Component {
public:
    static void Describe(Fields<CameraImpulseSource>& fields);

    /// `force` scales the authored impulse.
    void GenerateImpulse(float force);

private:
    CameraImpulse _impulse;
};

}  // namespace Engine
