/*
 * Answers questions about a flat rectangle around its object: its bounds, a random point in it,
 * and whether a point lies in it. Only the object's position counts, so turning or scaling the
 * object changes nothing.
 */
#include "toolkit/components/RectArea.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"

using namespace Engine;

namespace Template::Tools {

REGISTER_TYPE(RectArea, Component);

void RectArea::Describe(Fields<RectArea>& fields) { fields.Add("areaSize", &RectArea::_areaSize); }

Bounds RectArea::GetBounds() const { return {GetTransform()->Position(), {_areaSize.x, 1.0f, _areaSize.y}}; }

Vector3 RectArea::RandomPosition() const {
    // The default 3 by 3 m gives offsets from -1.5 to 1.5 m on each axis, at the object's own
    // height.
    const Vector2 half = 0.5f * _areaSize;
    return GetTransform()->Position() + Vector3{Random::Range(-half.x, half.x), 0.0f, Random::Range(-half.y, half.y)};
}

bool RectArea::IsInside(Vector3 position) const {
    const Bounds bounds = GetBounds();
    // Taking the centre's height makes the vertical test pass for any input.
    return bounds.Contains({position.x, bounds.center.y, position.z});
}

}  // namespace Template::Tools
