/*
 * Passes the game's events to the backend kit and drops, rather than queues, those that cannot be
 * sent now.
 */
#include "services/analytics/adapters/GameMetricsHelper.h"

#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "services/kit/network/CorvellKitEvents.h"

using namespace Engine;

namespace GameMetricsHelper {

bool HasInternetConnection() {
    if (Network::IsReachable()) return true;
    Log::Info("Cannot send an event to CorVellKit, because there is no internet connection");
    return false;
}

void TrackSimpleEvent(const std::string& event, const JSONValue& data,
                      const std::optional<std::string>& eventDescription, const std::optional<std::string>& abGroup) {
    if (!HasInternetConnection()) return;
    try {
        // Only the kit's not-initialised error is caught and logged here; an exception of another
        // type goes on to the caller. Being online is checked before the kit is called.
        CorvellKit::CorvellKitEvents::TrackSimpleEvent(event, data, eventDescription, {}, abGroup);
    } catch (const CorvellKit::CorvellKitEvents::NotInitializedError& error) {
        Log::Error(error.what());
    }
}

}  // namespace GameMetricsHelper
