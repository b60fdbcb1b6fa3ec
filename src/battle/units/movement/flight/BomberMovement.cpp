/*
 * Moves a bomber along its own nose and tilts it by the slope of a curve, so its track follows
 * from the pitch and not from set positions. The marker of the target takes no part in the flight
 * and shows only while debug drawing is on.
 */
#include "battle/units/movement/flight/BomberMovement.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"
#include "toolkit/debug/Gizmos.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(BomberMovement, Component);

void BomberMovement::Describe(Fields<BomberMovement>& fields) {
    fields.Add("speed", &BomberMovement::speed)
        .Add("curve", &BomberMovement::_curve)
        .Add("distance", &BomberMovement::distance);
}

void BomberMovement::OnFrame() {
    const float delta = Time::Delta();
    // A pause would level a diving bomber.
    if (delta == 0) return;

    const auto bomber = GetTransform();
    _timer += delta;
    bomber->SetPosition(bomber->Position() + bomber->Forward() * speed * delta);

    // With 50 m/s and a run of 1000 m, 10 s give 10 * 50 / 1000 = 0.5, the middle of the run.
    const float point = _curve.Evaluate(_timer * speed / distance);
    if (point >= 1) return;
    // A fall of 0.01 in 0.02 s gives about -27 degrees, which is set as +27.
    const float pitch = std::atan2(point - previousPointOnCurve, delta) * RadToDeg;
    const Vector3 angles = bomber->EulerAngles();
    bomber->SetEulerAngles({-pitch, angles.y, angles.z});
    previousPointOnCurve = point;
}

REGISTER_TYPE(BomberTarget, Component);

void BomberTarget::Describe(Fields<BomberTarget>& fields) { fields.Add("radius", &BomberTarget::_radius); }

void BomberTarget::OnLateFrame() {
    if (!DebugDraw::IsEnabled()) return;
    Gizmos::SetColor({1, 0, 0, 0.5f});
    Gizmos::DrawSphere(GetTransform()->Position(), Radius());
}

}  // namespace GameCore
