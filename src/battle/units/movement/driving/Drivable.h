#pragma once

#include "engine/scene/Component.h"

namespace Vuroza::UnitComponents {

/// The controls of a vehicle. They stay as they were last set.
class IDrivable {
public:
    virtual ~IDrivable() = default;

    /// x steers, from -1 (left) to 1; y is the thrust, from -1 (reverse) to 1.
    virtual Engine::Vector2 Input01() const = 0;
    virtual void SetInput01(Engine::Vector2 input) = 0;

    /// Anything above 0 brakes fully.
    virtual float Brake01() const = 0;
    virtual void SetBrake01(float brake) = 0;
};

class Drivable : public Engine::Component, public IDrivable {
public:
    Engine::Vector2 Input01() const override { return _input01; }
    void SetInput01(Engine::Vector2 input) override { _input01 = input; }
    float Brake01() const override { return _brake01; }
    void SetBrake01(float brake) override { _brake01 = brake; }

    float SteeringInput() const { return _input01.x; }
    float ThrustInput() const { return _input01.y; }

private:
    Engine::Vector2 _input01;
    float _brake01 = 0;
};

/// Lets a developer drive a vehicle with the arrow keys, and brake with the space bar.
class DrivableKeyboardInput : public Engine::Component {
public:
    static void Describe(Engine::Fields<DrivableKeyboardInput>& fields);

private:
    void OnFrame() override;

    Engine::Ref<Drivable> _car;
};

}  // namespace Vuroza::UnitComponents
