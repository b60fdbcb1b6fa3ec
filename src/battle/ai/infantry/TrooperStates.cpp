/*
 * Takes a trooper from its seat in a dropship to a fight beside a fort it has raised. The riding
 * state fights until a task is stored in it, walks the trooper to the door, sets it down outside
 * and switches to the building state with that task. The building state walks to the place, lifts
 * the fort out of the ground and fights until it is stopped or the fort falls. Both poll their end
 * conditions after each wait and leave through their own FollowEnd, which sets the machine's
 * result.
 */
#include "battle/ai/infantry/TrooperStates.h"

#include <stdexcept>

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/ai/infantry/SoldierDeathBehaviour.h"
#include "battle/ai/targeting/FightController.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/units/Unit.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;
using namespace GameCore;
using namespace GameCore::UnitStates;
using namespace Template::StateMachine;
using Template::CharacterMovement::CharacterMovementAnimation;

namespace GameCore::Riding {

// Returns when the attack does, be it by the stop condition or by the attack's own end, so the
// caller has to loop for the next target.
Routine FightFromSeat(FightControllerRef fightController, SelectorRef targetSelector, std::function<bool()> stop) {
    co_await AttackImpl::AttackStationary(fightController, targetSelector, stop, nullptr, std::nullopt);
}

Routine WalkToDoor(Ref<Transform> passenger, Ref<Transform> door, Ref<CharacterMovementAnimation> movementAnimation,
                   Ref<Animator> animator, Animator::ParameterId moveSpeed01, float moveSpeed01Value, float seconds,
                   std::function<bool()> stop) {
    // The walk sets the speed parameter by hand, so the component is off meanwhile. Each way out
    // of the loop leads to the line that turns it on again.
    if (movementAnimation) movementAnimation->SetEnabled(false);
    if (animator) animator->SetFloat(moveSpeed01, moveSpeed01Value);
    const Vector3 from = passenger->Position();
    for (float elapsed = 0; elapsed < seconds && !stop();) {
        co_await NextFrame;
        elapsed += Time::Delta();
        // Either object may be destroyed during the frame just waited for, so both are checked
        // before they are used.
        if (!passenger || !door) break;
        // The start is fixed but the door is read anew each frame, so the walk ends at the door
        // even if the hull moves. After 0.9 of 1.8 seconds the passenger is halfway; the cap at 1
        // keeps a long last frame from carrying it past the door.
        passenger->SetPosition(Lerp(from, door->Position(), std::min(1.0f, elapsed / seconds)));
        passenger->SetRotation(LookRotation(door->Forward(), Up));
    }
    if (movementAnimation) movementAnimation->SetEnabled(true);
}

}  // namespace GameCore::Riding

namespace Vuroza::Dropships {

namespace {

constexpr float ExitMoveSec = 1.8f;
constexpr float ExitMoveSpeed01 = 0.5f;
constexpr float RideDeathCollidersDelaySec = 0.5f;

}  // namespace

RideDropship_UnitState::RideDropship_UnitState(const Ref<Trooper>& trooper)
    : InterruptableUnitStateBase(trooper), _trooper(trooper) {}

// Does not move the trooper itself: storing the task makes DismountRequested true, which the
// running RoutineImpl polls. The return alone does not tell whether the trooper got out, since an
// end of the state or the caller's cancel also ends the wait. A cancel ends only this wait; the
// task stays stored and the walk goes on.
Routine RideDropship_UnitState::Dismount(TrooperTaskSettings taskAfterDismount, std::function<bool()> cancelOperation) {
    if (!_trooper->BoardedDropship()) throw std::logic_error("Trying to dismount trooper but he is not in vehicle.");
    _taskAfterDismount = std::make_shared<TrooperTaskSettings>(std::move(taskAfterDismount));
    const auto self = SharedFrom(this);
    co_await Until([self, cancelOperation] {
        return self->CheckInterruptionOrDeath() || self->_dismountFinished || (cancelOperation && cancelOperation());
    });
}

Routine RideDropship_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    const auto self = SharedFrom(this);
    const auto trooper = _trooper;
    const SelectorRef selector = trooper->TargetSelector();
    while (!DismountRequested()) {
        co_await Until([self, selector] {
            return self->CheckInterruptionOrDeath() || self->DismountRequested() ||
                   (selector && selector->CurrentTarget());
        });
        // Checked before the dismount request, so a trooper that is dying or interrupted does not
        // start the walk even if a task has arrived.
        if (CheckInterruptionOrDeath()) co_return co_await FollowEnd(taskContext);
        if (DismountRequested()) break;
        co_await Riding::FightFromSeat(trooper->FightController(), selector, [self] {
            return self->CheckInterruptionOrDeath() || self->DismountRequested();
        });
        if (CheckInterruptionOrDeath()) co_return co_await FollowEnd(taskContext);
        // A fight that ends at once, as against a target out of reach, must not spin.
        co_await NextFrame;
    }

    // Kept in a local because the trooper's own reference is cleared before the state is left.
    // From here on a task is stored, as the loop can only be left this way once one is.
    const auto dropship = trooper->BoardedDropship();
    co_await Riding::WalkToDoor(trooper->GetTransform(), dropship->DismountPositionInterior(),
                                trooper->MovementAnimation(), trooper->Animator(), "MoveSpeed01", ExitMoveSpeed01,
                                ExitMoveSec, InterruptionOrDeath());
    if (CheckInterruptionOrDeath()) co_return co_await FollowEnd(taskContext);

