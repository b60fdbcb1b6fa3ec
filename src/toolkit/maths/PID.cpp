/*
 * Carries the error sum and the last error from call to call, so each controlled value needs its
 * own controller.
 */
#include "toolkit/maths/PID.h"

#include <stdexcept>

namespace GameCore {

float PID::Calculate(float current, float target, float dt) {
    if (dt <= 0.0f) throw std::out_of_range("DeltaTime of PID controller should be greater 0");

    const float error = target - current;
    // After `Reset` the previous error is 0, so a first error of 5 with `dt` 0.5 gives 10.
    const float derivative = (error - prevError) / dt;
    integral += error * dt;
    prevError = error;
    return kP * error + kI * integral + kD * derivative;
}

void PID::Reset() {
    prevError = 0.0f;
    integral = 0.0f;
}

}  // namespace GameCore
