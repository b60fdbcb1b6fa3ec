/*
 * Gives train cars their battle behaviour: damageable bodies they touch are crushed, guns follow
 * the train's motion, and deaths pass between a car and the units on it. The spawner creates a car
 * and hands it its data, from which the car sets up its units and, on a flat car, its passenger.
 * After that the cars act on events: collisions, state changes of the train, and a shared unit
 * death event whose handlers must work out whether their own units are concerned. A dying
 * locomotive forces the train into a full stop, which armed cars count as standing.
 */
#include "battle/units/transports/trains/TrainCars.h"

#include "battle/ai/targeting/FightTargetSelector.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/cannon/hud/pointers/UnitPointerInstaller.h"
#include "battle/units/Unit.h"
#include "battle/units/death/DeathHandler.h"
#include "battle/units/parts/UnitKinds.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "toolkit/trains/Train.h"
#include "toolkit/trains/TrainStates.h"

using Template::Trains::FullStop_TrainState;
using Template::Trains::TrainCollisionInfo;
using Template::Trains::Wait_TrainState;

namespace GameCore::Trains {

REGISTER_TYPE(CannonTrainCarData, Template::Trains::TrainCarData);
REGISTER_TYPE(ArmedTrainCarData, CannonTrainCarData);
REGISTER_TYPE(FlatTrainCarData, CannonTrainCarData);
REGISTER_TYPE(CannonTrainCarCommon, Engine::Component);
REGISTER_TYPE(ArmedTrainCar, CannonTrainCarCommon);
REGISTER_TYPE(FlatTrainCar, CannonTrainCarCommon);
REGISTER_TYPE(Locomotive, CannonTrainCarCommon);
REGISTER_TYPE(CannonTrainSpawner, Template::Trains::TrainSpawner);

namespace {

constexpr float CrushDelay = 0.1f;  ///< s between a touch and the wreck
const std::string DebrisEffect = "TrainHitTankDebris";

/// A unit put on a moving car goes where the car takes it, and holds its fire, which would strike the cars around it.
void Ride(const Engine::Ref<Unit>& passenger) {
    // Each part is optional. A kinematic body is not moved by forces and a disabled agent does not
    // steer, so the unit follows its parent, the car.
    if (const auto body = passenger->Get<Engine::Rigidbody>()) body->SetKinematic(true);
    if (const auto agent = passenger->Get<Engine::NavigationAgent>()) agent->SetEnabled(false);
    if (const auto selector = passenger->Get<::Vuroza::UnitComponents::FightTargetSelector>())
        selector->SetEnabled(false);
}

}  // namespace

void CannonTrainCarData::Describe(Engine::Fields<CannonTrainCarData>& fields) {
    fields.Add("UnitData", &CannonTrainCarData::UnitData);
}

void ArmedTrainCarData::Describe(Engine::Fields<ArmedTrainCarData>& fields) {
    fields.Add("CannonUnit", &ArmedTrainCarData::CannonUnit).Add("AAUnit", &ArmedTrainCarData::AAUnit);
}

void FlatTrainCarData::Describe(Engine::Fields<FlatTrainCarData>& fields) {
    fields.Add("Unit", &FlatTrainCarData::Unit).Add("Team", &FlatTrainCarData::Team);
}

void CannonTrainCarCommon::Describe(Engine::Fields<CannonTrainCarCommon>& fields) {
    fields.Required("trainCar", &CannonTrainCarCommon::_trainCar).Required("unit", &CannonTrainCarCommon::_unit);
}

Engine::Ref<Template::Trains::Train> CannonTrainCarCommon::Train() const {
    return _trainCar ? _trainCar->GetTrain() : nullptr;
}

void CannonTrainCarCommon::OnCreated() {
    if (_trainCar) _trainCar->MovementCollisionEvent.Subscribe(this, &CannonTrainCarCommon::OnMovementCollision);
}

void CannonTrainCarCommon::OnMovementCollision(const TrainCollisionInfo& collisionInfo) {
    const Engine::Ref<Engine::Rigidbody> body =
        collisionInfo.TargetCollider ? collisionInfo.TargetCollider->AttachedRigidbody() : nullptr;
    if (!body) return;
    const Engine::Ref<IDamageable> damageable = body->Get<IDamageable>();
    if (!damageable) return;
    // A vehicle touches the trigger with several colliders; it is crushed once.
    const Engine::Ref<Engine::SceneObject> object = body->GetObject();
    if (std::find(_crushing.begin(), _crushing.end(), object) != _crushing.end()) return;
    // Entered before the routine starts, so further touches during the delay find it: contacts at
    // 0, 0.03 and 0.06 s lead to a single DelayedDamage, due at 0.1 s.
    _crushing.push_back(object);
    StartRoutine(DelayedDamage(collisionInfo, damageable, object));
}

void CannonTrainCarCommon::ApplyUnitData(const GameCore::UnitData& data) const {
    if (_unit) _unit->SetData(data);
}

// Takes its arguments by value because it goes on after the collision event has returned, when
// references to the event's data could dangle.
Engine::Routine CannonTrainCarCommon::DelayedDamage(TrainCollisionInfo collisionInfo,
                                                    Engine::Ref<IDamageable> damageable,
                                                    Engine::Ref<Engine::SceneObject> object) {
    co_await Engine::Seconds(CrushDelay);
    // The entry goes before the checks below, so it is dropped even if the target was destroyed
    // during the delay.
    std::erase(_crushing, object);
    if (!damageable || !object) co_return;
    damageable->Die();
    object->SetActive(false);
    if (const Engine::Ref<Template::Trains::TrainCarCollision> reporter = collisionInfo.TrainCarCollider) {
        const Engine::Ref<Engine::Transform> at = reporter->GetTransform();
        Effects::ShowEffect(DebrisEffect, at->Position(), at->Rotation(), at);
    }
}

void ArmedTrainCar::Describe(Engine::Fields<ArmedTrainCar>& fields) {
    fields.Required("cannonUnit", &ArmedTrainCar::_cannonUnit)
        .Required("aaUnit", &ArmedTrainCar::_aaUnit)
        .Required("rearTowerTargetSelector", &ArmedTrainCar::_rearTowerTargetSelector)
        .Required("frontTowerTargetSelector", &ArmedTrainCar::_frontTowerTargetSelector)
        .Add("enableCannonWhenMoving", &ArmedTrainCar::_enableCannonWhenMoving)
        .Add("enableAAWhenMoving", &ArmedTrainCar::_enableAAWhenMoving);
}

void ArmedTrainCar::SetTypedData(const ArmedTrainCarData& data) {
    ApplyUnitData(data.UnitData);
    if (_cannonUnit) _cannonUnit->SetData(data.CannonUnit);
    if (_aaUnit) _aaUnit->SetData(data.AAUnit);
}

// The rear selector follows the cannon flag and the front one the AA flag. On a moving train with
// only _enableCannonWhenMoving set, the rear selector is on and the front one off; standing turns
// both on.
void ArmedTrainCar::UpdateGuns(bool isStationary) {
    if (_rearTowerTargetSelector) _rearTowerTargetSelector->SetEnabled(isStationary || _enableCannonWhenMoving);
    if (_frontTowerTargetSelector) _frontTowerTargetSelector->SetEnabled(isStationary || _enableAAWhenMoving);
}

void ArmedTrainCar::OnCreated() {
    CannonTrainCarCommon::OnCreated();
    // The event is not limited to this car, so both handlers read the state of the car's own units
    // and leave the argument alone.
    BaseUnit::OnUnitDied->Subscribe(this, &ArmedTrainCar::DestroyCarWhenTurretsDestroyed);
    BaseUnit::OnUnitDied->Subscribe(this, &ArmedTrainCar::DestroyTurretsWhenCarDestroyed);
    if (_trainCar) _trainCar->TrainChangedEvent.Subscribe(this, &ArmedTrainCar::OnTrainChanged);
    // The train may have been set before the subscription; this call catches up and sets the guns
    // for the state it is in.
    OnTrainChanged(Train(), nullptr);
}

void ArmedTrainCar::OnDestroyed() {
    // The death event is not the car's own and goes on without it, so the subscriptions must end
    // here.
    BaseUnit::OnUnitDied->Unsubscribe(this, &ArmedTrainCar::DestroyCarWhenTurretsDestroyed);
    BaseUnit::OnUnitDied->Unsubscribe(this, &ArmedTrainCar::DestroyTurretsWhenCarDestroyed);
}

void ArmedTrainCar::OnTrainChanged(Engine::Ref<Template::Trains::Train> train,
                                   Engine::Ref<Template::Trains::Train> oldTrain) {
    if (oldTrain) {
        // The old train is let go first, or its state changes would go on switching the guns of a
        // car it no longer has.
        oldTrain->GetStateMachine().ChangeStateEvent.Unsubscribe(this, &ArmedTrainCar::EnableGunsWhenStationary);
    }
    if (!train) return EnableGunsWhenStationary(nullptr, nullptr);
    Template::StateMachine::StateMachine& machine = train->GetStateMachine();
    machine.ChangeStateEvent.Subscribe(this, &ArmedTrainCar::EnableGunsWhenStationary);
    // The event reports only later changes, so the current state is applied by hand.
    EnableGunsWhenStationary(nullptr, machine.CurrentState());
}

void ArmedTrainCar::EnableGunsWhenStationary(Template::StateMachine::StatePtr previousState,
                                             Template::StateMachine::StatePtr nextState) {
    // No state, which is also what a car without a train passes, counts as standing, as do a full
    // stop and waiting; a state of another kind counts as moving.
    const bool standing = !nextState || std::dynamic_pointer_cast<FullStop_TrainState>(nextState) ||
                          std::dynamic_pointer_cast<Wait_TrainState>(nextState);
    UpdateGuns(standing);
}

void ArmedTrainCar::DestroyCarWhenTurretsDestroyed(Engine::Ref<BaseUnit> unit) {
    // A dead car returns early. This ends the chain when the car goes first: the handler below
    // kills its turrets, and their deaths come back here without effect.
    if (!_unit || _unit->IsDead()) return;
    // A missing turret counts as dead. With the cannon dead and the AA unit alive the car lives
    // on; the second loss kills it.
    const bool cannonDead = !_cannonUnit || _cannonUnit->IsDead(), aaDead = !_aaUnit || _aaUnit->IsDead();
    if (cannonDead && aaDead) _unit->Die();
}

void ArmedTrainCar::DestroyTurretsWhenCarDestroyed(Engine::Ref<BaseUnit> unit) {
    if (!_unit || !_unit->IsDead()) return;
    for (const Engine::Ref<GameCore::Unit>& turret : {_aaUnit, _cannonUnit}) {
        if (turret && !turret->IsDead()) turret->Die();
    }
}

void FlatTrainCar::Describe(Engine::Fields<FlatTrainCar>& fields) {
    fields.Required("spawnPoint", &FlatTrainCar::_spawnPoint)
        .Add("passengerInstance", &FlatTrainCar::_passengerInstance);
}

void FlatTrainCar::SetTypedData(const FlatTrainCarData& data) {
    ApplyUnitData(data.UnitData);
    // New data replaces the passenger: the old one is destroyed and forgotten first, and an empty
    // unit list leaves the platform bare.
    if (_passengerInstance) Engine::Destroy(_passengerInstance->GetObject());
    _passengerInstance = nullptr;
    if (!data.Unit.empty()) SpawnUnitOnPlatform(data);
}

void FlatTrainCar::OnCreated() {
    CannonTrainCarCommon::OnCreated();
    BaseUnit::OnUnitDied->Subscribe(this, &FlatTrainCar::KillUnitWhenPlatformDestroyed);
    BaseUnit::OnUnitDied->Subscribe(this, &FlatTrainCar::EnableHpBarWhenUnitDestroyed);
    // A passenger set through the content fields has not gone through SpawnUnitOnPlatform, so the
    // platform's own bar is turned off here.
    if (_passengerInstance && _unit) _unit->SetDontUseHPBar(true);
}

void FlatTrainCar::OnDestroyed() {
    BaseUnit::OnUnitDied->Unsubscribe(this, &FlatTrainCar::KillUnitWhenPlatformDestroyed);
    BaseUnit::OnUnitDied->Unsubscribe(this, &FlatTrainCar::EnableHpBarWhenUnitDestroyed);
}

void FlatTrainCar::SpawnUnitOnPlatform(const FlatTrainCarData& data) {
    // Needs a non-empty list, which SetTypedData checks before calling; a null entry, when drawn,
    // leaves the platform without a passenger.
    const Engine::Ref<GameCore::Unit>& pattern =
        data.Unit[Engine::Random::Range(0, static_cast<int>(data.Unit.size()))];
    if (!pattern) return;
    const Engine::Ref<GameCore::Unit> passenger =
        Engine::Instantiate(pattern, _spawnPoint->Position(), _spawnPoint->Rotation(), _spawnPoint);
    passenger->SetTeam(data.Team);
    // Without data a unit keeps its own values; a customized one applies them.
    if (passenger->IsCustomized()) passenger->SetData({});
    // The vehicle handler is looked for only when there is no tank handler: a tank keeps its
    // handler with hideUnderground off, another vehicle has its handler disabled.
    if (const auto tank = passenger->Get<TankDeathHandler>()) {
        tank->hideUnderground = false;
    } else if (const auto vehicle = passenger->Get<VehicleDeathHandler>()) {
        vehicle->SetEnabled(false);
    }
    for (const Engine::Ref<UnitShadow>& shadow : passenger->GetAllInChildren<UnitShadow>(Engine::Inactive::Include)) {
        shadow->GetObject()->SetActive(false);
    }
    Ride(passenger);
    _passengerInstance = passenger;
    if (_unit) _unit->SetDontUseHPBar(true);
}

void FlatTrainCar::KillUnitWhenPlatformDestroyed(Engine::Ref<BaseUnit> unit) {
    if (!unit) return;
    // Two deaths matter here: the passenger's sets up a target pointer for the platform, and the
    // platform's kills a passenger that is still alive.
    if (_passengerInstance && unit == _passengerInstance.As<BaseUnit>()) {
        if (const auto installer = _unit ? _unit->Get<UnitPointerInstaller>() : nullptr)
            installer->SetupTargetPointer(_unit);
    } else if (_unit && unit == _unit.As<BaseUnit>() && _unit->IsDead() && _passengerInstance &&
               !_passengerInstance->IsDead()) {
        _passengerInstance->Die();
    }
}

void FlatTrainCar::EnableHpBarWhenUnitDestroyed(Engine::Ref<BaseUnit> unit) {
    // Goes by the passenger's state and not by the argument, so later deaths repeat the call with
    // the same value.
    if (_passengerInstance && _passengerInstance->IsDead() && _unit) _unit->SetDontUseHPBar(false);
}

void Locomotive::Describe(Engine::Fields<Locomotive>& fields) {}

const std::vector<Engine::Ref<GameCore::Unit>>& Locomotive::GetSlaveUnits() {
    // The list is built once and kept, so the first call must come after the cars are coupled:
    // without a train it stores an empty list.
    if (slaveUnits) return *slaveUnits;
    slaveUnits.emplace();
    const Engine::Ref<Template::Trains::Train> train = Train();
    if (!train) return *slaveUnits;
    for (const Engine::Ref<Template::Trains::TrainCar>& car : train->Cars()) {
        // Lists the units of the armed cars themselves and not their turrets, since such a car
        // dies once both turrets are gone.
        if (!car || !car->Get<ArmedTrainCar>()) continue;
        if (const auto unit = car->Get<GameCore::Unit>()) slaveUnits->push_back(unit);
    }
    return *slaveUnits;
}

bool Locomotive::IsUnitsDead() {
    const std::vector<Engine::Ref<GameCore::Unit>>& units = GetSlaveUnits();
    // An empty list gives true, as all_of does. With two armed cars the answer is true only when
    // both units are dead or gone.
    return std::all_of(units.begin(), units.end(), [](const auto& unit) { return !unit || unit->IsDead(); });
}

void Locomotive::OnCreated() {
    CannonTrainCarCommon::OnCreated();
    BaseUnit::OnUnitDied->Subscribe(this, &Locomotive::StopTrainWhenLocomotiveDestroyed);
}

void Locomotive::OnDestroyed() {
    BaseUnit::OnUnitDied->Unsubscribe(this, &Locomotive::StopTrainWhenLocomotiveDestroyed);
}

void Locomotive::StopTrainWhenLocomotiveDestroyed(Engine::Ref<BaseUnit> unit) {
    if (!unit || !_unit || unit != _unit.As<BaseUnit>() || !_unit->IsDead()) return;
    const Engine::Ref<Template::Trains::Train> train = Train();
    if (!train) return;
    train->GetStateMachine().ForceChangeState(std::make_shared<FullStop_TrainState>(train, nullptr));
}

Engine::Ref<Template::Trains::TrainCar> CannonTrainSpawner::InstantiateTrainCarAndApplyData(
    const std::shared_ptr<Template::Trains::ITrainCarData>& trainCarData, const Engine::Ref<Engine::Transform>& root) {
    const Engine::Ref<Template::Trains::TrainCar> car =
        TrainSpawner::InstantiateTrainCarAndApplyData(trainCarData, root);
    // The base class has already built the car, so data of a foreign type, or none, leads to the
    // warning and the car is still returned, without battle data.
    const auto* data = dynamic_cast<const CannonTrainCarData*>(trainCarData.get());
    if (!data) {
        Engine::Log::Warning(
            "Trying to set train car data when instantiating TrainCar, but data type doesn't extend "
            "CannonTrainCarData.");
        return car;
    }
    if (const auto receiver = car->Get<ICannonTrainCar>()) receiver->SetData(*data);
    return car;
}

}  // namespace GameCore::Trains
