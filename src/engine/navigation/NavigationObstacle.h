#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Cuts a hole into the navigation meshes while it is enabled and stands still: a parked vehicle, a tree that can fall,
/// the gap of a broken bridge. Colliders on and below its object are left out of the meshes.
class NavigationObstacle : public Component {
public:
    static void Describe(Fields<NavigationObstacle>& fields);

    /// Follows the object: it lifts the hole when that moves, and cuts it anew when it has come to rest.
    void Track(float deltaTime);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool HasMoved() const;
    void NoteRestingPose();
    void Carve();
    void Lift();

    Vector3 _size = One;  ///< m, an upright box that turns with the object
    Vector3 _center;      ///< m

    Ref<Transform> _transform;
    Vector3 _restingPosition;
    Quaternion _restingRotation;
    unsigned _poseVersion = 0;
    float _restingTime = 0.0f;  ///< s
    bool _carved = false;
};

/// Limits the navigation meshes, which otherwise cover the terrain's whole battlefield, or all static colliders.
class NavigationSurface : public Component {
public:
    static void Describe(Fields<NavigationSurface>& fields);

    /// In the world's x and z, around the object.
    Rect Area() const;

private:
    Vector2 _size{350.0f, 350.0f};  ///< m
};

}  // namespace Engine
