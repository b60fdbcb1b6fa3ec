/*
 * Gathers a soldier's parts in a settings component and drives the soldier through a state
 * machine. SetSquad stores the squad and starts the state that follows a formation marker;
 * RequestTakeCover starts the same kind of state with the cover as its marker. Once a state is
 * running, cover and death are requested from it instead of being forced, so the state decides
 * when it lets go. The part accessors forward to the settings, which must therefore be set before
 * they are called.
 */
#include "battle/ai/infantry/Soldier.h"

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/ai/infantry/SoldierDeathBehaviour.h"
#include "battle/ai/infantry/SoldierParts.h"
#include "battle/ai/infantry/SoldierSquad.h"
#include "battle/ai/infantry/SoldierStates.h"
#include "battle/units/Unit.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"

using namespace Engine;
using namespace Template::StateMachine;
using namespace Vuroza::UnitComponents;

namespace GameCore {

REGISTER_TYPE(SoldierSettings, Component);

void SoldierSettings::Describe(Fields<SoldierSettings>& fields) {
    fields.Required("unit", &SoldierSettings::_unit)
        .Add("animator", &SoldierSettings::_animator)
        .Add("weaponAnimationLayer", &SoldierSettings::_weaponAnimationLayer)
        .Required("movement", &SoldierSettings::_movement)
        .Required("movementController", &SoldierSettings::_movementController)
        .Add("beingTargetedDetector", &SoldierSettings::_beingTargetedDetector)
        .Required("fightController", &SoldierSettings::_fightController)
        .Add("deathHandler", &SoldierSettings::_deathHandler);
}

// Overwrites these five fields with whatever the children hold; the animator, its layer name and
// the death handler keep their values and have to be set separately.
void SoldierSettings::FillComponents() {
    _unit = GetInChildren<GameCore::Unit>();
    _movement = GetInChildren<Template::CharacterMovement::CharacterMovementWithNavMesh>();
    _movementController = GetInChildren<SoldierMovementController>();
    _beingTargetedDetector = GetInChildren<BeingTargetedDetectorBase>();
    _fightController = GetInChildren<FightControllerBase>();
}

void SoldierSettings::OnCreated() {
    // Gives the weapon layer full weight so that its animation shows over the layers below. The
    // animator is optional, hence the test.
    if (_animator) _animator->SetLayerWeight(_animator->LayerIndex(_weaponAnimationLayer), 1);
}

REGISTER_TYPE(Soldier, UnitTypeBase);
REGISTER_TYPE(Soldier_AT, Soldier);

void Soldier::Describe(Fields<Soldier>& fields) { fields.Required("soldierSettigns", &Soldier::_soldierSettigns); }

Ref<Unit> Soldier::Unit() const { return _soldierSettigns->Unit(); }

const Ref<Template::CharacterMovement::CharacterMovementWithNavMesh>& Soldier::Movement() const {
    return _soldierSettigns->Movement();
}

const Ref<SoldierMovementController>& Soldier::MovementController() const {
    return _soldierSettigns->MovementController();
}

const Ref<BeingTargetedDetectorBase>& Soldier::BeingTargetedDetector() const {
    return _soldierSettigns->BeingTargetedDetector();
}

const Ref<FightControllerBase>& Soldier::FightController() const { return _soldierSettigns->FightController(); }

const Ref<Infantry::SoldierDeathBehaviour>& Soldier::DeathHandler() const { return _soldierSettigns->DeathHandler(); }

std::shared_ptr<StateMachine> Soldier::StateMachine() const {
    // Creation on demand lets SetSquad or Death come first without a set-up step. As the method is
    // const, the field is mutable and the owner needs the const_cast.
    if (!_stateMachine)
        _stateMachine =
            std::make_shared<Template::StateMachine::StateMachine>(Ref<Component>(const_cast<Soldier*>(this)));
    return _stateMachine;
}

void Soldier::SetSquad(const Ref<SoldierSquad>& squad) {
    // Must come before the next line, which reaches the squad through Squad().
    _squad = squad;
    const auto marker = Squad()->GetFormationPosition(this);
    StateMachine()->Start(std::make_shared<FollowFormationAndShoot_SoldierState>(this, marker, 0.1f));
}

void Soldier::RequestTakeCover(const Ref<Transform>& coverPosition) {
    const auto& current = StateMachine()->CurrentState();
    // With no current state the cast gives null as well, so the request is logged and dropped, not
    // kept for later.
    if (const auto state = std::dynamic_pointer_cast<IInterruptableState>(current)) {
        // The function builds the new state when it is called, not now, so it holds its own
        // references to the soldier and the cover until then.
        state->RequestInterruption([self = Ref<Soldier>(this), coverPosition]() -> StateMachineInstruction {
            return StateMachineSwitch(
                std::make_shared<FollowFormationAndShoot_SoldierState>(self, coverPosition, 0.1f));
        });
    } else {
        Log::Error("Take Cover requested but current soldier state {} is not IInterruptableState",
                   current ? current->TypeName() : "");
    }
}

void Soldier::Death() {
    if (const auto& current = StateMachine()->CurrentState()) {
        // A running state is asked to die and makes the change itself.
        if (const auto state = std::dynamic_pointer_cast<IUnitState>(current)) state->RequestDeath();
    } else {
        // With no state to ask, for example before SetSquad, the death state is started directly.
        StateMachine()->Start(std::make_shared<Death_SoldierState>(this));
    }
    // Raised within this call even if the running state has just been asked, so listeners can't
    // assume that the death state has begun.
    DeathEvent.Raise(this);
}

}  // namespace GameCore