    const auto outside = dropship->DismountPosition();
    // The walk ended at the door inside the hull; this jump puts the trooper at the outer position
    // before it stops counting as boarded.
    trooper->GetTransform()->SetPosition(outside->Position());
    trooper->GetTransform()->SetRotation(outside->Rotation());
    trooper->SetBoarded(nullptr);
    // Releases the routine waiting in Dismount, and only once the trooper is outside and no longer
    // boarded.
    _dismountFinished = true;
    taskContext.SetResult(
        StateMachineSwitch(std::make_shared<BuildFortification_UnitState>(trooper, *_taskAfterDismount)));
}

Routine RideDropship_UnitState::FollowEnd(StateContext taskContext) {
    // Without a death this is an interruption, and the trooper stays boarded.
    if (!IsDeath) {
        FollowInterruptionOrDeath(taskContext);
        co_return;
    }
    _trooper->SetBoarded(nullptr);
    // Awaited, so the machine finishes only after the death handler's routine has run. Without a
    // handler it finishes at once.
    if (const auto death = _trooper->DeathHandler()) co_await death->Death(RideDeathCollidersDelaySec, nullptr);
    taskContext.SetResult(StateMachineFinish());
}

BuildFortification_UnitState::BuildFortification_UnitState(const Ref<Trooper>& trooper,
                                                           TrooperTaskSettings buildingTask)
    : InterruptableUnitStateBase(trooper), _trooper(trooper), _buildingTask(std::move(buildingTask)) {}

bool BuildFortification_UnitState::CheckInterruption() const {
    // Before the fort exists only the inherited conditions count.
    return CheckInterruptionOrDeath() || (_fort && _fort->IsDead());
}

Routine BuildFortification_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    const auto self = SharedFrom(this);
    const auto trooper = _trooper;
    const auto stop = [self] { return self->CheckInterruption(); };
    co_await trooper->Movement()->MoveToTarget(_buildingTask.BuildingPosition(), stop, true);
    // The walk also returns when the stop condition holds, so arrival can't be assumed. The same
    // check follows the later waits for the same reason.
    if (CheckInterruption()) co_return co_await FollowEnd(taskContext);

    co_await RaiseFort();
    if (CheckInterruption()) co_return co_await FollowEnd(taskContext);
    // Reached only if the building was not cut short by a death, an interruption or the fall of
    // the fort.
    trooper->NotifyBuildBarricadeFinished();

    const SelectorRef selector = trooper->TargetSelector();
    while (true) {
        co_await Until(
            [self, selector] { return self->CheckInterruption() || (selector && selector->CurrentTarget()); });
        if (CheckInterruption()) break;
        co_await AttackImpl::AttackStationary(trooper->FightController(), selector, stop, nullptr, std::nullopt);
        if (CheckInterruption()) break;
        // Gives up a frame so that an attack that returns at once can't keep the loop running
        // without a pause.
        co_await NextFrame;
    }
    co_await FollowEnd(taskContext);
}

Routine BuildFortification_UnitState::RaiseFort() {
    const auto place = _buildingTask.BuildingPosition();
    const auto fortTemplate = _buildingTask.FortificationTemplate();
    if (!fortTemplate) {
        Engine::Log::Error("{} has no fortification to build", _trooper->GetObject()->Name());
        co_return;
    }
    // The fort starts 3 m under its place and rises evenly: after half the build time it is 1.5 m
    // below.
    const Vector3 below = place->Position() - Up * FortDepth;
    // Stored in the member at once, so that CheckInterruption watches the fort while it is still
    // rising.
    _fort = Instantiate(fortTemplate, below, place->Rotation());
    const auto animator = _trooper->Animator();
    if (animator) animator->SetBool("IsBuildingFort", true);
    Effects::ShowEffect("BuildBarricade", place->Position() + place->Forward(), place->Rotation());
    const float buildTime = _buildingTask.BuildTimeSec();
    for (float elapsed = 0; elapsed < buildTime && !CheckInterruption();) {
        co_await NextFrame;
        elapsed += Time::Delta();
        // The fort may be gone after the wait; the loop is then left, and the animation flag is
        // still reset below.
        if (!_fort) break;
        _fort->GetTransform()->SetPosition(Lerp(below, place->Position(), std::min(1.0f, elapsed / buildTime)));
    }
    if (animator) animator->SetBool("IsBuildingFort", false);
}

// The order of the cases matters: a death also brings down the fort, an interruption hands over
// and leaves the fort standing, and a fallen fort kills its builder. A call with none of these
// throws, so callers check CheckInterruption first.
Routine BuildFortification_UnitState::FollowEnd(StateContext taskContext) {
    const auto death = _trooper->DeathHandler();
    if (IsDeath) {
        if (_fort) _fort->Die();
    } else if (IsInterruptionRequested) {
        FollowInterruptionOrDeath(taskContext);
        co_return;
    } else if (_fort && _fort->IsDead()) {
        const auto unit = _trooper->Unit();
        const auto blow = std::make_shared<DamageData>();
        // The blow is as large as the unit's full health, whatever is left of it: with a maximum
        // of 100 the base damage is 100 even at 20 HP.
        blow->baseDamage = unit->MaxHP();
        // Carries over whether the player struck the fort last; without any recorded damage it is
        // false.
        blow->IsPlayer = _fort->LastDamage() && _fort->LastDamage()->IsPlayer;
        unit->TakeDamage(blow);
    } else {
        throw std::logic_error("BuildFortification_UnitState ended without an interruption, a death or a fallen fort");
    }
    // Shared by the death and the fallen fort, with no delay, unlike a death in the seat. The
    // machine finishes after it.
    if (death) co_await death->Death(0, nullptr);
    taskContext.SetResult(StateMachineFinish());
}

}  // namespace Vuroza::Dropships
