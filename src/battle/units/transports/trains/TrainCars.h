#pragma once

#include <vector>

#include "battle/units/Team.h"
#include "battle/units/UnitData.h"
#include "engine/content/Types.h"
#include "engine/core/Log.h"
#include "toolkit/states/StateMachine.h"
#include "toolkit/trains/TrainCar.h"
#include "toolkit/trains/TrainSpawner.h"

namespace Vuroza::UnitComponents {
class FightTargetSelector;
}

namespace GameCore {
class BaseUnit;
class IDamageable;
class Unit;
}  // namespace GameCore

// The game's cars: a battle unit on each car of the train library, and what each kind does with it.
namespace GameCore::Trains {

/// A car with the balance data of its unit.
class CannonTrainCarData : public Template::Trains::TrainCarData {
public:
    static void Describe(Engine::Fields<CannonTrainCarData>& fields);

    GameCore::UnitData UnitData;
};

/// An armed car, with the data of its two turrets.
class ArmedTrainCarData : public CannonTrainCarData {
public:
    static void Describe(Engine::Fields<ArmedTrainCarData>& fields);

    GameCore::UnitData CannonUnit;
    GameCore::UnitData AAUnit;
};

/// A flat car, with the candidates for its passenger and the passenger's team.
class FlatTrainCarData : public CannonTrainCarData {
public:
    static void Describe(Engine::Fields<FlatTrainCarData>& fields);

    std::vector<Engine::Ref<GameCore::Unit>> Unit;  ///< unit templates
    GameCore::Team Team;
};

class ICannonTrainCar {
public:
    virtual ~ICannonTrainCar() = default;
    virtual void SetData(const CannonTrainCarData& data) = 0;
};

/// The part that every game car shares, whatever its data: its unit, and what its free end runs over.
class CannonTrainCarCommon : public Engine::Component {
public:
    static void Describe(Engine::Fields<CannonTrainCarCommon>& fields);

    Engine::Ref<Template::Trains::Train> Train() const;
    const Engine::Ref<GameCore::Unit>& Unit() const { return _unit; }

protected:
    void OnCreated() override;
    virtual void OnMovementCollision(const Template::Trains::TrainCollisionInfo& collisionInfo);
    void ApplyUnitData(const GameCore::UnitData& data) const;

    Engine::Ref<Template::Trains::TrainCar> _trainCar;
    Engine::Ref<GameCore::Unit> _unit;

private:
    Engine::Routine DelayedDamage(Template::Trains::TrainCollisionInfo collisionInfo,
                                  Engine::Ref<IDamageable> damageable, Engine::Ref<Engine::SceneObject> object);

    std::vector<Engine::Ref<Engine::SceneObject>> _crushing;  ///< what it has run into and is about to destroy
};

/// A game car that takes data of kind `TData`.
template <class TData>
class CannonTrainCarBase : public CannonTrainCarCommon, public ICannonTrainCar {
public:
    void SetData(const CannonTrainCarData& data) override {
        if (const auto* typed = dynamic_cast<const TData*>(&data)) return SetTypedData(*typed);
        Engine::Log::Error(
            "Expected train car data of type {} but {} was provided: the car's template does not match the kind chosen "
            "in the spawn data",
            Engine::PlainTypeName(typeid(TData)), Engine::PlainTypeName(typeid(data)));
    }

    /// The data of its own kind: by default the car unit's.
    virtual void SetTypedData(const TData& data) { ApplyUnitData(data.UnitData); }
};

/// A car with a cannon turret at the rear and an anti-aircraft turret at the front, each a unit of its own. They fire
/// only while the train stands, unless told to fire on the move; the car's death kills them, and theirs the car.
class ArmedTrainCar : public CannonTrainCarBase<ArmedTrainCarData> {
public:
    static void Describe(Engine::Fields<ArmedTrainCar>& fields);

    void SetTypedData(const ArmedTrainCarData& data) override;

    bool EnableCannonWhenMoving() const { return _enableCannonWhenMoving; }
    bool EnableAAWhenMoving() const { return _enableAAWhenMoving; }
    void UpdateGuns(bool isStationary);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnTrainChanged(Engine::Ref<Template::Trains::Train> train, Engine::Ref<Template::Trains::Train> oldTrain);
    void EnableGunsWhenStationary(Template::StateMachine::StatePtr previousState,
                                  Template::StateMachine::StatePtr nextState);
    void DestroyCarWhenTurretsDestroyed(Engine::Ref<BaseUnit> unit);
    void DestroyTurretsWhenCarDestroyed(Engine::Ref<BaseUnit> unit);

    Engine::Ref<GameCore::Unit> _cannonUnit;
    Engine::Ref<GameCore::Unit> _aaUnit;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelector> _rearTowerTargetSelector;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelector> _frontTowerTargetSelector;
    bool _enableCannonWhenMoving = false;
    bool _enableAAWhenMoving = false;
};

/// A flat car with one passenger, a unit drawn from its data. While the passenger lives the car shows no bar and has
/// no pointer; the car's death kills the passenger.
class FlatTrainCar : public CannonTrainCarBase<FlatTrainCarData> {
public:
    static void Describe(Engine::Fields<FlatTrainCar>& fields);

    void SetTypedData(const FlatTrainCarData& data) override;

    const Engine::Ref<GameCore::Unit>& PassengerInstance() const { return _passengerInstance; }
    void SetPassengerInstance(const Engine::Ref<GameCore::Unit>& passenger) { _passengerInstance = passenger; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SpawnUnitOnPlatform(const FlatTrainCarData& data);
    void KillUnitWhenPlatformDestroyed(Engine::Ref<BaseUnit> unit);
    void EnableHpBarWhenUnitDestroyed(Engine::Ref<BaseUnit> unit);

    Engine::Ref<Engine::Transform> _spawnPoint;
    Engine::Ref<GameCore::Unit> _passengerInstance;
};

/// The car that pulls: its death brings the whole train to a stand for good, unless a script moves it on.
class Locomotive : public CannonTrainCarBase<CannonTrainCarData> {
public:
    static void Describe(Engine::Fields<Locomotive>& fields);

    /// The units of the train's armed cars, listed on the first request.
    const std::vector<Engine::Ref<GameCore::Unit>>& GetSlaveUnits();
    bool IsUnitsDead();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void StopTrainWhenLocomotiveDestroyed(Engine::Ref<BaseUnit> unit);

    std::optional<std::vector<Engine::Ref<GameCore::Unit>>> slaveUnits;
};

/// The spawner of the game's trains, which hands each car its data.
class CannonTrainSpawner : public Template::Trains::TrainSpawner {
protected:
    Engine::Ref<Template::Trains::TrainCar> InstantiateTrainCarAndApplyData(
        const std::shared_ptr<Template::Trains::ITrainCarData>& trainCarData,
        const Engine::Ref<Engine::Transform>& root) override;
};

}  // namespace GameCore::Trains
