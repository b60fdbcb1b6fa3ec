#pragma once

#include <string>
#include <vector>

#include "missions/events/GameEvents.h"

namespace Template::Trains {
class Railroad;
class Train;
class TrainCarSound;
class TrainStopSettings;
}  // namespace Template::Trains

namespace Vuroza::UnitComponents {
class FightTargetSelector;
}

namespace GameCore {
class BaseUnit;
class Unit;
}  // namespace GameCore

// What a mission's script does with trains. A train that the mission cannot name, since its spawner builds it as the
// mission loads, is named by its `spawner`.
namespace GameCore::Trains {

class CannonTrainSpawner;

/// The base of the actions on one train: the one given, or else the one that the spawner built.
class TrainAction : public GameAction {
public:
    static void Describe(Engine::Fields<TrainAction>& fields);

protected:
    Engine::Ref<Template::Trains::Train> GetTrain() const;

    Engine::Ref<CannonTrainSpawner> spawner;
    Engine::Ref<Template::Trains::Train> train;
};

/// Launches the train built ahead of time; ends when its last car is on the rail.
class SpawnTrainAction : public TrainAction {
private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;
};

/// Sends the train on towards its next station, also from a station stop or a finished machine.
class MoveTrainAction : public TrainAction {
private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;
};

/// Brings the train to a stand, where it waits for a `MoveTrainAction`.
class StopTrainAction : public TrainAction {
private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;
};

/// Sounds a car's horn: the one given, or the front car's of the spawner's train.
class HonkTrainAction : public GameAction {
public:
    static void Describe(Engine::Fields<HonkTrainAction>& fields);

private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;

    Engine::Ref<Template::Trains::TrainCarSound> trainSound;
    Engine::Ref<CannonTrainSpawner> spawner;
};

/// Sends when a train stops at the station of that key on the railway.
class TrainStopAtStationTrigger : public GameTrigger {
public:
    static void Describe(Engine::Fields<TrainStopAtStationTrigger>& fields);

    void Subscribe() override;
    void Unsubscribe() override;

private:
    const Template::Trains::TrainStopSettings* Station() const;
    void OnTrainStopped(Engine::Ref<Template::Trains::Train> train);

    Engine::Ref<Template::Trains::Railroad> railroad;
    std::string trainStopKey;
    bool handleOnce = false;
};

/// Sends when the locomotive of the train that the spawner built dies: the train then stands for good, unless a script
/// moves it on.
class LocomotiveDestroyedTrigger : public GameTrigger {
public:
    static void Describe(Engine::Fields<LocomotiveDestroyedTrigger>& fields);

    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnUnitDied(const Engine::Ref<BaseUnit>& died);

    Engine::Ref<CannonTrainSpawner> spawner;
};

}  // namespace GameCore::Trains

namespace GameCore {

/// Turns a train's guns onto the main targets one gun at a time, and keeps the secondary targets under fire.
class TrainSetTargetGradually : public Trains::TrainAction {
public:
    static void Describe(Engine::Fields<TrainSetTargetGradually>& fields);

private:
    using Gun = std::pair<Engine::Ref<Unit>, Engine::Ref<::Vuroza::UnitComponents::FightTargetSelector>>;

    Engine::Routine ActionHandler(EventArgsPtr args) override;
    void SetMainTarget(const Gun& gun) const;
    static Engine::Routine KeepUnderFire(std::vector<Gun> guns, Engine::Ref<Engine::SceneObject> target);

    float _setMainTargetDelaySec = 3;  ///< s between one gun and the next
    std::vector<Engine::Ref<Engine::SceneObject>> _mainTargets;
    std::vector<Engine::Ref<Engine::SceneObject>> _secondaryTargets;
    std::vector<Gun> _trainGuns;  ///< built at each run, in the train's order
};

}  // namespace GameCore
