#pragma once

#include "battle/ai/targeting/TargetingContracts.h"

namespace GameCore {
class BaseUnit;
class Unit;
}  // namespace GameCore

namespace Vuroza::UnitComponents {

/// A unit's sense of being hunted: it watches the selectors of all live units, and lists those that aim at its owner.
class BeingTargetedDetector : public BeingTargetedDetectorBase {
public:
    static void Describe(Engine::Fields<BeingTargetedDetector>& fields);

    /// The unit that it is set to, or else the first target on its object.
    FightTargetRef Owner() const override;
    const std::vector<FightTargetRef>& BeingTargetedByEnemies() const override { return _beingTargetedByEnemies; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ObserveUnit(Engine::Ref<GameCore::Unit> unit);
    void ForgetUnit(Engine::Ref<GameCore::Unit> unit);
    void OnUnitDied(Engine::Ref<GameCore::BaseUnit> baseUnit);
    void OnFightTargetChanged(Engine::Ref<IFightTargetSelector> sender, FightTargetRef newTarget);

    Engine::Ref<GameCore::Unit> _ownerUnit;
    std::vector<Engine::Ref<GameCore::Unit>> ignoreUnits;
    mutable FightTargetRef _owner;
    std::vector<FightTargetRef> _beingTargetedByEnemies;
    /// With the selector that each was subscribed on, which outlives a change of the unit's own.
    std::vector<std::pair<Engine::Ref<GameCore::Unit>, Engine::Ref<IFightTargetSelector>>> _observedUnitsCache;
    bool _drawGizmos = false;
    bool _showLog = false;
};

}  // namespace Vuroza::UnitComponents
