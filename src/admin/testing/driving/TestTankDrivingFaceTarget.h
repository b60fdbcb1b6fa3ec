#pragma once

#include "engine/scene/Component.h"

namespace Vuroza::UnitComponents {
class TankDriving;
}

namespace Vuroza::Test {

/// Sends a tank to a point and logs how far its front is from facing the point's forward, for tuning the tank's turn.
class TestTankDrivingFaceTarget : public Engine::Component {
public:
    static void Describe(Engine::Fields<TestTankDrivingFaceTarget>& fields);

protected:
    void OnStarted() override;

private:
    void OnFrame() override;

    Engine::Ref<UnitComponents::TankDriving> _tankDriving;
    Engine::Ref<Engine::Transform> _targetPositionAndDirection;
};

}  // namespace Vuroza::Test
