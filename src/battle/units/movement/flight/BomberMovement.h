#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// Flies a bomber straight ahead. Wherever its curve is below 1, the curve's slope is the bomber's pitch.
class BomberMovement : public Engine::Component {
public:
    static void Describe(Engine::Fields<BomberMovement>& fields);

    /// The run spans twice the distance from the bomber's start to its target.
    void Set(float distanceToTarget) { distance = 2 * distanceToTarget; }

    float speed = 1;       ///< m/s
    float distance = 100;  ///< m, the length of the run

private:
    void OnFrame() override;

    Engine::Curve _curve = Engine::Curve::Constant(1);  ///< over the run, from 0 to 1
    float _timer = 0;                                   ///< s
    float previousPointOnCurve = 1;
};

/// Marks the spot over which a bomber spreads its bombs.
class BomberTarget : public Engine::Component {
public:
    static void Describe(Engine::Fields<BomberTarget>& fields);

    /// m
    float Radius() const { return static_cast<float>(_radius); }

private:
    void OnLateFrame() override;

    int _radius = 0;
};

}  // namespace GameCore
