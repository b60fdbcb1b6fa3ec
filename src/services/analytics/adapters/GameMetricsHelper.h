#pragma once

#include <optional>
#include <string>

#include "engine/core/JSONObject.h"

/// The way of the game's events into the backend kit.
namespace GameMetricsHelper {

/// Logs a line when there is none.
bool HasInternetConnection();

/// The event is dropped while the device is offline, and with an error line while the kit is still starting.
void TrackSimpleEvent(const std::string& event, const Engine::JSONValue& data,
                      const std::optional<std::string>& eventDescription,
                      const std::optional<std::string>& abGroup = {});

}  // namespace GameMetricsHelper
