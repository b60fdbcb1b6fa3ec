#pragma once

namespace GameCore {

/// A proportional, integral and derivative controller.
class PID {
public:
    PID() = default;
    PID(float kP, float kI, float kD) : kP(kP), kI(kI), kD(kD) {}

    /// The correction for a step of `dt` seconds. Throws `std::out_of_range` unless `dt` is positive.
    float Calculate(float current, float target, float dt);
    void Reset();

    float kP = 1.0f;
    float kI = 0.0f;
    float kD = 0.0f;

private:
    float prevError = 0.0f;
    float integral = 0.0f;  ///< error × s
};

}  // namespace GameCore
