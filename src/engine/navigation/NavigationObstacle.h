#pragma once

#include <optional>

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Engine {

/// Cuts a hole into the navigation meshes while it is enabled and stands still: a parked vehicle, a tree that can fall,
/// the gap of a broken bridge. Colliders on and below its object are left out of the meshes.
class NavigationObstacle : public Component {
public:
    static void Describe(Fields<NavigationObstacle>& fields);

    explicit NavigationObstacle(Vector3 size = One, Vector3 center = Zero) : _size(size), _center(center) {}

    /// Follows the object: it lifts the hole when that moves, and cuts it anew when it has come to rest.
    void Track(float deltaTime);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Carve();
    void Lift();

    Vector3 _size;    ///< m, an upright box that turns with the object
    Vector3 _center;  ///< m

    Vector3 _restingPosition;
    Quaternion _restingRotation;
    unsigned _poseVersion = 0;
    float _restingTime = 0.0f;  ///< s
    bool _carved = false;
};

/// Limits the navigation meshes to the battlefield. Without one they cover all static colliders, which takes longer.
class NavigationSurface : public Component {
public:
    static void Describe(Fields<NavigationSurface>& fields);

    explicit NavigationSurface(Vector2 size = {350.0f, 350.0f}, std::optional<float> waterLevel = {})
        : _size(size), _waterLevel(waterLevel) {}

    /// Along the world's axes, around the object, from the water level up.
    Bounds Region() const;

private:
    Vector2 _size;                     ///< m along x and z
    std::optional<float> _waterLevel;  ///< m; nobody walks on lower ground
};

}  // namespace Engine
