#pragma once

#include <functional>
#include <memory>

#include "battle/ai/states/UnitStateMachine.h"
#include "battle/ai/tasks/FightTasks.h"
#include "battle/units/transports/Dropship.h"
#include "engine/animation/Animator.h"

// The two states of a dropship's trooper: riding (fighting from the seat, then walking out through the door) and
// building (raising the barricade at the task's place, then fighting from behind it).

namespace Template::CharacterMovement {
class CharacterMovementAnimation;
}

namespace GameCore::Riding {

/// Fights from the seat while the selector has a target and the condition does not hold.
Engine::Routine FightFromSeat(UnitStates::FightControllerRef fightController, UnitStates::SelectorRef targetSelector,
                              std::function<bool()> stop);
/// Moves the passenger over `seconds` from where it sits to the door inside the hull, facing along the door's forward
/// and with the walk's animation at `moveSpeed01`; ends early when `stop` holds.
Engine::Routine WalkToDoor(Engine::Ref<Engine::Transform> passenger, Engine::Ref<Engine::Transform> door,
                           Engine::Ref<Template::CharacterMovement::CharacterMovementAnimation> movementAnimation,
                           Engine::Ref<Engine::Animator> animator, Engine::Animator::ParameterId moveSpeed01,
                           float moveSpeed01Value, float seconds, std::function<bool()> stop);

}  // namespace GameCore::Riding

namespace Vuroza::Dropships {

/// The trooper's first state: it fights from its seat until the dropship hands it a task, then walks out.
class RideDropship_UnitState : public GameCore::InterruptableUnitStateBase {
public:
    explicit RideDropship_UnitState(const Engine::Ref<Trooper>& trooper);

    bool DismountRequested() const { return _taskAfterDismount != nullptr; }
    /// Hands over the task and waits until the trooper stands outside, or the state or the caller gives up.
    Engine::Routine Dismount(TrooperTaskSettings taskAfterDismount, std::function<bool()> cancelOperation);
    bool CheckInterruption() const { return CheckInterruptionOrDeath(); }

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    /// A death goes before an interruption: the trooper leaves the hull and falls.
    Engine::Routine FollowEnd(Template::StateMachine::StateContext taskContext);

    Engine::Ref<Trooper> _trooper;
    bool _dismountFinished = false;
    std::shared_ptr<TrooperTaskSettings> _taskAfterDismount;
};

/// Walks to the building position, raises the barricade there from below ground, and fights from behind it.
class BuildFortification_UnitState : public GameCore::InterruptableUnitStateBase {
public:
    BuildFortification_UnitState(const Engine::Ref<Trooper>& trooper, TrooperTaskSettings buildingTask);

    /// Also once the barricade has fallen.
    bool CheckInterruption() const;
    const Engine::Ref<TrooperFort>& Fort() const { return _fort; }

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    static constexpr float FortDepth = 3;  ///< m below its place, where it starts to rise

    Engine::Routine RaiseFort();
    Engine::Routine FollowEnd(Template::StateMachine::StateContext taskContext);

    Engine::Ref<Trooper> _trooper;
    TrooperTaskSettings _buildingTask;
    Engine::Ref<TrooperFort> _fort;
};

}  // namespace Vuroza::Dropships
