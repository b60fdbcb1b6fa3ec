#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "toolkit/collections/KeyPairs.h"
#include "toolkit/tasks/Task.h"

namespace Template::Trains {

class Railroad;
class Train;
class TrainCar;

/// What describes one car of a train to be built.
class ITrainCarData {
public:
    virtual ~ITrainCarData() = default;
};

/// A car by the key of its template in the car collection.
class TrainCarData : public ITrainCarData {
public:
    static void Describe(Engine::Fields<TrainCarData>& fields);

    std::string TemplateKey;
};

/// A train to be built: its cars front first, and its speeds.
struct TrainSpawnData {
    static void Describe(Engine::Fields<TrainSpawnData>& fields);

    std::vector<std::shared_ptr<ITrainCarData>> TrainCarDataList;
    float Speed = 3;     ///< m/s when made
    float MaxSpeed = 5;  ///< m/s when cruising
};

using TrainCarReference = Tools::KeyObjectPair<std::string, Engine::Ref<TrainCar>>;

/// The car templates by key.
class TrainCollection : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<TrainCollection>& fields);

    /// Throws when no entry, or more than one, has the key.
    Engine::Ref<TrainCar> GetTrainCarTemplate(const std::string& key) const;

private:
    std::vector<TrainCarReference> _trainCars;
};

/// Builds trains from their descriptions on its railway, hidden at the spawn place, and lets their cars roll in one
/// after another. Without an editor, its authored train is built as the scene loads.
class TrainSpawner : public Engine::Component {
public:
    static void Describe(Engine::Fields<TrainSpawner>& fields);

    /// The new train's object is inactive; its cars are on the rail, hidden at the spawn place.
    Engine::Ref<Train> CreateTrain(const TrainSpawnData& trainData);
    /// Activates the train and shows its cars one by one as each clears the spawn place; ends with the last.
    Engine::Routine LaunchTrain(Engine::Ref<Train> train);
    Engine::Ref<Train> SpawnTrain(const TrainSpawnData& trainData);
    Tools::Task<Engine::Ref<Train>> SpawnTrainAndWaitLeavingSpawnArea(TrainSpawnData trainData);

    /// Builds the authored train, as the editor would have saved it with the scene.
    virtual void CreateTrainInEditMode();

    /// The train that the authored data built, if any.
    const Engine::Ref<Train>& CreatedTrain() const { return _createdTrain; }

    bool RevertSpawnDirection = false;

protected:
    /// A car of the collection for a `TrainCarData`; a spawner with other descriptions overrides it.
    virtual Engine::Ref<TrainCar> InstantiateTrainCarAndApplyData(const std::shared_ptr<ITrainCarData>& trainCarData,
                                                                  const Engine::Ref<Engine::Transform>& root);

    void OnCreated() override;

private:
    /// m along the rail of a car's rear coupling, when its front coupling is at the spawn place.
    float SpawnRearPosition(const Engine::Ref<TrainCar>& car) const;

    Engine::Ref<TrainCollection> _trainCollection;
    Engine::Ref<Railroad> _railroad;
    Engine::Ref<Engine::Transform> _parentForNewTrains;
    float _spawnRailPosition = 20;  ///< m along the rail of the first car's front
    TrainSpawnData _trainSpawnData;
    Engine::Ref<Train> _createdTrain;
};

}  // namespace Template::Trains
