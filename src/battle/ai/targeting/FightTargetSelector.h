#pragma once

#include <optional>

#include "battle/ai/targeting/TargetingContracts.h"
#include "battle/units/UnitInterfaces.h"
#include "toolkit/maths/Scope.h"

namespace Vuroza::UnitComponents {

/// Picks a unit's target by threat: an enemy that aims at the unit and that no ally engages comes first, then the
/// nearest. It picks, holds the choice for up to 2 s or until something calls for a new look, and picks again. A forced
/// target wins while it lives. A target whose object is gone counts as absent.
class FightTargetSelector : public FightTargetSelectorBase, public GameCore::IDeathable {
public:
    static void Describe(Engine::Fields<FightTargetSelector>& fields);

    FightTargetRef CurrentTarget() const override;
    void ForceTarget(const FightTargetRef& target) override;
    /// Starts selecting unless it does already.
    void Reset() override;
    void Death() override;

    /// Only these count as worth shooting at, until the list is reset.
    void SetWhiteList(std::vector<FightTargetRef> targets);
    void ResetWhiteList();

    bool TargetInMaxRange(const FightTargetRef& target) const;
    bool TargetInMinRange(const FightTargetRef& target) const;
    /// The range in force, m. The detector sees as far as its minimum.
    GameCore::Scope AttackRange() const { return useOverridedRange ? attackRangeOverride : attackRange; }

    /// 0 to 5: 5 for an enemy that aims at this unit and that nobody else engages.
    int CalculateThreat(const FightTargetRef& enemy) const;
    /// The same for any unit, from the detector of those that aim at it and its current target.
    static int CalculateThreat(const FightTargetRef& enemy, const IBeingTargetedDetector* ourHunters,
                               const FightTargetRef& currentTarget);
    FightTargetRef SelectBestTargetUsingThreat();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void SetCurrentTarget(const FightTargetRef& target);
    virtual bool IsVisible(const Engine::Ref<Engine::Transform>& targetTransform) const { return true; }

private:
    Engine::Routine SelectTargetRoutine();
    Engine::Routine PickBestTarget();
    Engine::Routine HoldTarget();
    void StartSelection();

    bool CheckTargetIsEffective(const FightTargetRef& target) const;
    /// The hunters whose objects still exist.
    std::vector<FightTargetRef> Hunters() const;
    void OnNewTargetInRange(FightTargetRef target);
    void OnBeingTargeted(Engine::Ref<IBeingTargetedDetector> sender, FightTargetRef hunter);

    Engine::Ref<FightTargetDetectorBase> _detector;
    Engine::Ref<BeingTargetedDetectorBase> _beingTargetedDetector;
    FightTargetRef _currentTargetCache;
    Engine::RoutineHandle _mainRoutine;
    bool _wasRunning = false;  ///< when it was switched off
    FightTargetRef _forcedTarget;
    bool _checkBetterTargetRequired = false;
    bool _drawGizmos = false;
    bool _showLog = false;
    GameCore::Scope attackRange{18, 25};
    bool useOverridedRange = false;
    GameCore::Scope attackRangeOverride{0, 0};
    bool _checkPriority = false;
    std::optional<std::vector<FightTargetRef>> _whiteList;
};

}  // namespace Vuroza::UnitComponents
