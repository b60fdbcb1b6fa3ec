/*
 * Carries out the steps of a mission's script: killing units, changing their path, target or
 * state, waiting, and showing messages. The immediate actions do their work inside ActionHandler
 * and return an empty routine. The timed ones are coroutines, which keep whoever awaits them
 * waiting until the delay, the trigger or the fight is over. Many of the handlers test their
 * references first and do nothing when one is unset or its unit is dead.
 */
#include "missions/events/Actions.h"

#include "battle/ai/states/UnitStateMachine.h"
#include "battle/ai/targeting/TargetingContracts.h"
#include "battle/units/Unit.h"
#include "battle/units/movement/pathways/PathwayFollower.h"
#include "battle/units/transports/Convoy.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "missions/Pathway.h"
#include "missions/events/ZoneCollider.h"
#include "toolkit/timers/Timer.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(DestroyAllUnitsInsideZoneAction, GameAction);

void DestroyAllUnitsInsideZoneAction::Describe(Fields<DestroyAllUnitsInsideZoneAction>& fields) {
    fields.Add("zone", &DestroyAllUnitsInsideZoneAction::zone);
}

Routine DestroyAllUnitsInsideZoneAction::ActionHandler(EventArgsPtr) {
    if (!zone) return {};
    // A death may take the unit off the zone's list.
    for (const auto& unit : std::vector(zone->UnitsInside())) {
        // The copy can be out of date by the time a unit's turn comes: an earlier death in this
        // loop may have removed or switched off another unit in it.
        if (unit && unit->IsActive()) unit->Die();
    }
    return {};
}

REGISTER_TYPE(DestroyUnitAction, GameAction);

void DestroyUnitAction::Describe(Fields<DestroyUnitAction>& fields) { fields.Add("units", &DestroyUnitAction::units); }

Routine DestroyUnitAction::ActionHandler(EventArgsPtr) {
    for (const auto& unit : units) {
        // Unlike the zone action, this one does not ask whether the unit is active, so inactive
        // units are killed too.
        if (unit) unit->Die();
    }
    return {};
}

REGISTER_TYPE(ChangePathwayAction, GameAction);

void ChangePathwayAction::Describe(Fields<ChangePathwayAction>& fields) {
    fields.Add("unit", &ChangePathwayAction::unit).Add("targetPathway", &ChangePathwayAction::targetPathway);
}

Routine ChangePathwayAction::ActionHandler(EventArgsPtr) {
    if (!unit || unit->IsDead() || !targetPathway) return {};
    // The follower is looked up on each run, among the unit's children; a unit without one keeps
    // its way.
    if (const auto walker = unit->GetInChildren<IChangePathway>()) walker->ChangePathway(targetPathway);
    return {};
}

REGISTER_TYPE(SetWaitingAction, GameAction);
REGISTER_TYPE(StopUnitAction, SetWaitingAction);
REGISTER_TYPE(StartUnitAction, SetWaitingAction);

void SetWaitingAction::Describe(Fields<SetWaitingAction>& fields) {
    fields.Add("unit", &SetWaitingAction::unit).Add("convoy", &SetWaitingAction::convoy);
}

Routine SetWaitingAction::ActionHandler(EventArgsPtr) {
    if (!unit && !convoy) return {};
    // The unit takes precedence: if both are set, the convoy is not even looked at. The line above
    // makes sure that the convoy exists when there is no unit.
    if (unit ? unit->IsDead() : !convoy->IsAlive()) return {};
    // The part found is kept for later runs. If none was found, the next run searches again.
    if (!component) {
        const auto target = unit ? unit->GetObject() : convoy->GetObject();
        component = target->GetInChildren<IWaiting>();
    }
    if (component) component->SetWait(Halts());
    return {};
}

REGISTER_TYPE(TimerAction, GameAction);

void TimerAction::Describe(Fields<TimerAction>& fields) { fields.Add("delay", &TimerAction::delay); }

Routine TimerAction::ActionHandler(EventArgsPtr) { co_await Seconds(delay); }

REGISTER_TYPE(WaitTriggerAction, GameAction);

void WaitTriggerAction::Describe(Fields<WaitTriggerAction>& fields) {
    fields.Required("trigger", &WaitTriggerAction::trigger);
}

Routine WaitTriggerAction::ActionHandler(EventArgsPtr) {
    // Asks for a state and does not wait for an event, so a trigger that has already happened lets
    // the script go straight on.
    co_await Until([this] { return trigger->AlreadyHappend(); });
}

REGISTER_TYPE(SetTargetAction, GameAction);

void SetTargetAction::Describe(Fields<SetTargetAction>& fields) {
    fields.Add("fightTargetSelector", &SetTargetAction::fightTargetSelector)
        .Add("target", &SetTargetAction::target)
        .Add("fightTarget", &SetTargetAction::fightTarget)
        .Add("orderedFightTargets", &SetTargetAction::_orderedFightTargets)
        .Add("unlockAfterSeconds", &SetTargetAction::unlockAfterSeconds);
}

