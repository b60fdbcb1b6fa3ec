#pragma once

#include <memory>
#include <vector>

#include "battle/ai/infantry/Squad.h"
#include "battle/ai/infantry/SquadMovement.h"
#include "battle/units/Team.h"

namespace Template::CharacterMovement {
class CharacterMovementWithNavMesh;
}

namespace Template::StateMachine {
class IStateInitializer;
}

namespace Vuroza::UnitComponents {
class FightControllerBase;
}

namespace GameCore {

class BeingTargetedDetector_Squad;
class Soldier;
class SoldierSquadFormationManager;
class UnitStateMachine;

/// Up to six soldiers that march as one: the squad walks by its own agent, each soldier after its marker of the
/// formation, and they all shoot at what the squad's selector picks. The soldiers are not below the squad's object.
class SoldierSquad : public SquadBase {
public:
    static void Describe(Engine::Fields<SoldierSquad>& fields);

    std::vector<Engine::Ref<Unit>> Units() const override;
    const std::vector<Engine::Ref<Soldier>>& Soldiers() const { return _soldiers; }
    /// On active objects, with living units, in list order.
    std::vector<Engine::Ref<Soldier>> AliveSoldiers() const;

    bool IsAlive() const override { return !AliveSoldiers().empty(); }
    bool IsSceneObjectDestroyed() const override { return IsDestroyed(); }
    Team GetTeam() const override { return _team; }
    int TeamId() const override { return _team.id; }
    /// Any other side but 0; neutrals and spies do not count here.
    bool IsEnemy(const ::Template::FightTargets::IHaveTeam& another) const override;
    /// Throws: a squad has no priority of its own.
    int Priority() const override;
    Engine::Ref<::Vuroza::UnitComponents::IBeingTargetedDetector> BeingTargetedDetector() const override;

    /// Set up on first use.
    Engine::Ref<SoldierSquadFormationManager> FormationManager();
    /// The soldier's marker; throws for one without.
    Engine::Ref<Engine::Transform> GetFormationPosition(const Engine::Ref<Soldier>& soldier);

    /// Sends the living soldiers to the positions, one each, and fights from there.
    void RequestTakeCover(const Engine::Ref<class SquadPositionDefinition>& squadPosition);

    const Engine::Ref<Template::CharacterMovement::CharacterMovementWithNavMesh>& Movement() const { return _movement; }
    const Infantry::SquadMoveSpeedSettings& MoveSpeedSettings() const { return _moveSpeedSettings; }
    const Engine::Ref<SoldierSquadMovementController>& MovementController() const { return _movementController; }
    const Engine::Ref<::Vuroza::UnitComponents::FightTargetDetectorBase>& TargetDetector() const {
        return _targetDetector;
    }
    const Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase>& TargetSelector() const {
        return _targetSelector;
    }
    const Engine::Ref<::Vuroza::UnitComponents::FightControllerBase>& FightController() const {
        return _fightController;
    }
    const Engine::Ref<UnitStateMachine>& StateMachine() const { return _stateMachine; }

    /// Takes the parts from the children.
    void FillComponents();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void OnSoldierDied(const Engine::Ref<Soldier>& soldier);

    Team _team;
    std::vector<Engine::Ref<Soldier>> _soldiers;
    Engine::Ref<SoldierSquadFormationManager> _formationManager;
    bool _formationManagerInit = false;
    Engine::Ref<Template::CharacterMovement::CharacterMovementWithNavMesh> _movement;
    Infantry::SquadMoveSpeedSettings _moveSpeedSettings;
    Engine::Ref<SoldierSquadMovementController> _movementController;
    Engine::Ref<BeingTargetedDetector_Squad> _beingTargetedDetector;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetDetectorBase> _targetDetector;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _targetSelector;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    Engine::Ref<UnitStateMachine> _stateMachine;
    std::shared_ptr<Template::StateMachine::IStateInitializer> _baseState;
};

}  // namespace GameCore
