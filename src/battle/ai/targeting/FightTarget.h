#pragma once

#include "battle/units/UnitInterfaces.h"
#include "engine/core/Event.h"

namespace Engine {
class Transform;
}

namespace GameCore {
class PlayerUnit;
class ShellingBehaviour;
class Unit;
}  // namespace GameCore

namespace Template::FightTargets {

/// A side, as far as targeting cares.
class IHaveTeam {
public:
    virtual ~IHaveTeam() = default;

    virtual int TeamId() const = 0;
    virtual bool IsEnemy(const IHaveTeam& another) const = 0;
};

/// What can be aimed at. It is held by an `Engine::Ref`, which tests false once the target is destroyed.
class IFightTarget : public IHaveTeam {
public:
    virtual Engine::Ref<Engine::Transform> GetTransform() const = 0;
    virtual bool IsAlive() const = 0;
    virtual bool IsSceneObjectDestroyed() const = 0;

    Engine::Event<Engine::Ref<IFightTarget>> IsAliveChangedEvent;
};

}  // namespace Template::FightTargets

namespace Vuroza::UnitComponents {

class IBeingTargetedDetector;
class IFightTargetSelector;

/// A target of the game's own units: a unit, a squad or the player's gun.
class IFightTarget_Ihw : public Template::FightTargets::IFightTarget, public GameCore::IHaveTeam {
public:
    /// Higher is more important.
    virtual int Priority() const = 0;
};

/// A target that is a unit. It may lack any of the three parts.
class IUnitFightTarget : public IFightTarget_Ihw {
public:
    virtual Engine::Ref<GameCore::Unit> GetUnit() = 0;
    virtual Engine::Ref<IFightTargetSelector> GetFightTargetSelector() const = 0;
    virtual Engine::Ref<IBeingTargetedDetector> GetBeingTargetedDetector() const = 0;
    virtual Engine::Ref<GameCore::ShellingBehaviour> GetShellingBehaviour() const = 0;
};

/// A target that is the player's gun.
class IPlayerFightTarget : public IFightTarget_Ihw {
public:
    virtual Engine::Ref<GameCore::PlayerUnit> GetUnit() = 0;
    virtual Engine::Ref<GameCore::ShellingBehaviour> GetShellingBehaviour() const = 0;
};

}  // namespace Vuroza::UnitComponents

namespace GameCore {
using ::Template::FightTargets::IFightTarget;
using ::Vuroza::UnitComponents::IFightTarget_Ihw;
using ::Vuroza::UnitComponents::IPlayerFightTarget;
using ::Vuroza::UnitComponents::IUnitFightTarget;
}  // namespace GameCore
