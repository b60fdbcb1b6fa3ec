#pragma once

#include <memory>
#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace GameCore {

class CannonConfig;
class CannonController;
class IPvpMatchContext;
class PlayerUnit;
class PvpBotCannonController;
class PvpBot_FightTargetSelector;
class PvpCannonPosition;
class PvpCannonPositionSwitch;
class PvpCannonPositionSwitch_Bot;
class PvpCannonPositionSwitch_ObservablePlayer;
class PvpCannonTargetDetector;
class PvpPlayer;
class PvpPlayerInitData_Bot;
class TankCannonController;
class TankTower;

/// The gun that stands for one side of a match, on one of its side's firing positions.
class PvpCannon : public Engine::Component {
public:
    static void Describe(Engine::Fields<PvpCannon>& fields);

    const Engine::Ref<PlayerUnit>& GetUnit() const { return _unit; }
    const Engine::Ref<PvpPlayer>& Owner() const { return _owner; }
    /// Also writes the owner's name over the gun, when it has a label for it.
    void SetOwner(const Engine::Ref<PvpPlayer>& owner);
    Engine::Ref<PvpCannonPositionSwitch> CannonPositionSwitch() const { return GetCannonPositionSwitch(); }

    virtual Engine::Ref<PvpCannonPositionSwitch> GetCannonPositionSwitch() const = 0;

    Engine::Event<Engine::Ref<PvpCannon>, Engine::Ref<PvpCannonPosition>> SwitchPositionEvent;
    Engine::Event<Engine::Ref<PvpCannon>, DamagePtr> DamagedEvent;
    /// Once a gun.
    Engine::Event<Engine::Ref<PvpCannon>, DamagePtr> DeathEvent;

protected:
    /// Throws for a gun without a `PlayerUnit` of its own.
    void OnStarted() override;

    Engine::Ref<PlayerUnit> _unit;  ///< found among its own and its children's components when not given

private:
    void OnUnitDamaged(const Engine::Ref<PlayerUnit>& unit, const DamagePtr& damage);
    void OnUnitDeath(const Engine::Ref<PlayerUnit>& unit, const DamagePtr& damage);
    void OnSwitchPosition(const Engine::Ref<PvpCannonPositionSwitch>& positionSwitch,
                          const Engine::Ref<PvpCannonPosition>& position);

    Engine::Ref<PvpPlayer> _owner;
    Engine::Ref<Engine::Label> _playerName;
};

/// A bot's gun: a turret that its own controller aims and fires.
///
/// The gun owns its copy of the stat records, so that what one bot's upgrades and crew do to them reaches no other
/// bot of the same template.
class PvpCannon_Bot : public PvpCannon {
public:
    static void Describe(Engine::Fields<PvpCannon_Bot>& fields);

    /// Once, right after the gun is made.
    void Set(const Engine::Ref<IPvpMatchContext>& matchContext, const Engine::Ref<PvpPlayer>& owner,
             const Engine::Ref<PvpPlayer>& observablePlayer, const std::vector<Engine::Ref<PvpPlayer>>& otherEnemies,
             const PvpPlayerInitData_Bot& botInitData);

    /// The turret's yaw becomes [-maxLeftAngle, maxRightAngle] and the detector's cone that wide, in degrees.
    void SetTurnAngles(float maxLeftAngle, float maxRightAngle);
    /// To the limits of the gun's own stats.
    void ResetTurnAngles();
    void ResetRotation();

    const Engine::Ref<PvpBot_FightTargetSelector>& GetFightTargetSelector() const { return _fightTargetSelector; }
    const Engine::Ref<TankCannonController>& Gun() const { return _gun; }
    const Engine::Ref<TankTower>& GetTower() const { return _tower; }
    const Engine::Ref<PvpBotCannonController>& BotCannonController() const { return _botCannonController; }
    Engine::Ref<PvpCannonPositionSwitch> GetCannonPositionSwitch() const override;
    const Engine::Ref<Engine::Transform>& PlayerNamePosition() const { return _playerNamePosition; }
    /// The gun's own stats; none before `Set`.
    const std::shared_ptr<CannonConfig>& Config() const { return _config; }

private:
    void OnCannonDeath(const Engine::Ref<PlayerUnit>& unit, const DamagePtr& damage);

    Engine::Ref<PvpBot_FightTargetSelector> _fightTargetSelector;
    Engine::Ref<PvpCannonTargetDetector> _cannonTargetDetector;  ///< its view cone follows the turn limits
    Engine::Ref<PvpCannonTargetDetector> _targetDetector;        ///< started by `Set`
    Engine::Ref<TankTower> _tower;
    Engine::Ref<TankCannonController> _gun;
    Engine::Ref<PvpBotCannonController> _botCannonController;
    Engine::Ref<PvpCannonPositionSwitch_Bot> _cannonPositionSwitch;
    Engine::Ref<CannonConfig> _cannonConfig;  ///< the pattern of the stats
    std::shared_ptr<CannonConfig> _config;
    Engine::Ref<Engine::Transform> _playerNamePosition;  ///< where the name label floats
};

/// The player's own gun, as one side of a match.
class PvpCannon_ObservablePlayer : public PvpCannon {
public:
    static void Describe(Engine::Fields<PvpCannon_ObservablePlayer>& fields);

    /// Also hangs the gun's normal view camera where a moved gun takes it along.
    void Set(const Engine::Ref<PlayerUnit>& unit,
             const Engine::Ref<PvpCannonPositionSwitch_ObservablePlayer>& positionSwitch,
             const Engine::Ref<CannonController>& cannonController);

    Engine::Ref<PvpCannonPositionSwitch> GetCannonPositionSwitch() const override;
    const Engine::Ref<PvpCannonPositionSwitch_ObservablePlayer>& PositionSwitch() const {
        return _cannonPositionSwitch;
    }
    const Engine::Ref<CannonController>& GetCannonController() const { return _cannonController; }

private:
    Engine::Ref<PvpCannonPositionSwitch_ObservablePlayer> _cannonPositionSwitch;
    Engine::Ref<CannonController> _cannonController;
};

}  // namespace GameCore
