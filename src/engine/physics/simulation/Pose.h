#pragma once

#include <LinearMath/btTransform.h>

#include "engine/core/Geometry.h"

namespace Engine::Simulation {

/// A position and a rotation, without scale. `a * b` is b, given relative to a, in a's own frame of reference.
struct Pose {
    Vector3 position;
    Quaternion rotation = Identity;

    Vector3 ToWorld(Vector3 point) const { return position + rotation * point; }
    Vector3 ToLocal(Vector3 point) const { return Inverse(rotation) * (point - position); }
    Pose ToLocal(const Pose& pose) const { return {ToLocal(pose.position), Inverse(rotation) * pose.rotation}; }
    Pose operator*(const Pose& local) const { return {ToWorld(local.position), rotation * local.rotation}; }

    /// The smallest box along the world's axes around a local one.
    Bounds ToWorld(const Bounds& box) const {
        const glm::mat3 axes = glm::mat3_cast(rotation);
        const glm::mat3 reach(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2]));
        return {position + axes * box.center, reach * box.size};
    }

    bool operator==(const Pose&) const = default;
};

inline Bounds Padded(const Bounds& box, float padding) { return {box.center, box.size + 2.0f * padding}; }

// Handedness is only a way of looking at the numbers, so they cross over to Bullet as they are.
inline btVector3 ToBullet(Vector3 vector) { return {vector.x, vector.y, vector.z}; }
inline btQuaternion ToBullet(Quaternion rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
inline btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }
inline Vector3 FromBullet(const btVector3& vector) { return {vector.x(), vector.y(), vector.z()}; }
inline Quaternion FromBullet(const btQuaternion& turn) { return {turn.w(), turn.x(), turn.y(), turn.z()}; }
inline Pose FromBullet(const btTransform& pose) {
    return {FromBullet(pose.getOrigin()), FromBullet(pose.getRotation())};
}

}  // namespace Engine::Simulation
