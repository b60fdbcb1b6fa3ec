#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// A goal for the end of a limb, in world space. The weights, 0 to 1, mix it with the animated pose.
struct Reach {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};

/// Two rigid bones and what is at their end, each a child of the one before.
struct Limb {
    static void Describe(Fields<Limb>& fields);

    bool IsComplete() const { return upper && lower && end; }
    /// Turns the bones so that the end meets the goal, or points at one that is out of reach.
    void Solve(const Reach& reach, Quaternion bodyRotation) const;

    Ref<Transform> upper;
    Ref<Transform> lower;
    Ref<Transform> end;
    Vector3 bendTowards{0.0f, -1.0f, -0.3f};  ///< where the middle joint goes, in the body's axes
};

}  // namespace Engine
