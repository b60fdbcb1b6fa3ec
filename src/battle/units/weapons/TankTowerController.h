#pragma once

#include "battle/ai/targeting/FightController.h"

namespace GameCore {
class GunController;
class TankTower;
}  // namespace GameCore

namespace Vuroza::UnitComponents {

/// The shooter of a vehicle or an emplacement: keeps the turret on the current target, and fires whenever it is aimed
/// and loaded. Whether a shot is to miss is decided before aiming it, and a miss is aimed beside or above the target.
///
/// It shoots at units, at the player's gun and at a mission squad's foremost living member. Any other target it only
/// follows.
class TankTowerController : public FightControllerBase, public GameCore::IDeathable {
public:
    static void Describe(Engine::Fields<TankTowerController>& fields);

    bool DontShoot() const override { return _dontShoot; }
    void SetDontShoot(bool dontShoot) override { _dontShoot = dontShoot; }
    FightTargetRef CurrentTarget() const override { return _currentTarget; }
    bool HaveTarget() const { return static_cast<bool>(_currentTarget); }

    /// Both also wait for the end of a burst that is under way.
    Engine::Routine ShootUntilDestroyed(FightTargetRef target, StopCondition stopCondition) override;
    Engine::Routine ShootOnce(FightTargetRef target, StopCondition stopCondition) override;

    void Reset() override;
    void Death() override;

    /// Whether nothing but the target and this vehicle lies between the turret and a point a metre above the target.
    bool IsVisible(const Engine::Ref<Engine::Transform>& target) const;

    int DefaultMissChance = 0;  ///< %, for a target without a `ShellingBehaviour`

protected:
    void OnEnabled() override { Reset(); }
    void OnDisabled() override { StopRoutines(); }

private:
    Engine::Routine Engage(FightTargetRef target, StopCondition isOver);
    void StopRoutines();

    Engine::Routine AimAtTarget();
    /// None if it has died or been destroyed.
    FightTargetRef LiveTarget() const;
    bool IsMissDecisionValid() const;
    void CalculateMissParameters();

    Engine::Routine WaitAimOnTargetAndShoot();
    bool CanShoot() const;
    void Shoot();
    Engine::Routine WaitRandomDelay();

    void Log(std::string_view text) const;

    Engine::Ref<GameCore::TankTower> _tower;
    Engine::Ref<GameCore::GunController> _gun;
    bool _dontShoot = false;
    float _missOffsetMultiplier = 2;  ///< a miss is this many of the target's radii off
    bool _useRandomDelayBetweenShots = false;
    float _randomDelayBetweenShotsMinSec = 0;  ///< after the reload
    float _randomDelayBetweenShotsMaxSec = 3;
    bool _showLog = false;

    FightTargetRef _currentTarget;
    FightTargetRef _decidedTarget;  ///< the one that the next shot's miss was decided for; none when that is due
    int currentMissChance = 0;      ///< %
    Engine::Vector3 missOffset;     ///< m, added to the aim point
    bool _waitingShotFlag = false;  ///< `ShootOnce` waits for the next shot
    Engine::RoutineHandle _aimAtTarget;
    Engine::RoutineHandle _shootAtTarget;
};

}  // namespace Vuroza::UnitComponents
