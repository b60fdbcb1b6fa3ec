#pragma once

#include <functional>

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"

// A unit kind wires a unit's parts together and runs its behaviour. docs/content/behaviour.md tells how a template
// sets one up.

namespace Template::StateMachine {
class IStateInitializer;
class StateMachine;
}  // namespace Template::StateMachine

namespace Vuroza::UnitComponents {
class BeingTargetedDetectorBase;
class FightControllerBase;
class FightTargetDetectorBase;
class FightTargetSelectorBase;
class IBeingTargetedDetector;
class IFightController;
class IFightTargetDetector;
class IFightTargetSelector;
class IPathfindingMovement;
class MoveTowardsTargetBase;
class PathfindingMovementBase;
}  // namespace Vuroza::UnitComponents

namespace GameCore {

class DamageZoneTrack;
class RepairController;
class StunController;
class Unit;
class UnitPresentationConfig;
class UnitStateBase;
class UnitStateMachine;

class IUnitType {
public:
    virtual ~IUnitType() = default;
    virtual Engine::Ref<GameCore::Unit> Unit() const = 0;
};

class UnitTypeBase : public Engine::Component, public IUnitType {};

class IBattleVehicleUnitType {
public:
    virtual ~IBattleVehicleUnitType() = default;

    virtual Engine::Ref<UnitStateMachine> StateMachine() const = 0;
    virtual Engine::Ref<::Vuroza::UnitComponents::IPathfindingMovement> MovementController() const = 0;
    virtual Engine::Ref<::Vuroza::UnitComponents::IBeingTargetedDetector> BeingTargetedDetector() const = 0;
    virtual Engine::Ref<::Vuroza::UnitComponents::IFightTargetDetector> TargetDetector() const = 0;
    virtual Engine::Ref<::Vuroza::UnitComponents::IFightTargetSelector> TargetSelector() const = 0;
    virtual Engine::Ref<::Vuroza::UnitComponents::IFightController> FightController() const = 0;
    virtual Engine::Ref<GameCore::RepairController> RepairController() const = 0;
};

/// The team of the vehicle kind's unit; none without one.
Team TeamOf(const IBattleVehicleUnitType& vehicle);

/// A vehicle that drives and fights. Its behaviour starts at each activation from the base state, or idles; a track
/// hit or a stun interrupts the state under way, and a fresh base state follows the halt.
class BattleVehicleUnitType : public UnitTypeBase, public IBattleVehicleUnitType {
public:
    static void Describe(Engine::Fields<BattleVehicleUnitType>& fields);

    Engine::Ref<GameCore::Unit> Unit() const override { return _unit; }
    Engine::Ref<UnitStateMachine> StateMachine() const override { return _stateMachine; }
    Engine::Ref<::Vuroza::UnitComponents::IPathfindingMovement> MovementController() const override;
    Engine::Ref<::Vuroza::UnitComponents::IBeingTargetedDetector> BeingTargetedDetector() const override;
    Engine::Ref<::Vuroza::UnitComponents::IFightTargetDetector> TargetDetector() const override;
    Engine::Ref<::Vuroza::UnitComponents::IFightTargetSelector> TargetSelector() const override;
    Engine::Ref<::Vuroza::UnitComponents::IFightController> FightController() const override;
    Engine::Ref<GameCore::RepairController> RepairController() const override { return _repairController; }
    Engine::Ref<GameCore::StunController> StunController() const { return stunController; }

    const std::shared_ptr<Template::StateMachine::IStateInitializer>& BaseState() const { return _baseState; }
    void SetBaseState(std::shared_ptr<Template::StateMachine::IStateInitializer> baseState);

    /// Authoring aids.
    void FillComponents();
    void GetStateInitializerComponents();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::shared_ptr<UnitStateBase> CreateBaseState() const;
    void OnDamageTrack(Engine::Ref<DamageZoneTrack> track);
    void OnStun();
    using HaltFactory = std::function<std::shared_ptr<UnitStateBase>(
        const Engine::Ref<BattleVehicleUnitType>& self, Engine::Ref<::Vuroza::UnitComponents::MoveTowardsTargetBase>,
        std::function<std::shared_ptr<UnitStateBase>()> createNextState)>;
    /// Asks the state under way, if it can be interrupted, to switch to the halt that `createHalt` makes.
    void Halt(const HaltFactory& createHalt);

    Engine::Ref<GameCore::Unit> _unit;
    Engine::Ref<::Vuroza::UnitComponents::PathfindingMovementBase> _movementController;
    Engine::Ref<::Vuroza::UnitComponents::BeingTargetedDetectorBase> _beingTargetedDetector;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetDetectorBase> _targetDetector;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _targetSelector;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    Engine::Ref<GameCore::RepairController> _repairController;
    Engine::Ref<UnitStateMachine> _stateMachine;
    Engine::Ref<GameCore::StunController> stunController;
    std::shared_ptr<Template::StateMachine::IStateInitializer> _baseState;
};

class IStationaryEmplacementUnitType {
public:
    virtual ~IStationaryEmplacementUnitType() = default;

    virtual Engine::Ref<::Vuroza::UnitComponents::IBeingTargetedDetector> BeingTargetedDetector() const = 0;
    virtual Engine::Ref<::Vuroza::UnitComponents::IFightTargetDetector> TargetDetector() const = 0;
    virtual Engine::Ref<::Vuroza::UnitComponents::IFightTargetSelector> TargetSelector() const = 0;
    virtual Engine::Ref<::Vuroza::UnitComponents::IFightController> FightController() const = 0;
};

/// An emplacement that only fights. Its base state starts at its first frame, on a machine of its own.
class StationaryEmplacementUnitType : public UnitTypeBase, public IStationaryEmplacementUnitType {
public:
    static void Describe(Engine::Fields<StationaryEmplacementUnitType>& fields);

    Engine::Ref<GameCore::Unit> Unit() const override { return _unit; }
    Engine::Ref<::Vuroza::UnitComponents::IBeingTargetedDetector> BeingTargetedDetector() const override;
    Engine::Ref<::Vuroza::UnitComponents::IFightTargetDetector> TargetDetector() const override;
    Engine::Ref<::Vuroza::UnitComponents::IFightTargetSelector> TargetSelector() const override;
    Engine::Ref<::Vuroza::UnitComponents::IFightController> FightController() const override;
    /// Made on first use, with this component as its runner.
    const std::shared_ptr<Template::StateMachine::StateMachine>& StateMachine();

    /// Authoring aids.
    void FillComponents();
    void GetStateInitializerComponents();

protected:
    void OnStarted() override;

    Engine::Ref<GameCore::Unit> _unit;
    Engine::Ref<::Vuroza::UnitComponents::BeingTargetedDetectorBase> _beingTargetedDetector;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetDetectorBase> _targetDetector;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _targetSelector;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    std::shared_ptr<Template::StateMachine::StateMachine> _stateMachine;
    std::shared_ptr<Template::StateMachine::IStateInitializer> BaseState;
};

/// An emplacement whose aim and gun start afresh when its mission begins.
class Pillbox : public StationaryEmplacementUnitType {
protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnMissionEnabled();
};

/// The card that introduces this kind of unit to the player, once.
class UnitPresentation : public Engine::Component {
public:
    static void Describe(Engine::Fields<UnitPresentation>& fields);

    Engine::Ref<UnitPresentationConfig> config;
};

/// Marks a unit's shadow.
class UnitShadow : public Engine::Component {};

}  // namespace GameCore
