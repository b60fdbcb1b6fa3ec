#pragma once

#include <optional>
#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Animator;
}

namespace GameCore {
class RigidbodyRagdoll;
class Unit;
}  // namespace GameCore

namespace GameCore::Infantry {

/// How long a fallen soldier lies before it sinks into the ground, and how long that takes.
class SoldierDeathAnimationSettings : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<SoldierDeathAnimationSettings>& fields);

    float SinkAfterTimeSec() const { return _sinkAfterTimeSec; }
    float SinkTimeSec() const { return _sinkTimeSec; }

private:
    float _sinkAfterTimeSec = 3;
    float _sinkTimeSec = 3;
};

/// A soldier's fall: limp, thrown by a blast, and then sunk out of sight.
class SoldierDeathBehaviour : public Engine::Component {
public:
    static void Describe(Engine::Fields<SoldierDeathBehaviour>& fields);

    /// The damage is the owner's last one unless given. Ends with its object switched off.
    Engine::Routine Death(float collidersEnableDelay, DamagePtr damageData);

protected:
    static constexpr float SinkDepth = 2;     ///< m
    static constexpr float BlastLift = 0.3f;  ///< m

    void OnCreated() override;
    /// Lets the body go limp and throws it by the damage, which may be none: only a blast lifts and pushes it.
    virtual void Throw(float collidersEnableDelay, const DamagePtr& damage);
    /// Lifts the owner's body, or else this object, a little before a push.
    void Lift();
    /// Lies for a while, then goes 2 m down into the ground and switches its object off.
    Engine::Routine Sink();

    Engine::Ref<Unit> _owner;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<SoldierDeathAnimationSettings> _deathAnimationSettings;
    Engine::Ref<RigidbodyRagdoll> _ragdoll;
    std::vector<Engine::Ref<Engine::SceneObject>> _disableSceneObjects;
};

}  // namespace GameCore::Infantry
