#pragma once

#include <limits>

#include "engine/core/Maths.h"

/// Evenly accelerated motion, in metres and seconds.
namespace Template::Tools::KinematicsExtensions {

inline float CalculateDisplacement(float startSpeed, float acceleration, float timeSec) {
    return startSpeed * timeSec + acceleration * timeSec * timeSec * 0.5f;
}

/// False, with the largest float in both results, if the acceleration does not lead to that speed.
inline bool CalculateSpeedChange(float startSpeed, float acceleration, float targetSpeed, float& displacement,
                                 float& timeSec) {
    if (acceleration == 0.0f || Engine::Sign(targetSpeed - startSpeed) != Engine::Sign(acceleration)) {
        displacement = timeSec = std::numeric_limits<float>::max();
        return false;
    }
    timeSec = (targetSpeed - startSpeed) / acceleration;
    displacement = CalculateDisplacement(startSpeed, acceleration, timeSec);
    return true;
}

inline float CalculateDisplacementForSpeedChange(float startSpeed, float targetSpeed, float targetTimeSec,
                                                 float& acceleration) {
    acceleration = (targetSpeed - startSpeed) / targetTimeSec;
    return CalculateDisplacement(startSpeed, acceleration, targetTimeSec);
}

}  // namespace Template::Tools::KinematicsExtensions
