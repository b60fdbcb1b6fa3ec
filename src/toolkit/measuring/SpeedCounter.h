#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// Measures how fast its object moves, on the real clock.
class SpeedCounter : public Engine::Component {
public:
    static void Describe(Engine::Fields<SpeedCounter>& fields);

    /// m/s over the last full period; 0 until the first has ended.
    float CurrentSpeed() const { return _currentSpeed; }
    void SetCurrentSpeed(float speed) { _currentSpeed = speed; }

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    Engine::Vector3 MeasuredPosition() const;

    Engine::Ref<Engine::Transform> _target;  ///< measured in place of the own object, if set
    Engine::Vector3 _previousPosition;
    float _accumulatedMovement = 0.0f;  ///< m
    float _accumulationTimeSec = 0.0f;
    float _accumulationPeriodSec = 1.0f;
    float _currentSpeed = 0.0f;
};

}  // namespace GameCore
