#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace Template::StateMachine {
class StateMachine;
}

namespace Template::Trains {

class Railroad;
class TrainCar;

/// A chain of cars on one rail that share one speed. Its state machine decides the speed; the cars' wheel blocks turn
/// it into motion. Index 0 of its cars is the front.
class Train : public Engine::Component {
public:
    static void Describe(Engine::Fields<Train>& fields);

    Train();
    ~Train() override;

    /// Takes the cars front first and couples them; a locomotive outside the list is warned of and kept.
    void Init(const Engine::Ref<Railroad>& railroad, std::vector<Engine::Ref<TrainCar>> cars,
              const Engine::Ref<TrainCar>& locomotive);

    float Speed() const { return _speed; }
    /// m/s, for every car.
    void SetSpeed(float speed);

    const Engine::Ref<Railroad>& GetRailroad() const { return _railroad; }
    const std::vector<Engine::Ref<TrainCar>>& Cars() const { return _cars; }
    const Engine::Ref<TrainCar>& Locomotive() const { return _locomotive; }
    bool IsInit() const { return !_cars.empty(); }
    /// Made on first request; its routines run on this component.
    StateMachine::StateMachine& GetStateMachine();

    bool RevertDirection() const { return _revertDirection; }
    void SetRevertDirection(bool revert) { _revertDirection = revert; }
    bool ForwardDirection() const { return !_revertDirection; }
    float DirectionMultiplier() const { return _revertDirection ? -1.0f : 1.0f; }

    /// Shares of the rail's length; 0 before `Init`.
    float FrontPosition01() const;
    float RearPosition01() const;
    /// Whether the front (or the rear) has come to that share of the rail.
    bool IsReached(float position01, bool checkRear = false) const;

    float MaxSpeed = 5;                  ///< m/s when cruising
    float BrakeDeceleration = 2;         ///< m/s²; stations plan with their own
    float Acceleration = 2;              ///< m/s²
    float DestroyedBrakeTimeSec = 1.5f;  ///< s that a full stop takes

protected:
    void OnCreated() override;

private:
    Engine::Ref<Railroad> _railroad;
    std::vector<Engine::Ref<TrainCar>> _cars;
    Engine::Ref<TrainCar> _locomotive;
    bool _revertDirection = false;
    float _speed = 0;
    bool _runOnStart = true;
    std::unique_ptr<StateMachine::StateMachine> _stateMachine;
};

}  // namespace Template::Trains
