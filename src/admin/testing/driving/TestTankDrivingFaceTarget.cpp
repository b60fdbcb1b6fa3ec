/*
 * Gives the tank one goal at the start, a place and a way to face there, then logs every frame the
 * signed angle between its forward and the marker's. The goal is read once, so turning the marker
 * later changes the logged angle but not the order the tank was given.
 */
#include "admin/testing/driving/TestTankDrivingFaceTarget.h"

#include "battle/units/movement/driving/VehicleDriving.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "toolkit/maths/MathUtils.h"

using namespace Engine;

namespace Vuroza::Test {

REGISTER_TYPE(TestTankDrivingFaceTarget, Component);

void TestTankDrivingFaceTarget::Describe(Fields<TestTankDrivingFaceTarget>& fields) {
    fields.Required("tankDriving", &TestTankDrivingFaceTarget::_tankDriving)
        .Required("targetPositionAndDirection", &TestTankDrivingFaceTarget::_targetPositionAndDirection);
}

void TestTankDrivingFaceTarget::OnStarted() {
    const Vector3 target = _targetPositionAndDirection->Position();
    _tankDriving->SetTargetPosition(target);
    // This is a point, not a direction: a target at (5, 0, 5) with forward (0, 0, 1) gives (5, 0,
    // 6).
    _tankDriving->FaceWorldPosition = target + _targetPositionAndDirection->Forward();
}

void TestTankDrivingFaceTarget::OnFrame() {
    const float angle = GameCore::MathUtils::SignedAngle(_tankDriving->GetTransform()->Forward(),
                                                         _targetPositionAndDirection->Forward(), Up);
    Log::Info("Angle: {0}", angle);
}

}  // namespace Vuroza::Test
