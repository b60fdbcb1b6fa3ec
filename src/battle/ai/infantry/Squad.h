#pragma once

#include <vector>

#include "battle/ai/targeting/TargetingContracts.h"
#include "engine/scene/Component.h"

namespace GameCore {

class Unit;

/// A group of units that fights as one target.
class ISquadFightTarget : public IFightTarget_Ihw {
public:
    virtual Engine::Ref<::Vuroza::UnitComponents::IBeingTargetedDetector> BeingTargetedDetector() const = 0;
};

class ISquad : public ISquadFightTarget {
public:
    /// In the order in which they joined, dead ones too.
    virtual std::vector<Engine::Ref<Unit>> Units() const = 0;

    Engine::Event<Engine::Ref<Unit>> OnUnitAdded;
    Engine::Event<Engine::Ref<Unit>> OnUnitRemoved;
};

/// A squad on a scene object, which is where it is as a target.
class SquadBase : public Engine::Component, public ISquad {
public:
    Engine::Ref<Engine::Transform> GetTransform() const override { return Component::GetTransform(); }
};

namespace SquadExtensions {

/// The members on active objects that are not dead.
std::vector<Engine::Ref<Unit>> AliveUnits(const ISquad& squad);

}  // namespace SquadExtensions

}  // namespace GameCore
