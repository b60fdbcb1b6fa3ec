#pragma once

#include <functional>

#include "toolkit/states/StateMachine.h"

namespace Template::Trains {

class Railroad;
class Train;
class TrainStopSettings;

/// A state of a train's machine. The states only ever write the train's speed.
class TrainState : public StateMachine::StateMachineState {
public:
    explicit TrainState(const Engine::Ref<Trains::Train>& train);

    const Engine::Ref<Trains::Train>& GetTrain() const { return _train; }
    Engine::Ref<Trains::Railroad> GetRailroad() const;

private:
    Engine::Ref<Trains::Train> _train;
};

/// Drives to the next station ahead and brakes to stop with the front at it; with none left, leaves the rail.
class MoveToNextStop_TrainState : public TrainState {
public:
    using TrainState::TrainState;

protected:
    Engine::Routine RoutineImpl(StateMachine::StateContext taskContext, StateMachine::StatePtr previousState) override;

private:
    const TrainStopSettings* NextStop() const;
    Engine::Routine Brake(const TrainStopSettings* stop);
    Engine::Routine LeaveArea();
};

/// Stands until told what to do next.
class Wait_TrainState : public TrainState {
public:
    using TrainState::TrainState;

    void Continue(StateMachine::StatePtr nextState) { NextState = std::move(nextState); }

    /// Taken over at the next frame.
    StateMachine::StatePtr NextState;

protected:
    Engine::Routine RoutineImpl(StateMachine::StateContext taskContext, StateMachine::StatePtr previousState) override;
};

/// Stands at a station, which it tells of the train's arrival; with a stop time it drives on when that is over.
class WaitOnStation_TrainState : public Wait_TrainState {
public:
    WaitOnStation_TrainState(const Engine::Ref<Trains::Train>& train, const TrainStopSettings* trainStop);

    const TrainStopSettings* GetTrainStopSettings() const { return _trainStop; }

protected:
    Engine::Routine RoutineImpl(StateMachine::StateContext taskContext, StateMachine::StatePtr previousState) override;

private:
    const TrainStopSettings* _trainStop;  ///< a record of the railway, which outlives the state
};

/// Brings the train to a stand in its `DestroyedBrakeTimeSec`, then goes on with the state the function makes, or
/// finishes the machine without one.
class FullStop_TrainState : public TrainState {
public:
    using NextStateFactory = std::function<StateMachine::StatePtr(const Engine::Ref<Trains::Train>&)>;

    FullStop_TrainState(const Engine::Ref<Trains::Train>& train, NextStateFactory nextState);

protected:
    Engine::Routine RoutineImpl(StateMachine::StateContext taskContext, StateMachine::StatePtr previousState) override;

private:
    NextStateFactory _nextState;
};

namespace TrainBehaviourExtensions {

/// Moves the train's speed towards the target at its acceleration, every frame, until it is stopped.
Engine::Routine ReachTargetSpeed(Engine::Ref<Train> train, float targetSpeed);
/// Hides each car, front first, as its front coupling reaches the end of the rail; ends after the last.
Engine::Routine DisableTrainCarsWhenLeavingArea(Engine::Ref<Train> train);

}  // namespace TrainBehaviourExtensions

}  // namespace Template::Trains
