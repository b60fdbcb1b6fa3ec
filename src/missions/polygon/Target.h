#pragma once

#include "battle/units/statics/StaticUnit.h"
#include "game/economy/RewardManager.h"

namespace Engine {
class ParticleSystem;
class SplineFollower;
}  // namespace Engine

namespace GameCore {

class DunmarTweener;
class TargetPointerInstaller;

/// A pop-up target of the practice range. It is up while enabled, rides its rail, hides now and then (and counts as
/// dead meanwhile, so hits do nothing), and comes back by itself a while after it is destroyed.
class Target : public StaticUnit {
public:
    using ETargetType = PolygonData::ETargetType;

    static void Describe(Engine::Fields<Target>& fields);

    ETargetType TargetType() const { return _targetType; }
    float Scores() const { return _scores; }
    /// Progress 0 is up, 1 hidden.
    const Engine::Ref<DunmarTweener>& DeathTween() const { return _deathTween; }
    const Engine::Ref<DunmarTweener>& RotateTween() const { return _rotateTween; }
    const Engine::Ref<Engine::Transform>& PointerTransform() const { return pointerTransform; }

    /// Brings it up with its show animation.
    void Activate();
    /// Bound to points of its rail: hides it for a while, or turns it away (and back on the next call).
    void PlaySplineHideAnim();
    void PlaySplineRotateAnim();
    /// One more periodic-hide loop.
    void EndLifeTime();

    /// A target that is down, not yet brought up or waiting to come back, takes no hits.
    void TakeDamage(const DamagePtr& damage) override;

    Engine::Event<Engine::Ref<Target>> OnTargetDie;
    /// The controller may still bring it up for the first time.
    bool IsCanBeActivated = true;
    /// Waiting to come back.
    bool IsCooldown = false;

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnDied() override;
    void SetFollowing(bool following) const;

    Engine::Routine LifeTimeLoop();
    Engine::Routine HideRoutine();
    Engine::Routine RotateRoutine();
    Engine::Routine CooldownRoutine();

    ETargetType _targetType = ETargetType::Small;
    float _scores = 1;
    Engine::Ref<DunmarTweener> _deathTween;
    Engine::Ref<DunmarTweener> _rotateTween;
    Engine::Ref<Engine::ParticleSystem> vfx;
    Engine::Ref<TargetPointerInstaller> targetPointerInstaller;
    Engine::Ref<Engine::Transform> pointerTransform;
    Engine::Ref<Engine::SplineFollower> splineFollower;
    float cooldownTime = 0;  ///< s of game time from destruction to coming back
    float hideDuration = 0;  ///< real s that a periodic hide lasts
    bool isHaveLiveTime = true;
    float lifeTime = 0;  ///< s of game time up between two periodic hides
    bool isDestroyOnDeath = false;
    Engine::Ref<Engine::SceneObject> targetMesh;
    Engine::Ref<Engine::ParticleSystem> destroyVFX;
};

}  // namespace GameCore
