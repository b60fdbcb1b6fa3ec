#pragma once

#include <memory>
#include <string>

#include "battle/ai/states/UnitStateMachine.h"
#include "battle/units/parts/UnitKinds.h"

namespace Engine {
class Animator;
}

namespace Template::CharacterMovement {
class CharacterMovementWithNavMesh;
}

namespace Vuroza::UnitComponents {
class BeingTargetedDetectorBase;
class FightControllerBase;
}  // namespace Vuroza::UnitComponents

namespace GameCore {

namespace Infantry {
class SoldierDeathBehaviour;
}

class SoldierMovementController;
class SoldierSquad;

/// The parts of a soldier, in one place.
class SoldierSettings : public Engine::Component {
public:
    static void Describe(Engine::Fields<SoldierSettings>& fields);

    const Engine::Ref<GameCore::Unit>& Unit() const { return _unit; }
    const Engine::Ref<Engine::Animator>& Animator() const { return _animator; }
    const std::string& WeaponAnimationLayer() const { return _weaponAnimationLayer; }
    const Engine::Ref<Template::CharacterMovement::CharacterMovementWithNavMesh>& Movement() const { return _movement; }
    const Engine::Ref<SoldierMovementController>& MovementController() const { return _movementController; }
    const Engine::Ref<::Vuroza::UnitComponents::BeingTargetedDetectorBase>& BeingTargetedDetector() const {
        return _beingTargetedDetector;
    }
    const Engine::Ref<::Vuroza::UnitComponents::FightControllerBase>& FightController() const {
        return _fightController;
    }
    const Engine::Ref<Infantry::SoldierDeathBehaviour>& DeathHandler() const { return _deathHandler; }

    /// Takes the parts from the children.
    void FillComponents();

protected:
    void OnCreated() override;

private:
    Engine::Ref<GameCore::Unit> _unit;
    Engine::Ref<Engine::Animator> _animator;
    std::string _weaponAnimationLayer = "Rifle";
    Engine::Ref<Template::CharacterMovement::CharacterMovementWithNavMesh> _movement;
    Engine::Ref<SoldierMovementController> _movementController;
    Engine::Ref<::Vuroza::UnitComponents::BeingTargetedDetectorBase> _beingTargetedDetector;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    Engine::Ref<Infantry::SoldierDeathBehaviour> _deathHandler;
};

/// A foot soldier. It serves in a squad, follows its marker of the formation and shoots at the squad's target.
class Soldier : public UnitTypeBase, public IDeathable, public IHaveStateMachine {
public:
    static void Describe(Engine::Fields<Soldier>& fields);

    Engine::Ref<GameCore::Unit> Unit() const override;
    const Engine::Ref<Template::CharacterMovement::CharacterMovementWithNavMesh>& Movement() const;
    const Engine::Ref<SoldierMovementController>& MovementController() const;
    const Engine::Ref<::Vuroza::UnitComponents::BeingTargetedDetectorBase>& BeingTargetedDetector() const;
    const Engine::Ref<::Vuroza::UnitComponents::FightControllerBase>& FightController() const;
    const Engine::Ref<Infantry::SoldierDeathBehaviour>& DeathHandler() const;
    const Engine::Ref<SoldierSettings>& Settings() const { return _soldierSettigns; }

    /// Joins the squad, takes its marker and starts to follow it. Once for each soldier.
    void SetSquad(const Engine::Ref<SoldierSquad>& squad);
    virtual Engine::Ref<SoldierSquad> Squad() const { return _squad; }

    /// The soldier keeps to the cover from now on, as to its marker, and shoots from there.
    void RequestTakeCover(const Engine::Ref<Engine::Transform>& coverPosition);

    void Death() override;
    /// Made on first use.
    std::shared_ptr<Template::StateMachine::StateMachine> StateMachine() const override;

    Engine::Event<Engine::Ref<Soldier>> DeathEvent;

private:
    Engine::Ref<SoldierSettings> _soldierSettigns;
    Engine::Ref<SoldierSquad> _squad;
    mutable std::shared_ptr<Template::StateMachine::StateMachine> _stateMachine;
};

/// An anti-tank soldier: another kind, the same behaviour.
class Soldier_AT : public Soldier {};

}  // namespace GameCore
