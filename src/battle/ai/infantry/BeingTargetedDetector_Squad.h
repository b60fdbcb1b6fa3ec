/*
 * Lets a squad be asked about its hunters through the same interface as a single unit, by
 * listening to its members' detectors and keeping a merged list.
 */
#pragma once

#include <vector>

#include "battle/ai/targeting/TargetingContracts.h"

namespace GameCore {

class BaseUnit;
class ISquad;
class SquadBase;
class Unit;

/// Who aims at any member of a squad: the hunters of all its members' own detectors, one entry for each notice.
class BeingTargetedDetector_Squad : public ::Vuroza::UnitComponents::BeingTargetedDetectorBase {
public:
    using FightTargetRef = ::Vuroza::UnitComponents::FightTargetRef;

    static void Describe(Engine::Fields<BeingTargetedDetector_Squad>& fields);

    Engine::Ref<ISquad> Squad() const;
    FightTargetRef Owner() const override;
    // Hands out the live list, which changes as members gain and lose hunters; copy it before
    // doing anything that may raise those events.
    const std::vector<FightTargetRef>& BeingTargetedByEnemies() const override { return _beingTargetedByEnemies; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    using DetectorRef = Engine::Ref<::Vuroza::UnitComponents::IBeingTargetedDetector>;

    void ObserveSquadUnit(const Engine::Ref<Unit>& unit);
    void ForgetSquadUnit(const Engine::Ref<Unit>& unit);
    void OnSquadMemberHunterAdded(const DetectorRef& squadMember, const FightTargetRef& newHunter);
    void OnSquadMemberHunterRemoved(const DetectorRef& squadMember, const FightTargetRef& removedHunter);
    void OnUnitDied(const Engine::Ref<BaseUnit>& baseUnit);

    // Required in Describe, because the callbacks use it without a null test.
    Engine::Ref<SquadBase> _squad;
    std::vector<FightTargetRef> _beingTargetedByEnemies;
    // Holds just units that have a detector; OnUnitDied uses it to tell members from strangers.
    std::vector<Engine::Ref<Unit>> _observedUnits;
    bool _drawGizmos = false;
    bool _showLog = false;
};

}  // namespace GameCore
