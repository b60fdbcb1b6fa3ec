/*
 * Couples a list of cars into a train, hands them one shared speed and reads the train's position
 * back from the first and last car. Init links the neighbours before it tells the cars which train
 * they belong to. On creation the train can start its state machine, which is then in charge of
 * the speed.
 */
#include "toolkit/trains/Train.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "toolkit/states/StateMachine.h"
#include "toolkit/trains/Railroad.h"
#include "toolkit/trains/TrainCar.h"
#include "toolkit/trains/TrainStates.h"

namespace Template::Trains {

REGISTER_TYPE(Train, Engine::Component);

// Both are defined here, where the state machine's type is complete: the unique_ptr cannot delete
// a type that the header only declares.
Train::Train() = default;
Train::~Train() = default;

void Train::Describe(Engine::Fields<Train>& fields) {
    fields.Add("railroad", &Train::_railroad)
        .Add("cars", &Train::_cars)
        .Add("locomotive", &Train::_locomotive)
        .Add("RevertDirection", &Train::_revertDirection)
        .Add("speed", &Train::_speed)
        .Add("MaxSpeed", &Train::MaxSpeed)
        .Add("BrakeDeceleration", &Train::BrakeDeceleration)
        .Add("Acceleration", &Train::Acceleration)
        .Add("DestroyedBrakeTimeSec", &Train::DestroyedBrakeTimeSec)
        .Add("runOnStart", &Train::_runOnStart);
}

void Train::Init(const Engine::Ref<Railroad>& railroad, std::vector<Engine::Ref<TrainCar>> cars,
                 const Engine::Ref<TrainCar>& locomotive) {
    _railroad = railroad;
    _cars = std::move(cars);
    _locomotive = locomotive;
    // The loops below go over the list alone, so a locomotive outside it is neither coupled nor
    // given the speed or the train.
    if (_locomotive && std::find(_cars.begin(), _cars.end(), _locomotive) == _cars.end()) {
        Engine::Log::Warning("В поезде задан локомотив, но он отсутствует в списке вагонов.");
    }
    SetSpeed(_speed);
    for (size_t i = 0; i < _cars.size(); i++) {
        _cars[i]->ConnectToFrontCar(i > 0 ? _cars[i - 1] : nullptr);
        _cars[i]->ConnectToRearCar(i + 1 < _cars.size() ? _cars[i + 1] : nullptr);
    }
    // A loop of its own, so that handlers of a car's TrainChangedEvent find the whole chain
    // already coupled.
    for (const Engine::Ref<TrainCar>& car : _cars) car->SetTrain(this);
}

void Train::SetSpeed(float speed) {
    _speed = speed;
    for (const Engine::Ref<TrainCar>& car : _cars) {
        if (car) car->SetSpeed(speed);
    }
}

StateMachine::StateMachine& Train::GetStateMachine() {
    if (!_stateMachine) _stateMachine = std::make_unique<StateMachine::StateMachine>(Engine::Ref<Component>(this));
    return *_stateMachine;
}

float Train::FrontPosition01() const { return IsInit() ? _cars.front()->FrontRailPosition01() : 0.0f; }

float Train::RearPosition01() const { return IsInit() ? _cars.back()->RearRailPosition01() : 0.0f; }

bool Train::IsReached(float position01, bool checkRear) const {
    const float position = checkRear ? RearPosition01() : FrontPosition01();
    // Running forward with the front at 0.6, the mark 0.5 is reached and 0.7 is not; in reverse it
    // is the other way round. The mark itself counts as reached in both directions.
    return _revertDirection ? position01 >= position : position01 <= position;
}

void Train::OnCreated() {
    SetSpeed(_speed);
    if (_runOnStart) GetStateMachine().Start(std::make_shared<MoveToNextStop_TrainState>(Engine::Ref<Train>(this)));
}

}  // namespace Template::Trains