// Sends the selector against a list of targets, one after the other. Each Engage is awaited, so
// the next target has its turn only when the last one is dead, missing or given up.
Routine SetTargetAction::ActionHandler(EventArgsPtr) {
    if (!fightTargetSelector) co_return;
    // The named target goes in front of the list, and the list keeps it for the next run.
    if (fightTarget) {
        // If both are set, fightTarget wins and target is ignored.
        _orderedFightTargets.insert(_orderedFightTargets.begin(), fightTarget);
    } else if (target) {
        _orderedFightTargets.insert(_orderedFightTargets.begin(), target->GetObject());
    }
    // The loop is suspended between targets, and another run of this action could insert into the
    // member list meanwhile, which would invalidate the iterators. It therefore walks its own
    // copy.
    const std::vector<Ref<SceneObject>> targets = _orderedFightTargets;
    for (const auto& object : targets) co_await Engage(object);
}

// The object is taken by value because the coroutine outlives the call; a reference could dangle
// after the first wait.
Routine SetTargetAction::Engage(Ref<SceneObject> object) {
    constexpr float ShortestUnlock = 0.05f;  // s

    // Checked again for each target, since the selector may have gone during the fight with the
    // one before.
    if (!fightTargetSelector) co_return;
    const auto victim = object ? object->GetInChildren<IFightTarget_Ihw>() : nullptr;
    // If the object has no fight target, this passes null, the wait below ends at once and the
    // next object follows.
    fightTargetSelector->ForceTarget(victim);

    // Values up to the threshold mean no time limit: 0 waits until the target is dead, while 3
    // lets go after 3 s even if it is alive.
    const bool givesUp = unlockAfterSeconds > ShortestUnlock;
    const Timer patience = Timer(unlockAfterSeconds).Run();
    co_await While([&] { return victim && victim->IsAlive() && !(givesUp && patience.IsComplete()); });
    // Releases the selector on either outcome, so that a target given up does not stay forced. The
    // selector may itself have gone during the wait.
    if (fightTargetSelector) fightTargetSelector->ForceTarget(nullptr);
}

REGISTER_TYPE(ChangeUnitStateAction, GameAction);

void ChangeUnitStateAction::Describe(Fields<ChangeUnitStateAction>& fields) {
    fields.Add("stateMachine", &ChangeUnitStateAction::_stateMachine)
        .Add("nextState", &ChangeUnitStateAction::_nextState);
}

// Asks the current state to give way to a new one, and does not switch by itself. The state has to
// support interruption; otherwise the request is logged as an error and dropped.
Routine ChangeUnitStateAction::ActionHandler(EventArgsPtr) {
    using namespace Template::StateMachine;
    if (!_stateMachine || !_nextState) {
        Log::Error("Action is not configured.");
        return {};
    }
    const auto machine = _stateMachine->StateMachine();
    // Without a machine this is null, the cast below then gives null as well, and the error is
    // logged with an empty state name.
    const StatePtr current = machine ? machine->CurrentState() : nullptr;
    const auto interruptable = std::dynamic_pointer_cast<IInterruptableState>(current);
    if (!interruptable) {
        Log::Error("Change state requested but current state machine state " + (current ? current->TypeName() : "") +
                   " is not IInterruptableState");
        return {};
    }
    // The next state is created only when the current one calls this back. The lambda captures
    // copies of both references and not the action, so it does not depend on the action still
    // being there.
    interruptable->RequestInterruption([runner = _stateMachine, next = _nextState]() -> StateMachineInstruction {
        return StateMachineSwitch(next->CreateInitialState(runner));
    });
    return {};
}

REGISTER_TYPE(ShowMessage, GameAction);

void ShowMessage::Describe(Fields<ShowMessage>& fields) { fields.Add("messageKey", &ShowMessage::messageKey); }

Routine ShowMessage::ActionHandler(EventArgsPtr) {
    // An empty key means that there is nothing to show.
    if (!messageKey.empty()) missionMessage.ShowMessage(messageKey);
    return {};
}

REGISTER_TYPE(CustomCallbackAction, GameAction);

void CustomCallbackAction::Describe(Fields<CustomCallbackAction>& fields) {
    fields.Add("callbackList", &CustomCallbackAction::callbackList);
}

Routine CustomCallbackAction::ActionHandler(EventArgsPtr) {
    callbackList.Invoke();
    return {};
}

REGISTER_TYPE(SetActive, GameAction);

void SetActive::Describe(Fields<SetActive>& fields) { fields.Add("sceneObjects", &SetActive::_sceneObjects); }

Routine SetActive::ActionHandler(EventArgsPtr) { throw std::logic_error("The SetActive action is not implemented"); }

}  // namespace GameCore
