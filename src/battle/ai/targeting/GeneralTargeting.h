#pragma once

#include <algorithm>
#include <vector>

#include "battle/ai/targeting/FightTarget.h"
#include "engine/scene/Component.h"

// The targeting contracts for any `IFightTarget`. Units fight through those of TargetingContracts.h, which know of
// priorities and of the game's teams.

namespace Template::FightTargets {

using TargetList = std::vector<Engine::Ref<IFightTarget>>;

/// Keeps the list of the targets in sight; a loop over it walks them.
class IFightTargetDetector {
public:
    virtual ~IFightTargetDetector() = default;

    virtual const TargetList& Targets() const = 0;
    virtual bool IsDetected(const Engine::Ref<IFightTarget>& target) const = 0;

    TargetList::const_iterator begin() const { return Targets().begin(); }
    TargetList::const_iterator end() const { return Targets().end(); }

    Engine::Event<Engine::Ref<IFightTarget>> TargetDetectedEvent;
    Engine::Event<Engine::Ref<IFightTarget>> TargetLostEvent;
};

class FightTargetDetectorBase : public Engine::Component, public IFightTargetDetector {
public:
    bool IsDetected(const Engine::Ref<IFightTarget>& target) const override {
        return std::find(begin(), end(), target) != end();
    }
};

/// Picks the target to attack.
class IFightTargetSelector {
public:
    virtual ~IFightTargetSelector() = default;

    virtual Engine::Ref<IFightTarget> CurrentTarget() const = 0;
    virtual void ForceTarget(const Engine::Ref<IFightTarget>& target) = 0;

    /// The new target may be none.
    Engine::Event<Engine::Ref<IFightTargetSelector>, Engine::Ref<IFightTarget>> TargetChangedEvent;
};

namespace IFightTargetSelectorExtensions {
inline bool HasTarget(const IFightTargetSelector& selector) { return static_cast<bool>(selector.CurrentTarget()); }
}  // namespace IFightTargetSelectorExtensions

class FightTargetSelectorBase : public Engine::Component, public IFightTargetSelector {};

class IBeingTargetedDetector;

/// The detector that sends it, and the hunter.
using BeingTargetedHandler = Engine::Event<Engine::Ref<IBeingTargetedDetector>, Engine::Ref<IFightTarget>>;

/// Keeps the list of the hunters: the targets whose selector aims at its owner.
class IBeingTargetedDetector {
public:
    virtual ~IBeingTargetedDetector() = default;

    virtual Engine::Ref<IFightTarget> Owner() const = 0;
    virtual const TargetList& BeingTargetedByEnemies() const = 0;
    virtual bool IsBeingTargeted() const = 0;
    virtual bool IsBeingTargetedBy(const Engine::Ref<IFightTarget>& enemy) const = 0;

    BeingTargetedHandler HunterAddedEvent;
    BeingTargetedHandler HunterRemovedEvent;
};

class BeingTargetedDetectorBase : public Engine::Component, public IBeingTargetedDetector {};

/// A target that fights back, and whose own aim can be inspected.
class IActiveFightTarget : public IFightTarget {
public:
    virtual Engine::Ref<IFightTargetSelector> FightTargetSelector() const = 0;
    virtual Engine::Ref<IBeingTargetedDetector> BeingTargetedDetector() const = 0;
};

}  // namespace Template::FightTargets
