/*
 * Adds up the distance covered frame by frame and turns it into a speed once a period has passed.
 * Path length is summed, so moving out and back does not cancel out.
 */
#include "toolkit/measuring/SpeedCounter.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(SpeedCounter, Component);

void SpeedCounter::Describe(Fields<SpeedCounter>& fields) {
    fields.Add("target", &SpeedCounter::_target).Add("accumulationPeriodSec", &SpeedCounter::_accumulationPeriodSec);
}

Vector3 SpeedCounter::MeasuredPosition() const { return (_target ? _target : GetTransform())->Position(); }

// Without this the first frame would count the way from the initial value.
void SpeedCounter::OnStarted() { _previousPosition = MeasuredPosition(); }

void SpeedCounter::OnFrame() {
    const Vector3 position = MeasuredPosition();
    _accumulatedMovement += Distance(position, std::exchange(_previousPosition, position));
    _accumulationTimeSec += Time::UnscaledDelta();
    if (_accumulationTimeSec < _accumulationPeriodSec) return;

    _currentSpeed = _accumulatedMovement / _accumulationTimeSec;
    _accumulatedMovement = 0.0f;
    _accumulationTimeSec = 0.0f;
}

}  // namespace GameCore
