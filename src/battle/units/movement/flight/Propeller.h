#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

class MovementAircraft;
class RotateObject;

/// Spins a propeller of the aircraft on its object: slowly on the ground, fast in the air.
class Propeller : public Engine::Component {
public:
    static void Describe(Engine::Fields<Propeller>& fields);

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void Idle();
    void SpinUp();

    Engine::Ref<RotateObject> propeller;
    int minSpeed = 0;  ///< degrees a second
    int maxSpeed = 0;
    Engine::Ref<MovementAircraft> movementAircraft;
};

}  // namespace GameCore
