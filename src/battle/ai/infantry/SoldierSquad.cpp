/*
 * Binds a list of soldiers into a squad: it links them at creation, finds out who is alive, hands
 * out their formation markers and steers the squad's state machine. Each linked soldier reports
 * its death here, which either rearranges the formation or, when nobody is left, announces the
 * change and deactivates the squad. Whether the squad lives is not stored but worked out from the
 * soldiers at each call. The formation is set up on demand, so it must be reached through
 * FormationManager() and not through the field.
 */
#include "battle/ai/infantry/SoldierSquad.h"

#include <stdexcept>

#include "battle/ai/infantry/BeingTargetedDetector_Squad.h"
#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/ai/infantry/Soldier.h"
#include "battle/ai/infantry/SquadFormation.h"
#include "battle/ai/infantry/SquadStates.h"
#include "battle/ai/states/UnitStateMachine.h"
#include "battle/ai/targeting/FightController.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"

using namespace Engine;
using namespace Template::StateMachine;
using namespace Vuroza::UnitComponents;

namespace GameCore {

std::vector<Ref<Unit>> SquadExtensions::AliveUnits(const ISquad& squad) {
    std::vector<Ref<Unit>> alive;
    for (const auto& unit : squad.Units()) {
        // Null entries, which Units() may contain, are dropped here. A unit on an inactive object
        // is left out even if it is not dead.
        if (unit && unit->GetObject()->IsActiveInHierarchy() && !unit->IsDead()) alive.push_back(unit);
    }
    return alive;
}

REGISTER_TYPE(SoldierSquad, Component);

void SoldierSquad::Describe(Fields<SoldierSquad>& fields) {
    fields.Add("team", &SoldierSquad::_team)
        .Add("soldiers", &SoldierSquad::_soldiers)
        .Required("formationManager", &SoldierSquad::_formationManager)
        .Required("movement", &SoldierSquad::_movement)
        .Add("moveSpeedSettings", &SoldierSquad::_moveSpeedSettings)
        .Required("movementController", &SoldierSquad::_movementController)
        .Required("beingTargetedDetector", &SoldierSquad::_beingTargetedDetector)
        .Add("targetDetector", &SoldierSquad::_targetDetector)
        .Add("targetSelector", &SoldierSquad::_targetSelector)
        .Add("fightController", &SoldierSquad::_fightController)
        .Required("stateMachine", &SoldierSquad::_stateMachine)
        .Add("baseState", &SoldierSquad::_baseState);
}

std::vector<Ref<Unit>> SoldierSquad::Units() const {
    std::vector<Ref<Unit>> units;
    // An empty slot yields null instead of being skipped, so the indices match those of _soldiers.
    for (const auto& soldier : _soldiers) units.push_back(soldier ? soldier->Unit() : nullptr);
    return units;
}

std::vector<Ref<Soldier>> SoldierSquad::AliveSoldiers() const {
    std::vector<Ref<Soldier>> alive;
    for (const auto& soldier : _soldiers) {
        // Unit() is used without a test, so an active soldier in the list must have its unit.
        if (soldier && soldier->GetObject()->IsActiveInHierarchy() && soldier->Unit()->IsAlive())
            alive.push_back(soldier);
    }
    return alive;
}

bool SoldierSquad::IsEnemy(const ::Template::FightTargets::IHaveTeam& another) const {
    // For a squad of team 1, team 2 is an enemy, while 1 and 0 are not. Only the other side is
    // tested against 0, so a squad of team 0 takes every other team for an enemy.
    return another.TeamId() != 0 && another.TeamId() != _team.id;
}

int SoldierSquad::Priority() const { throw std::logic_error("SoldierSquad.Priority is not implemented"); }

Ref<IBeingTargetedDetector> SoldierSquad::BeingTargetedDetector() const { return _beingTargetedDetector; }

Ref<SoldierSquadFormationManager> SoldierSquad::FormationManager() {
    if (!_formationManagerInit) {
        // The manager gets its squad before the update that works out the places.
        _formationManager->SetSquad(this);
        // Set up before the first update, so that an update that throws is not followed by a second set-up that throws.
        _formationManagerInit = true;
        _formationManager->UpdateFormationPosition();
    }
    return _formationManager;
}

Ref<Transform> SoldierSquad::GetFormationPosition(const Ref<Soldier>& soldier) {
    const auto& markers = FormationManager()->FormationPositions();
    const auto found = markers.find(soldier);
    // A missing marker throws instead of giving null; the soldier itself must not be null, since
    // the message reads its path.
    if (found == markers.end())
        throw std::out_of_range(soldier->GetObject()->Path() + " has no place in the formation");
    return found->second;
}

void SoldierSquad::FillComponents() {
    // Overwrites the six parts below. The soldiers, the formation manager and the movement are not
    // looked up and stay as they were set.
    _movementController = GetInChildren<SoldierSquadMovementController>();
    _beingTargetedDetector = GetInChildren<BeingTargetedDetector_Squad>();
    _targetDetector = GetInChildren<FightTargetDetectorBase>();
    _targetSelector = GetInChildren<FightTargetSelectorBase>();
    _fightController = GetInChildren<FightControllerBase>();
    _stateMachine = GetInChildren<UnitStateMachine>();
}

void SoldierSquad::OnCreated() {
    for (const auto& soldier : _soldiers) {
        // Skips empty slots and soldiers already linked to this squad, so that one listed twice is
        // not subscribed and announced twice.
        if (!soldier || soldier->Squad() == this) continue;
        soldier->SetSquad(this);
        soldier->DeathEvent.Subscribe(this, &SoldierSquad::OnSoldierDied);
        OnUnitAdded.Raise(soldier->Unit());
    }
}

void SoldierSquad::OnEnabled() {
    if (!_baseState) return;
    // The lambda holds its own shared pointer to the base state, so it does not depend on the
    // squad's field. The cast gives null if the created state is not a UnitStateBase.
    _stateMachine->Run([baseState = _baseState](Ref<Component> runner) {
        return std::dynamic_pointer_cast<UnitStateBase>(baseState->CreateInitialState(runner));
    });
}

void SoldierSquad::OnSoldierDied(const Ref<Soldier>&) {
    if (IsAlive()) {
        FormationManager()->UpdateFormationPosition();
    } else {
        // Raised before the object is deactivated, so that listeners still find the squad's object
        // as it was.
        IsAliveChangedEvent.Raise(this);
        GetObject()->SetActive(false);
    }
}

void SoldierSquad::RequestTakeCover(const Ref<SquadPositionDefinition>& squadPosition) {
    // Without a machine or a current state this is null, which leads to the error branch with an
    // empty state name.
    const auto current = _stateMachine->StateMachine() ? _stateMachine->StateMachine()->CurrentState() : nullptr;
    if (const auto state = std::dynamic_pointer_cast<IInterruptableState>(current)) {
        // The running state is not replaced here: it receives a function that builds the cover
        // state when it gives way. The captures are copies, because this call may have returned by
        // then.
        state->RequestInterruption([self = Ref<SoldierSquad>(this), squadPosition]() -> StateMachineInstruction {
            return StateMachineSwitch(std::make_shared<TakeCover_SoldierSquadState>(self, squadPosition));
        });
    } else {
        Log::Error("Take Cover requested but current soldier squad state {} is not IInterruptableState",
                   current ? current->TypeName() : "");
    }
}

}  // namespace GameCore
