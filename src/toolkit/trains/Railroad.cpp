/*
 * Loads a railway's rail and stations from content and measures the rail on demand, for the trains
 * and cars that convert between metres and shares of its length.
 */
#include "toolkit/trains/Railroad.h"

#include "engine/animation/Spline.h"
#include "engine/content/Fields.h"

namespace Template::Trains {

REGISTER_TYPE(Railroad, Engine::Component);

void TrainStopSettings::Describe(Engine::Fields<TrainStopSettings>& fields) {
    fields.Required("key", &TrainStopSettings::_key)
        .Add("stopPosition01", &TrainStopSettings::_stopPosition01)
        .Add("brakeDeceleration", &TrainStopSettings::_brakeDeceleration)
        .Add("UseStopTime", &TrainStopSettings::UseStopTime)
        .Add("stopTimeSec", &TrainStopSettings::_stopTimeSec);
}

void Railroad::Describe(Engine::Fields<Railroad>& fields) {
    fields.Required("spline", &Railroad::_spline).Add("trainStops", &Railroad::_trainStops);
}

float Railroad::Length() const {
    // The optional tells "not measured yet" from a length of 0, which a railway without a spline
    // gets and keeps.
    if (!_lengthCache) _lengthCache = _spline ? _spline->Length() : 0.0f;
    return *_lengthCache;
}

}  // namespace Template::Trains
