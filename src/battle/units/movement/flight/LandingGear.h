#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Animator;
}

namespace GameCore {

class MovementAircraft;

/// The legs of an aircraft, as they are seen.
class AircraftChassis : public Engine::Component {
public:
    virtual void ReleaseChassis() = 0;
    virtual void RemoveChassis() = 0;
};

/// Legs that an animation moves, on its triggers "Release" and "Remove".
class AnimatorChassis : public AircraftChassis {
public:
    static void Describe(Engine::Fields<AnimatorChassis>& fields);

    void ReleaseChassis() override;
    void RemoveChassis() override;

private:
    Engine::Ref<Engine::Animator> _animator;
};

/// Lowers the gear for the approach of the aircraft on its object, and raises it at take-off.
class LandingGear : public Engine::Component {
public:
    static void Describe(Engine::Fields<LandingGear>& fields);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Release();
    void Retract();

    Engine::Ref<AircraftChassis> _chassis;
    std::vector<Engine::Ref<Engine::SceneObject>> _elements;  ///< active only while the gear is down
    bool removeOnStart = false;

    Engine::Ref<MovementAircraft> _movementAircraft;
};

}  // namespace GameCore
