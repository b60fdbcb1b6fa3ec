#pragma once

#include "battle/ai/targeting/FightController.h"
#include "battle/units/UnitInterfaces.h"

namespace GameCore {

/// A squad's shooter, which fires nothing itself: it holds the squad's target, at which each soldier shoots with his
/// own controller.
class SoldierSquadFightController : public ::Vuroza::UnitComponents::FightControllerBase, public IDeathable {
public:
    using FightTargetRef = ::Vuroza::UnitComponents::FightTargetRef;
    using StopCondition = ::Vuroza::UnitComponents::StopCondition;

    static void Describe(Engine::Fields<SoldierSquadFightController>& fields);

    bool DontShoot() const override { return _dontShoot; }
    void SetDontShoot(bool dontShoot) override { _dontShoot = dontShoot; }
    FightTargetRef CurrentTarget() const override { return _currentTarget; }
    bool HaveTarget() const { return static_cast<bool>(_currentTarget); }

    /// Holds the target until it dies or another takes its place; the condition is not asked.
    Engine::Routine ShootUntilDestroyed(FightTargetRef target, StopCondition stopCondition) override;
    /// Throws: only soldiers shoot once.
    Engine::Routine ShootOnce(FightTargetRef target, StopCondition stopCondition) override;
    void Reset() override {}

    void Death() override { _currentTarget = nullptr; }

private:
    bool _dontShoot = false;
    bool _drawGizmos = false;
    FightTargetRef _currentTarget;
};

}  // namespace GameCore
