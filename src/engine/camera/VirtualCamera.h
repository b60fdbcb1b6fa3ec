#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Where a camera stands and how much it sees.
struct CameraView {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;  ///< degrees, vertical
    float farClip = 0.0f;       ///< m; 0 keeps the camera's own

    /// Moves and turns it in its own space. The turn shrinks with the field of view, so a shake looks alike zoomed in.
    void Shake(Vector3 offset, Vector3 angles);
};

/// The last known pose of something that a camera follows or looks at.
struct CameraTarget {
    Vector3 position;
    Quaternion rotation;
};

/// A point of view that the `CameraBrain` can show. Of the active ones, that of highest priority is live; on a tie, the
/// one switched on last.
///
/// By itself it is where its object is. The components of CameraStages.h on the same object move it, aim it and shake
/// it. They run only while it is seen, and keep to the last pose of a target that is gone or switched off.
class VirtualCamera : public Component {
public:
    static void Describe(Fields<VirtualCamera>& fields);

    /// None if no virtual camera is active.
    static Ref<VirtualCamera> Foremost();

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    /// How far its lens sees, in metres; 0 leaves the camera's own far clip plane.
    float FarClip() const { return _farClip; }
    void SetFarClip(float metres) { _farClip = metres; }

    const Ref<Transform>& Follow() const { return _follow; }
    void SetFollow(const Ref<Transform>& target);
    const Ref<Transform>& LookAt() const { return _lookAt; }
    void SetLookAt(const Ref<Transform>& target);

    /// The brain's side: runs the stages and gives the view. After a break they start without lag.
    CameraView Step(float seconds);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    int _priority = 10;
    float _fieldOfView = 60.0f;  ///< degrees, vertical
    float _farClip = 0.0f;       ///< m
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;

    std::optional<CameraTarget> _followed;
    std::optional<CameraTarget> _lookedAt;
    std::optional<int> _steppedFrame;
};

}  // namespace Engine
