#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"

namespace Engine {

/// Where a cast met a collider.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  ///< none for a static collider
    Vector3 point;
    Vector3 normal;         ///< out of the collider
    float distance = 0.0f;  ///< m along the ray
};

/// Whether a query finds trigger colliders.
enum class Triggers { Ignore, Include };

/// Questions to the physical world. They see every change made so far, also those of this frame.
namespace Physics {

/// Every layer but 2, "IgnoreRaycast".
inline constexpr LayerMask DefaultLayers = ~(1u << 2);

Vector3 Gravity();  ///< m/s²

/// Whether colliders of two layers meet, by content/configs/physics.yaml.
bool LayersCollide(int layer, int otherLayer);

/// Casts ignore a collider that they start in.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity, LayerMask layers = DefaultLayers,
                                  Triggers triggers = Triggers::Ignore);
std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = Infinity,
                                     LayerMask layers = DefaultLayers, Triggers triggers = Triggers::Ignore);

/// One hit a collider, the nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, LayerMask layers = DefaultLayers,
                                   Triggers triggers = Triggers::Ignore);

/// The colliders come in the order in which they were enabled.
std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, LayerMask layers = LayerMask::All(),
                                         Triggers triggers = Triggers::Include);
std::vector<Ref<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation = Identity,
                                      LayerMask layers = LayerMask::All(), Triggers triggers = Triggers::Include);

}  // namespace Physics
}  // namespace Engine
