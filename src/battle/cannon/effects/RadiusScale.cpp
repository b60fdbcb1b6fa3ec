/*
 * Sets an object's local scale in proportion to a radius, axis by axis.
 */
#include "battle/cannon/effects/RadiusScale.h"

#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(RadiusScale, Component);

void RadiusScale::Describe(Fields<RadiusScale>& fields) { fields.Add("coef", &RadiusScale::_coef); }

void RadiusScale::SetScale(float radius) {
    Vector3 scale = GetTransform()->LocalScale();
    for (int axis = 0; axis < Vector3::length(); ++axis) {
        // With _coef (2, 0, 2), radius 5 turns scale (1, 1, 1) into (10, 1, 10).
        if (_coef[axis] > 0) scale[axis] = _coef[axis] * radius;
    }
    GetTransform()->SetLocalScale(scale);
}

}  // namespace GameCore
