#pragma once

#include <functional>

#include "battle/units/damage/DamageData.h"
#include "engine/scene/Component.h"

namespace Engine {
class Joystick;
}

namespace GameCore {

class GlidingBomb;

/// The stick with which the player steers the gliding bomb.
class UIGlidingBomb : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIGlidingBomb>& fields);

    void Show() { GetObject()->SetActive(true); }
    void Hide() { GetObject()->SetActive(false); }
    /// The stick's direction while it is held.
    std::optional<Engine::Vector2> Input() const;

private:
    Engine::Ref<Engine::Joystick> _joystick;
};

/// The gliding-bomb run: a plane flies in and drops a heavy bomb, the view follows the bomb while the player steers it,
/// and holds on the blast a while.
class GlidingBombController : public Engine::Component {
public:
    using StopCondition = std::function<bool()>;

    static void Describe(Engine::Fields<GlidingBombController>& fields);

    /// On the scaled clock. `stopCondition`, which may be empty, cuts the plane's approach short.
    Engine::Routine Run(StopCondition stopCondition);
    /// A run without a stop condition, for trying it out.
    void AdminRun() { StartRoutine(Run({})); }

    /// The bomb of the run under way or of the last one.
    const Engine::Ref<GlidingBomb>& Bomb() const { return _bomb; }

private:
    Engine::Routine FlyAway();
    /// The plane from one pose to the other at the flying speed; `stop` may end it early.
    Engine::Routine Fly(Engine::Ref<Engine::Transform> from, Engine::Ref<Engine::Transform> to, StopCondition stop);
    void ShowExplosion();

    Engine::Ref<UIGlidingBomb> _uiGlidingBomb;
    Engine::Ref<Engine::Transform> _plane;
    Engine::Ref<Engine::Transform> _flyPlaneFrom;
    Engine::Ref<Engine::Transform> _flyPlaneDropPoint;
    Engine::Ref<Engine::Transform> _flyAway;
    Engine::Ref<Engine::SceneObject> _planeCamera;
    Engine::Ref<Engine::Transform> _bombRoot;
    float _flySpeed = 40;  ///< m/s, of the plane and of the bomb when it leaves
    Engine::Ref<GlidingBomb> _bombTemplate;
    DamageData _damageData;
    Engine::Ref<Engine::SceneObject> _explosionCamera;
    float _explosionShowTimeSec = 3;

    Engine::Ref<GlidingBomb> _bomb;
};

}  // namespace GameCore
