#pragma once

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace GameCore {

/// Turns the hangar's view about its pivot as the player drags, with a spin that dies away.
class HangarOrbit : public Engine::Component {
public:
    static void Describe(Engine::Fields<HangarOrbit>& fields);

    bool CanDrag() const { return _canDrag; }
    void SetCanDrag(bool canDrag) { _canDrag = canDrag; }
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float InertiaDamping() const { return inertiaDamping; }
    void SetInertiaDamping(float value) { inertiaDamping = value; }

    /// Stops the spin and turns the pivot back to where it began; dragging waits for the turn to end.
    void AutoRotateToDefault(float duration, Engine::Ease ease);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    void OnDrag(Engine::Vector2 delta);

    Engine::Ref<Engine::Transform> target;  ///< the pivot; the guns do not stand below it
    float speed = 0.0f;                     ///< degrees a second for each pixel of drag
    float inertiaDamping = 0.0f;            ///< of the spin, a second
    float deltaX = 0.0f;
    Engine::Vector3 baseRotation;  ///< degrees
    bool _canDrag = true;
};

}  // namespace GameCore
