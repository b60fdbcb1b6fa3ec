#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Spline;
}

namespace Template::Trains {

class Train;

/// A station of a railway, where trains stop with their front at its position.
class TrainStopSettings {
public:
    static void Describe(Engine::Fields<TrainStopSettings>& fields);

    const std::string& Key() const { return _key; }
    float StopPosition01() const { return _stopPosition01; }
    float BrakeDeceleration() const { return _brakeDeceleration; }
    float StopTimeSec() const { return _stopTimeSec; }

    void TriggerTrainStopEvent(const Engine::Ref<Train>& train) const { TrainStopEvent.Raise(train); }

    bool UseStopTime = false;  ///< the stop lasts `StopTimeSec`; otherwise until a script moves the train on
    /// A train has stopped here.
    mutable Engine::Event<Engine::Ref<Train>> TrainStopEvent;

private:
    std::string _key;
    float _stopPosition01 = 0;     ///< where the front stops, as a share of the rail's length
    float _brakeDeceleration = 2;  ///< m/s², which plans the braking; it must be above zero
    float _stopTimeSec = 5;        ///< s
};

/// A railway: its rail and its stations.
class Railroad : public Engine::Component {
public:
    static void Describe(Engine::Fields<Railroad>& fields);

    const Engine::Ref<Engine::Spline>& Spline() const { return _spline; }
    /// m, measured on the first request and kept.
    float Length() const;
    /// In any order. The list does not change while the scene lives.
    const std::vector<TrainStopSettings>& TrainStops() const { return _trainStops; }

private:
    Engine::Ref<Engine::Spline> _spline;
    mutable std::optional<float> _lengthCache;
    std::vector<TrainStopSettings> _trainStops;
};

}  // namespace Template::Trains
