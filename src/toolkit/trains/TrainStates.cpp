/*
 * Drives a train along its railway as a chain of states. Moving to a stop and waiting there
 * alternate until no stop lies ahead; then the train runs off the rail and is destroyed.
 * FullStop_TrainState instead slows the train to rest wherever it is. Each state's routine runs
 * over many frames, steers through the train's speed, and hands control on by setting a result
 * that either switches to another state or finishes the machine.
 */
#include "toolkit/trains/TrainStates.h"

#include "engine/core/Time.h"
#include "toolkit/routines/Waits.h"
#include "toolkit/trains/Railroad.h"
#include "toolkit/trains/Train.h"
#include "toolkit/trains/TrainCar.h"
#include "toolkit/tweens/SimpleTween.h"

namespace Template::Trains {

namespace {

constexpr float CreepSpeed = 0.1f;       ///< m/s, below which braking never goes before the station
constexpr float SheddingRate = 1000.0f;  ///< m/s², how fast the speed follows the braking curve down
constexpr float DestroyDelay = 0.1f;     ///< s after the last car has gone

/// Moves the speed towards the target by at most `step`.
float StepTowards(float speed, float target, float step) {
    // Landing exactly on the target within one step prevents swinging around it: from 4.95 towards
    // 5 with a step of 0.1 the result is 5.
    if (std::abs(target - speed) <= step) return target;
    return speed + (target > speed ? step : -step);
}

}  // namespace

TrainState::TrainState(const Engine::Ref<Trains::Train>& train) : StateMachineState(train), _train(train) {}

Engine::Ref<Railroad> TrainState::GetRailroad() const { return _train->GetRailroad(); }

Engine::Routine MoveToNextStop_TrainState::RoutineImpl(StateMachine::StateContext taskContext,
                                                       StateMachine::StatePtr previousState) {
    const Engine::Ref<Train> train = GetTrain();
    const TrainStopSettings* stop = NextStop();
    if (!stop) {
        co_await LeaveArea();
        taskContext.SetResult(StateMachine::StateMachineFinish());
        co_return;
    }
    co_await Brake(stop);
    // Braking ends with the train still creeping, so the last bit of speed is taken away here.
    train->SetSpeed(0.0f);
    taskContext.SetResult(StateMachine::StateMachineSwitch(std::make_shared<WaitOnStation_TrainState>(train, stop)));
}

const TrainStopSettings* MoveToNextStop_TrainState::NextStop() const {
    const Engine::Ref<Train> train = GetTrain();
    // The result points into the railway's list of stops and is kept by the waiting state, so that
    // element must stay in place meanwhile. Null means no stop lies ahead.
    const TrainStopSettings* next = nullptr;
    for (const TrainStopSettings& stop : GetRailroad()->TrainStops()) {
        // This also passes over the stop the train has just stood at, as braking ended only once
        // it was reached.
        if (train->IsReached(stop.StopPosition01())) continue;
        // Stations at one place keep their order: only a nearer one takes over.
        if (!next || (train->RevertDirection() ? stop.StopPosition01() > next->StopPosition01()
                                               : stop.StopPosition01() < next->StopPosition01())) {
            next = &stop;
        }
    }
    return next;
}

Engine::Routine MoveToNextStop_TrainState::Brake(const TrainStopSettings* stop) {
    const Engine::Ref<Train> train = GetTrain();
    const float deceleration = stop->BrakeDeceleration(), maxSpeed = train->MaxSpeed;
    const float brakeTime = maxSpeed / deceleration;
    // At 5 m/s and 2 m/s² braking takes 2.5 s and 12.5 - 6.25 = 6.25 m. On a 100 m rail that is a
    // share of 0.0625, so with a direction multiplier of 1 a stop at 0.5 has its braking point at
    // 0.4375.
    const float brakeDistance = maxSpeed * brakeTime - deceleration * brakeTime * brakeTime / 2.0f;
    const float brakePoint =
        stop->StopPosition01() - train->DirectionMultiplier() * brakeDistance / GetRailroad()->Length();

    while (true) {
        train->SetSpeed(StepTowards(train->Speed(), maxSpeed, train->Acceleration * Engine::Time::Delta()));
        // A stop nearer than the braking distance has its braking point already behind the train,
        // so the loop ends on its first pass.
        if (train->IsReached(brakePoint)) break;
        co_await Engine::NextFrame;
    }

    const float start = Engine::Time::Now();
    while (!train->IsReached(stop->StopPosition01())) {
        const float part = brakeTime > 0.0f ? (Engine::Time::Now() - start) / brakeTime : 1.0f;
        // The curve falls with time, not distance: halfway from 5 m/s it asks for 2.55. It ends at
        // a creep instead of 0, because a train standing short of the stop would never reach it
        // and the loop would not end.
        const float target = Engine::Lerp(maxSpeed, CreepSpeed, part);
        const float speed = train->Speed();
        // A train that has not got up to full speed is still below the curve and goes on
        // accelerating until the two meet. Above the curve, 1000 m/s² allows 20 m/s in a 0.02 s
        // frame, so the speed drops onto it practically at once.
        const float rate = target > speed ? train->Acceleration : SheddingRate;
        train->SetSpeed(StepTowards(speed, target, rate * Engine::Time::Delta()));
        co_await Engine::NextFrame;
    }
}

Engine::Routine MoveToNextStop_TrainState::LeaveArea() {
    const Engine::Ref<Train> train = GetTrain();
    const Engine::RoutineHandle speedUp =
        StartCoroutine(TrainBehaviourExtensions::ReachTargetSpeed(train, train->MaxSpeed));
    co_await TrainBehaviourExtensions::DisableTrainCarsWhenLeavingArea(train);
    // ReachTargetSpeed holds the speed for as long as the train exists and would not end by itself
    // here.
    speedUp.Stop();
    co_await Engine::Seconds(DestroyDelay);
    // The train may have been destroyed by something else during the delay.
    if (train) Engine::Destroy(train->GetObject());
}

Engine::Routine Wait_TrainState::RoutineImpl(StateMachine::StateContext taskContext,
                                             StateMachine::StatePtr previousState) {
    // There is no time limit: the state lasts until NextState is set from outside.
    co_await Engine::Until([this] { return static_cast<bool>(NextState); });
    taskContext.SetResult(StateMachine::StateMachineSwitch(NextState));
}

WaitOnStation_TrainState::WaitOnStation_TrainState(const Engine::Ref<Trains::Train>& train,
                                                   const TrainStopSettings* trainStop)
    : Wait_TrainState(train), _trainStop(trainStop) {}

Engine::Routine WaitOnStation_TrainState::RoutineImpl(StateMachine::StateContext taskContext,
                                                      StateMachine::StatePtr previousState) {
    // Raised before the wait begins, so a listener that sets NextState right away ends the stop
    // without delay.
    _trainStop->TriggerTrainStopEvent(GetTrain());
    const auto continued = [this] { return static_cast<bool>(NextState); };
    if (_trainStop->UseStopTime) {
        co_await Tools::WaitForSecondsOrCondition(_trainStop->StopTimeSec(), continued);
    } else {
        co_await Engine::Until(continued);
    }
    // When the stop time runs out with no NextState chosen, the train goes on to its next stop.
    taskContext.SetResult(StateMachine::StateMachineSwitch(
        NextState ? NextState : std::make_shared<MoveToNextStop_TrainState>(GetTrain())));
}

FullStop_TrainState::FullStop_TrainState(const Engine::Ref<Trains::Train>& train, NextStateFactory nextState)
    : TrainState(train), _nextState(std::move(nextState)) {}

Engine::Routine FullStop_TrainState::RoutineImpl(StateMachine::StateContext taskContext,
                                                 StateMachine::StatePtr previousState) {
    const Engine::Ref<Train> train = GetTrain();
    // The train can still roll past the end of the rail while it slows, so its cars are hidden
    // alongside.
    const Engine::RoutineHandle hiding =
        StartCoroutine(TrainBehaviourExtensions::DisableTrainCarsWhenLeavingArea(train));
    const float startSpeed = train->Speed();
    co_await Tools::SimpleTween::Tween(train->DestroyedBrakeTimeSec, [train, startSpeed](float progress) {
        // Starts from the speed the train really had: from 4 m/s, a progress of 0.25 gives 3.
        if (train) train->SetSpeed(startSpeed + Engine::Clamp01(progress) * (0.0f - startSpeed));
    });
    // A standing train moves no further car off the rail, so this routine could otherwise wait on
    // without end.
    hiding.Stop();
    if (_nextState) {
        // The factory is called only now, so the next state is made after the train has stopped.
        taskContext.SetResult(StateMachine::StateMachineSwitch(_nextState(train)));
    } else {
        taskContext.SetResult(StateMachine::StateMachineFinish());
    }
}

namespace TrainBehaviourExtensions {

Engine::Routine ReachTargetSpeed(Engine::Ref<Train> train, float targetSpeed) {
    while (train) {
        train->SetSpeed(StepTowards(train->Speed(), targetSpeed, train->Acceleration * Engine::Time::Delta()));
        co_await Engine::NextFrame;
    }
}

Engine::Routine DisableTrainCarsWhenLeavingArea(Engine::Ref<Train> train) {
    const std::vector<Engine::Ref<TrainCar>> cars = train->Cars();
    for (const Engine::Ref<TrainCar>& car : cars) {
        const bool revert = train->RevertDirection();
        co_await Engine::Until([car, revert] {
            // Shares run from 0 to 1, so a forward car is gone when its front coupling reaches 1
            // and a reversed one when it reaches 0. A destroyed car counts as gone, or the cars
            // after it would never be hidden.
            return !car || (revert ? car->FrontRailPosition01() <= 0.0f : car->FrontRailPosition01() >= 1.0f);
        });
        if (car) car->SetOutOfGameArea(true);
    }
}

}  // namespace TrainBehaviourExtensions

}  // namespace Template::Trains
