/*
 * Lets a mission's script launch, move, stop and arm trains, and tells it of station stops and a
 * dead locomotive. Actions look their train up when they run, and moving or stopping it means
 * changing the state of the train's state machine. Arming works on two tracks: each valid
 * secondary target gets a routine on the train that keeps one gun at a time on it, while the
 * action itself hands the main targets to the guns one by one. Both tracks draw on the same guns,
 * and a gun that has a target counts as busy for either.
 */
#include "missions/events/TrainActions.h"

#include <deque>

#include "battle/ai/states/HuntingStates.h"
#include "battle/ai/states/UnitStateMachine.h"
#include "battle/ai/targeting/FightController.h"
#include "battle/ai/targeting/FightTargetSelector.h"
#include "battle/units/Unit.h"
#include "battle/units/transports/trains/TrainCars.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "toolkit/maths/MathUtils.h"
#include "toolkit/trains/Railroad.h"
#include "toolkit/trains/Train.h"
#include "toolkit/trains/TrainCar.h"
#include "toolkit/trains/TrainCarEffects.h"
#include "toolkit/trains/TrainStates.h"

using namespace Engine;
using Template::Trains::FullStop_TrainState;
using Template::Trains::MoveToNextStop_TrainState;
using Template::Trains::Train;
using Template::Trains::TrainStopSettings;
using Template::Trains::Wait_TrainState;

namespace GameCore::Trains {

REGISTER_TYPE(TrainAction, GameAction);
REGISTER_TYPE(SpawnTrainAction, TrainAction);
REGISTER_TYPE(MoveTrainAction, TrainAction);
REGISTER_TYPE(StopTrainAction, TrainAction);
REGISTER_TYPE(HonkTrainAction, GameAction);
REGISTER_TYPE(TrainStopAtStationTrigger, GameTrigger);
REGISTER_TYPE(LocomotiveDestroyedTrigger, GameTrigger);

void TrainAction::Describe(Fields<TrainAction>& fields) {
    fields.Add("spawner", &TrainAction::spawner).Add("train", &TrainAction::train);
}

// Looked up at each call, since the spawner may build its train after the action was loaded. Null
// if neither source has one.
Ref<Train> TrainAction::GetTrain() const {
    if (train) return train;
    return spawner ? spawner->CreatedTrain() : nullptr;
}

Routine SpawnTrainAction::ActionHandler(EventArgsPtr) {
    const Ref<Train> launched = GetTrain();
    // The launch goes through the spawner, so a train given without one is left alone.
    if (!spawner || !launched) co_return;
    co_await spawner->LaunchTrain(launched);
}

Routine MoveTrainAction::ActionHandler(EventArgsPtr) {
    const Ref<Train> moved = GetTrain();
    if (!moved) return {};
    auto& machine = moved->GetStateMachine();
    // A running wait state is handed its successor and left to make the switch itself. In every
    // other case, a finished machine included, the new state is forced.
    if (const auto waiting = std::dynamic_pointer_cast<Wait_TrainState>(machine.CurrentState());
        waiting && !machine.IsFinished()) {
        waiting->NextState = std::make_shared<MoveToNextStop_TrainState>(moved);
    } else {
        machine.ForceChangeState(std::make_shared<MoveToNextStop_TrainState>(moved));
    }
    return {};
}

Routine StopTrainAction::ActionHandler(EventArgsPtr) {
    const Ref<Train> stopped = GetTrain();
    if (!stopped) return {};
    // The lambda supplies the state that follows the full stop. It is a `Wait_TrainState`, the one
    // that `MoveTrainAction` looks for.
    stopped->GetStateMachine().ForceChangeState(std::make_shared<FullStop_TrainState>(
        stopped, [](const Ref<Train>& train) { return std::make_shared<Wait_TrainState>(train); }));
    return {};
}

void HonkTrainAction::Describe(Fields<HonkTrainAction>& fields) {
    fields.Add("trainSound", &HonkTrainAction::trainSound).Add("spawner", &HonkTrainAction::spawner);
}

Routine HonkTrainAction::ActionHandler(EventArgsPtr) {
    Ref<Template::Trains::TrainCarSound> sound = trainSound;
    // `IsInit` is asked before `Cars().front()`, which needs at least one car.
    if (!sound && spawner && spawner->CreatedTrain() && spawner->CreatedTrain()->IsInit()) {
        sound = spawner->CreatedTrain()->Cars().front()->GetObject()->GetInChildren<Template::Trains::TrainCarSound>(
            Inactive::Include);
    }
    if (sound) sound->PlayHonk();
    return {};
}

void TrainStopAtStationTrigger::Describe(Fields<TrainStopAtStationTrigger>& fields) {
    fields.Add("railroad", &TrainStopAtStationTrigger::railroad)
        .Add("trainStopKey", &TrainStopAtStationTrigger::trainStopKey)
        .Add("handleOnce", &TrainStopAtStationTrigger::handleOnce);
}

// The first stop with the key wins, so subscribing and unsubscribing reach the same one as long as
// the list and the key stay unchanged.
const TrainStopSettings* TrainStopAtStationTrigger::Station() const {
    for (const TrainStopSettings& stop : railroad->TrainStops()) {
        if (stop.Key() == trainStopKey) return &stop;
    }
    return nullptr;
}

void TrainStopAtStationTrigger::Subscribe() {
    if (!railroad) return;
    if (const TrainStopSettings* station = Station()) {
        station->TrainStopEvent.Subscribe(this, &TrainStopAtStationTrigger::OnTrainStopped);
    } else {
        Log::Warning("Station with key " + trainStopKey + " not found on railroad.");
    }
}

void TrainStopAtStationTrigger::Unsubscribe() {
    if (!railroad) return;
    if (const TrainStopSettings* station = Station()) {
        station->TrainStopEvent.Unsubscribe(this, &TrainStopAtStationTrigger::OnTrainStopped);
    }
}

void TrainStopAtStationTrigger::OnTrainStopped(Ref<Train>) {
    // `Send` sets the flag and nothing resets it, so "once" also holds across a later `Subscribe`.
    // Which train stopped does not matter.
    if (handleOnce && AlreadyHappend()) return;
    Send();
}

void LocomotiveDestroyedTrigger::Describe(Fields<LocomotiveDestroyedTrigger>& fields) {
    fields.Add("spawner", &LocomotiveDestroyedTrigger::spawner);
}

void LocomotiveDestroyedTrigger::Subscribe() {
    BaseUnit::OnUnitDied->Subscribe(this, &LocomotiveDestroyedTrigger::OnUnitDied);
}

void LocomotiveDestroyedTrigger::Unsubscribe() { BaseUnit::OnUnitDied->UnsubscribeAll(this); }

// Hears of every unit's death, and looks up the locomotive only then, so the train may be built
// after `Subscribe`.
void LocomotiveDestroyedTrigger::OnUnitDied(const Ref<BaseUnit>& died) {
    const Ref<Train> built = spawner ? spawner->CreatedTrain() : nullptr;
    const Ref<Template::Trains::TrainCar> locomotive = built ? built->Locomotive() : nullptr;
    // The unit and the car are different components, so their scene objects are compared. The unit
    // has to sit on the locomotive's own object, not below it.
    if (died && locomotive && died->GetObject() == locomotive->GetObject()) Send();
}

}  // namespace GameCore::Trains

