#pragma once

#include "battle/ai/fight_targets/TargetMap.h"
#include "battle/ai/targeting/GeneralTargeting.h"
#include "engine/core/OrderedMap.h"

namespace Template::FightTargets {

/// Lists who aims at its owner among the owners of all active detectors of this kind: each detector registers its
/// owner's selector, follows the selectors of the others, and tells them when it comes and goes.
class BeingTargetedDetector_Static : public BeingTargetedDetectorBase {
public:
    static void Describe(Engine::Fields<BeingTargetedDetector_Static>& fields);

    /// Throws `std::invalid_argument` if `ownerFightTarget` has no fight target.
    TargetRef Owner() const override;
    const TargetList& BeingTargetedByEnemies() const override { return _hunters; }
    bool IsBeingTargeted() const override { return !_currentHunters.empty(); }
    bool IsBeingTargetedBy(const TargetRef& enemy) const override { return _currentHunters.contains(enemy); }

    Engine::Ref<FightTargetSelectorBase> TargetSelector() const { return _targetSelector; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    using Registry = Engine::OrderedMap<TargetRef, Engine::Ref<IFightTargetSelector>>;
    using DetectorEvent = Engine::Event<Engine::Ref<BeingTargetedDetector_Static>>;

    static inline Engine::Static<Registry> _activeTargetSelectors;
    static inline Engine::Static<DetectorEvent> DetectorAddedEvent;
    static inline Engine::Static<DetectorEvent> DetectorRemovedEvent;

    void OnTargetChanged(Engine::Ref<IFightTargetSelector> selector, TargetRef newTarget);
    void OnDetectorAdded(Engine::Ref<BeingTargetedDetector_Static> detector);
    void OnDetectorRemoved(Engine::Ref<BeingTargetedDetector_Static> detector);
    void Follow(const Engine::Ref<IFightTargetSelector>& selector);
    void StopFollowing(const Engine::Ref<IFightTargetSelector>& selector);
    void RemoveHunter(const TargetRef& hunter);

    Engine::Ref<Engine::SceneObject> _ownerFightTarget;
    mutable TargetRef _owner;
    Engine::Ref<FightTargetSelectorBase> _targetSelector;
    Engine::OrderedMap<TargetRef, Engine::Ref<IFightTargetSelector>> _currentHunters;
    TargetList _hunters;      ///< the keys of `_currentHunters`
    TargetRef _registeredAs;  ///< the owner under which it is in the class-wide map
};

}  // namespace Template::FightTargets
