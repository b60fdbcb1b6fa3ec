/*
 * Poses a two-bone limb by triangle geometry: it finds where the middle joint must lie, then turns
 * the upper bone towards that place and the lower one towards the goal.
 */
#include "engine/animation/Limb.h"

#include "engine/content/Fields.h"

namespace Engine {

namespace {

/// Turns `bone` so that its child lies in the direction of `goal`.
void PointAt(Transform& bone, const Transform& child, Vector3 goal) {
    const Vector3 joint = bone.Position();
    bone.SetRotation(FromToRotation(child.Position() - joint, goal - joint) * bone.Rotation());
}

}  // namespace

void Limb::Describe(Fields<Limb>& fields) {
    fields.Required("upper", &Limb::upper)
        .Required("lower", &Limb::lower)
        .Required("end", &Limb::end)
        .Add("bendTowards", &Limb::bendTowards);
}

void Limb::Solve(const Reach& reach, Quaternion bodyRotation) const {
    const Vector3 root = upper->Position();
    const Vector3 goal = Lerp(end->Position(), reach.position, reach.positionWeight);
    if (reach.positionWeight > 0.0f && !Approximately(goal, root)) {
        const float upperLength = Distance(root, lower->Position());
        const float lowerLength = Distance(lower->Position(), end->Position());
        const float distance = Distance(root, goal);
        const Vector3 axis = (goal - root) / distance;

        // The middle joint lies where the spheres of the two bones meet.
        const float meeting =
            (distance * distance + upperLength * upperLength - lowerLength * lowerLength) / (2.0f * distance);
        // Out of reach there is no triangle, and the clamp keeps the square root below from a
        // negative number. Bones of 1 and 1 with a goal 3 away give 9 / 6 = 1.5, clamped to 1, so
        // `aside` is 0 and the limb is straight.
        const float along = Clamp(meeting, -upperLength, upperLength);
        const float aside = std::sqrt(upperLength * upperLength - along * along);
        Vector3 side = Normalized(ProjectOnPlane(bodyRotation * bendTowards, axis));
        if (side == Zero) side = Perpendicular(axis);

        // The upper bone goes first, as it carries the lower one, whose new position the second
        // call reads.
        PointAt(*upper, *lower, root + axis * along + side * aside);
        PointAt(*lower, *end, goal);
    }
    if (reach.rotationWeight > 0.0f) end->SetRotation(Slerp(end->Rotation(), reach.rotation, reach.rotationWeight));
}

}  // namespace Engine