namespace GameCore {

REGISTER_TYPE(TrainSetTargetGradually, Trains::TrainAction);

namespace {

constexpr float RetrySec = 1.0f;  ///< s between looks for a free gun

bool IsFree(const std::pair<Ref<Unit>, Ref<::Vuroza::UnitComponents::FightTargetSelector>>& gun) {
    return gun.first && !gun.first->IsDead() && gun.second && !gun.second->CurrentTarget();
}

}  // namespace

void TrainSetTargetGradually::Describe(Fields<TrainSetTargetGradually>& fields) {
    fields.Add("setMainTargetDelaySec", &TrainSetTargetGradually::_setMainTargetDelaySec)
        .Add("mainTargets", &TrainSetTargetGradually::_mainTargets)
        .Add("secondaryTargets", &TrainSetTargetGradually::_secondaryTargets);
}

Routine TrainSetTargetGradually::ActionHandler(EventArgsPtr) {
    const Ref<Train> armed = GetTrain();
    if (!armed) co_return;
    _trainGuns.clear();
    for (const auto& selector :
         armed->GetObject()->GetAllInChildren<::Vuroza::UnitComponents::FightTargetSelector>(Inactive::Include)) {
        // A unit on the selector's own object goes before one above it. A selector with neither is
        // no gun.
        const Ref<Unit> unit = selector->Get<Unit>() ? selector->Get<Unit>() : selector->GetInParents<Unit>();
        if (unit) _trainGuns.emplace_back(unit, selector);
    }
    if (_trainGuns.empty()) {
        Log::Error("Пытаемся навести орудия поезда на цель, но у него нет орудий");
        co_return;
    }
    for (const Gun& gun : _trainGuns) Log::Info("Train gun: {}", gun.first->GetObject()->Name());

    for (const Ref<SceneObject>& target : _secondaryTargets) {
        if (target && target->Get<IFightTarget_Ihw>()) {
            // Not awaited: the routine belongs to the train and goes on after this action has
            // ended. It gets its own copy of the guns, which the next run's `clear` does not
            // touch.
            armed->StartRoutine(KeepUnderFire(_trainGuns, target));
        } else {
            Log::Error(
                "The secondary target {} has no fight-target component: choose objects with a Unit, StaticUnit or "
                "PlayerUnit component",
                target ? target->Name() : "");
        }
    }

    std::deque<Gun> queue;
    // Shuffled, so the order in which the guns turn differs from run to run.
    for (const Gun& gun : MathUtils::RandomShuffle(_trainGuns)) queue.push_back(gun);
    while (!queue.empty()) {
        bool anyGiven = false;
        // The count is fixed at the start, so a busy gun put back at the end is looked at once per
        // pass. With guns A and B free, C busy and a delay of 3 s, A is set at 0 s and B at 3 s,
        // and C is looked at from 6 s on until it is free.
        for (size_t pass = queue.size(); pass > 0 && !queue.empty(); pass--) {
            const Gun gun = queue.front();
            queue.pop_front();
            // A dead gun is dropped, otherwise the action would wait for it forever.
            if (!gun.first || gun.first->IsDead()) continue;
            if (!gun.second || gun.second->CurrentTarget()) {
                queue.push_back(gun);
                continue;
            }
            // The gun has left the queue by now, so it gets one try, even if `SetMainTarget` gives
            // up with an error.
            SetMainTarget(gun);
            anyGiven = true;
            // The delay parts one gun from the next: the last one ends the action at once.
            if (!queue.empty()) co_await Seconds(_setMainTargetDelaySec);
        }
        // A pass that set a gun has already waited if others remain. One that set none must wait
        // here, or the loop would spin without yielding a frame.
        if (!anyGiven && !queue.empty()) co_await Seconds(RetrySec);
    }
}

// Does not switch the state itself: it asks the current one to give way and supplies the factory
// of the next. A gun without a machine, or in a state that cannot be interrupted, is left as it
// is.
void TrainSetTargetGradually::SetMainTarget(const Gun& gun) const {
    using namespace Template::StateMachine;
    const Ref<IHaveStateMachine> holder = gun.first->GetObject()->GetInChildren<IHaveStateMachine>(Inactive::Include);
    const auto machine = holder ? holder->StateMachine() : nullptr;
    if (!machine) {
        Log::Error("StateMachine not found at " + gun.first->GetObject()->Name());
        return;
    }
    const StatePtr current = machine->CurrentState();
    const auto interruptable = std::dynamic_pointer_cast<IInterruptableState>(current);
    if (!interruptable) {
        Log::Error("Change state requested but current state machine state " + (current ? current->TypeName() : "") +
                   " is not IInterruptableState");
        return;
    }
    std::vector<UnitStates::FightTargetRef> targets;
    // The component may sit below the object here, while a secondary target needs it on the object
    // itself. Empty entries and objects without one are skipped.
    for (const Ref<SceneObject>& object : _mainTargets) {
        if (const auto target = object ? object->GetInChildren<IFightTarget_Ihw>() : nullptr) targets.push_back(target);
    }
    const auto controller = gun.first->GetObject()->GetInChildren<::Vuroza::UnitComponents::IFightController>();
    const UnitStates::SelectorRef selector = gun.second.As<::Vuroza::UnitComponents::IFightTargetSelector>();
    // Captured by value, since the request may be answered after this method has returned. The
    // targets are those found now.
    interruptable->RequestInterruption([runner = machine->CoroutineRunner(), controller, selector, targets] {
        return StateMachineInstruction(StateMachineSwitch(std::make_shared<KillAndWaitResurrection_UnitState>(
            runner, controller, selector, UnitStates::AttackSettings(), targets)));
    });
}

// Static and with parameters by value, so the coroutine's frame owns all that it uses and does not
// depend on the action.
Routine TrainSetTargetGradually::KeepUnderFire(std::vector<Gun> guns, Ref<SceneObject> target) {
    const auto alive = [&target] {
        // Asked anew at each look, because the object can go away during a wait.
        const auto fightTarget = target ? target->Get<IFightTarget_Ihw>() : nullptr;
        return fightTarget && fightTarget->IsAlive();
    };
    while (alive()) {
        const std::vector<Gun> order = MathUtils::RandomShuffle(guns);
        const auto free = std::find_if(order.begin(), order.end(), IsFree);
        if (free == order.end()) {
            co_await Seconds(RetrySec);
            continue;
        }
        free->second->ForceTarget(target->Get<IFightTarget_Ihw>());
        // The gun is kept on the target until one of them dies. If the gun dies 2.4 s in, the look
        // at about 3 s notices, and the outer loop picks another free gun at random.
        const Gun gun = *free;
        while (alive() && gun.first && !gun.first->IsDead()) co_await Seconds(RetrySec);
    }
}

}  // namespace GameCore
