#pragma once

#include <vector>

#include "battle/ai/targeting/FightTarget.h"
#include "engine/scene/Component.h"

// How a unit finds a target: a detector lists the enemies that it sees, a being-targeted detector those that aim at
// it, and a selector picks one. Components hold one another through the classes that end in `Base`.

namespace Vuroza::UnitComponents {

using FightTargetRef = Engine::Ref<IFightTarget_Ihw>;

/// Keeps the list of the enemies in sight.
class IFightTargetDetector {
public:
    virtual ~IFightTargetDetector() = default;

    /// m
    virtual float Range() const = 0;
    virtual void SetRange(float range) = 0;

    /// As of the last refresh; read it at once and do not hold on to it.
    virtual const std::vector<FightTargetRef>& TargetsInRange() const = 0;
    virtual bool IsTargetInRange(const FightTargetRef& target) const = 0;
    virtual void UpdateTargets() = 0;

    Engine::Event<FightTargetRef> OnTargetEnterRange;
    Engine::Event<FightTargetRef> OnTargetLeftRange;
};

class FightTargetDetectorBase : public Engine::Component, public IFightTargetDetector {};

/// Picks the target to attack.
class IFightTargetSelector {
public:
    virtual ~IFightTargetSelector() = default;

    virtual FightTargetRef CurrentTarget() const = 0;
    /// Makes this target the choice until it dies.
    virtual void ForceTarget(const FightTargetRef& target) = 0;
    /// Starts selecting again after the selector was stopped.
    virtual void Reset() = 0;

    /// The new target may be none.
    Engine::Event<Engine::Ref<IFightTargetSelector>, FightTargetRef> TargetChangedEvent;
};

class FightTargetSelectorBase : public Engine::Component, public IFightTargetSelector {};

/// The detector that sends it, and the hunter.
using BeingTargetedHandler = Engine::Event<Engine::Ref<IBeingTargetedDetector>, FightTargetRef>;

/// Keeps the list of the hunters: the enemies that aim at its owner.
class IBeingTargetedDetector {
public:
    virtual ~IBeingTargetedDetector() = default;

    virtual FightTargetRef Owner() const = 0;
    /// In the order in which they began to aim.
    virtual const std::vector<FightTargetRef>& BeingTargetedByEnemies() const = 0;

    bool IsBeingTargeted() const { return !BeingTargetedByEnemies().empty(); }
    bool IsBeingTargetedBy(const FightTargetRef& enemy) const;

    BeingTargetedHandler HunterAddedEvent;
    BeingTargetedHandler HunterRemovedEvent;
};

class BeingTargetedDetectorBase : public Engine::Component, public IBeingTargetedDetector {};

}  // namespace Vuroza::UnitComponents
