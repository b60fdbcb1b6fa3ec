/*
 * Builds trains from descriptions and brings them onto the rail in two phases. CreateTrain makes
 * an inactive train whose hidden cars all wait at the spawn place, and LaunchTrain activates it
 * and shows each car once the one before has moved clear. SpawnTrain starts the launch without
 * waiting for it, while the task version delivers the train when the launch has ended. Cars come
 * from an overridable factory method that by default looks templates up by key in the collection.
 */
#include "toolkit/trains/TrainSpawner.h"

#include "engine/content/Fields.h"
#include "engine/content/Types.h"
#include "engine/core/Log.h"
#include "toolkit/trains/Railroad.h"
#include "toolkit/trains/Train.h"
#include "toolkit/trains/TrainCar.h"

namespace Template::Trains {

REGISTER_TYPE(TrainCarData, ITrainCarData);
REGISTER_TYPE(TrainCollection, Engine::DataAsset);
REGISTER_TYPE(TrainSpawner, Engine::Component);

namespace {

/// A car description that the spawner cannot build; the car is left out.
class NotImplemented : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace

void TrainCarData::Describe(Engine::Fields<TrainCarData>& fields) {
    fields.Required("TemplateKey", &TrainCarData::TemplateKey);
}

void TrainSpawnData::Describe(Engine::Fields<TrainSpawnData>& fields) {
    fields.Add("TrainCarDataList", &TrainSpawnData::TrainCarDataList)
        .Add("Speed", &TrainSpawnData::Speed)
        .Add("MaxSpeed", &TrainSpawnData::MaxSpeed);
}

void TrainCollection::Describe(Engine::Fields<TrainCollection>& fields) {
    fields.Add("trainCars", &TrainCollection::_trainCars);
}

Engine::Ref<TrainCar> TrainCollection::GetTrainCarTemplate(const std::string& key) const {
    // The scan goes on after a match so that a duplicate key is noticed. A duplicate throws a
    // plain logic_error, whereas a missing key or an entry with an empty template throws
    // NotImplemented; CreateTrain reports the two differently.
    const TrainCarReference* found = nullptr;
    for (const TrainCarReference& entry : _trainCars) {
        if (entry.Key != key) continue;
        if (found) throw std::logic_error(fmt::format("More than one train-car template has the key {}", key));
        found = &entry;
    }
    if (!found || !found->Value) {
        throw NotImplemented(fmt::format("No train-car template is registered for the key {}", key));
    }
    return found->Value;
}

void TrainSpawner::Describe(Engine::Fields<TrainSpawner>& fields) {
    fields.Add("trainCollection", &TrainSpawner::_trainCollection)
        .Required("railroad", &TrainSpawner::_railroad)
        .Add("parentForNewTrains", &TrainSpawner::_parentForNewTrains)
        .Add("spawnRailPosition", &TrainSpawner::_spawnRailPosition)
        .Add("RevertSpawnDirection", &TrainSpawner::RevertSpawnDirection)
        .Add("trainSpawnData", &TrainSpawner::_trainSpawnData);
}

Engine::Ref<Train> TrainSpawner::CreateTrain(const TrainSpawnData& trainData) {
    const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Train", _parentForNewTrains);
    // Switched off before any car is instantiated under it; LaunchTrain switches it on.
    object->SetActive(false);
    const Engine::Ref<Train> train = object->Add<Train>();
    train->MaxSpeed = trainData.MaxSpeed;

    std::vector<Engine::Ref<TrainCar>> cars;
    for (const std::shared_ptr<ITrainCarData>& description : trainData.TrainCarDataList) {
        // Declared outside the try so that the handlers can destroy a car that was made but could
        // not be placed. Each car has its own try: of three descriptions with one unknown key, two
        // cars still form the train.
        Engine::Ref<TrainCar> car;
        try {
            car = InstantiateTrainCarAndApplyData(description, object->GetTransform());
            if (!car) throw std::invalid_argument("The train-car description made no car");
            car->SetOnRails(_railroad, SpawnRearPosition(car));
            // The cars overlap at the spawn place for now, so each is hidden and stilled as soon
            // as it is on the rail.
            car->SetOutOfGameArea(true);
            cars.push_back(car);
        } catch (const NotImplemented& error) {
            Engine::Log::Error(error.what());
            if (car) Engine::Destroy(car->GetObject());
        } catch (const std::exception& error) {
            Engine::Log::Error("{} ", error.what());
            Engine::Log::Warning(
                "Возможно закончилось место на железной дороге. Тогда нужно подвинуть SpawnRailPosition дальше от края "
                "дороги, либо удлинить дорогу.");
            if (car) Engine::Destroy(car->GetObject());
        }
    }
    if (cars.empty()) throw std::logic_error("A train needs at least one car");
    // Copied out before the call below moves the vector; argument order is unspecified, so
    // cars.front() inside that call could read an emptied one.
    const Engine::Ref<TrainCar> locomotive = cars.front();
    train->Init(_railroad, std::move(cars), locomotive);
    train->SetSpeed(trainData.Speed);
    return train;
}

Engine::Routine TrainSpawner::LaunchTrain(Engine::Ref<Train> train) {
    if (!train) co_return;
    train->GetObject()->SetActive(true);
    // A copy, because the loop below is suspended between cars and must not depend on the train's
    // own list staying unchanged.
    const std::vector<Engine::Ref<TrainCar>> cars = train->Cars();
    if (cars.empty()) co_return;

    Engine::Ref<TrainCar> previous = cars.front();
    previous->SetRailPosition(SpawnRearPosition(previous));
    previous->SetOutOfGameArea(false);
    const float spawn = _spawnRailPosition;
    for (size_t i = 1; i < cars.size(); i++) {
        const Engine::Ref<TrainCar>& car = cars[i];
        // Waits for the previous car's rear coupling to pass the spawn place. With spawn at 20 and
        // couplings at -2 and 2, a forward car starts with its origin at 18 and releases the next
        // one once the origin is beyond 22.
        co_await Engine::Until([previous, spawn] {
            return !previous || spawn < previous->RootRailPosition() + previous->RearConnectorOffset();
        });
        // If the previous car was destroyed during the wait there is nothing to couple to, so the
        // launch ends and the remaining cars stay hidden.
        if (!previous || !car) co_return;
        car->SetOutOfGameArea(false);
        // Placed against the previous car and not at the spawn place, since that car may have
        // overshot it within the frame: at 3 m/s and 0.02 s by up to 0.06 m, which would show as a
        // gap.
        TrainCarExtensions::PlaceNextToTrainCar(car, previous, RevertSpawnDirection);
        previous = car;
    }
}

Engine::Ref<Train> TrainSpawner::SpawnTrain(const TrainSpawnData& trainData) {
    const Engine::Ref<Train> train = CreateTrain(trainData);
    StartRoutine(LaunchTrain(train));
    return train;
}

Tools::Task<Engine::Ref<Train>> TrainSpawner::SpawnTrainAndWaitLeavingSpawnArea(TrainSpawnData trainData) {
    const Engine::Ref<TrainSpawner> spawner = this;
    return Tools::Task<Engine::Ref<Train>>([spawner, trainData](Tools::TaskContext<Engine::Ref<Train>> context) {
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // copies parameters into its frame, while captures would die with this temporary closure
        // at the first suspension.
        return [](Engine::Ref<TrainSpawner> spawner, TrainSpawnData data,
                  Tools::TaskContext<Engine::Ref<Train>> context) -> Engine::Routine {
            const Engine::Ref<Train> train = spawner->CreateTrain(data);
            co_await spawner->LaunchTrain(train);
            context.SetResult(train);
        }(spawner, trainData, context);
    });
}

void TrainSpawner::CreateTrainInEditMode() { _createdTrain = CreateTrain(_trainSpawnData); }

Engine::Ref<TrainCar> TrainSpawner::InstantiateTrainCarAndApplyData(const std::shared_ptr<ITrainCarData>& trainCarData,
                                                                    const Engine::Ref<Engine::Transform>& root) {
    if (!trainCarData) throw std::invalid_argument("An empty train-car description");
    const auto* data = dynamic_cast<const TrainCarData*>(trainCarData.get());
    if (!data) {
        const ITrainCarData& description = *trainCarData;
        // typeid on a reference to a polymorphic object gives its dynamic type, so the message
        // names the actual description class.
        const std::string type = Engine::PlainTypeName(typeid(description));
        throw NotImplemented(fmt::format(
            "Стандартная реализация создаёт вагоны только через TrainCollection и ключ шаблона из TrainCarData. Тип "
            "{0} не наследуется от TrainCarData. Переопределите метод, чтобы загружать вагоны типа {0}.",
            type));
    }
    const Engine::Ref<TrainCar> car =
        Engine::Instantiate(_trainCollection->GetTrainCarTemplate(data->TemplateKey), root);
    // CreateTrain does not measure the car itself, so an override has to do this before returning
    // one.
    car->UpdateSizeMarkers();
    return car;
}

void TrainSpawner::OnCreated() {
    // The authored train is only built here; it stays inactive until it is launched.
    if (!_trainSpawnData.TrainCarDataList.empty() && !_createdTrain) CreateTrainInEditMode();
}

float TrainSpawner::SpawnRearPosition(const Engine::Ref<TrainCar>& car) const {
    // With spawn at 20 and a car 4 m long the rear goes to 16, or to 24 when reversed, so the
    // front coupling is at 20 both ways.
    return RevertSpawnDirection ? _spawnRailPosition + car->Length() : _spawnRailPosition - car->Length();
}

}  // namespace Template::Trains
