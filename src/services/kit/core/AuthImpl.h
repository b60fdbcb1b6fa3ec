#pragma once

#include <memory>

#include "engine/routine/Routine.h"
#include "services/kit/core/AbGroups.h"

namespace CorvellKit::RestAPI {
class CorvellRestAPI;
}

/// Obtains the backend's token, and keeps the stored user in step with the backend.
namespace CorvellKit::AuthImpl {

/// Tries the saved token; without one, logs in by the device's identifiers or else starts a new game. It repeats until
/// the backend accepts. An acceptance without a token is a `std::logic_error`.
Engine::Routine Authorize(std::shared_ptr<RestAPI::CorvellRestAPI> restApi, std::string appVersion,
                          std::string pluginVersion, OptionalText appId, std::shared_ptr<const AbGroups> abGroups);

/// False before the first authorisation has succeeded and while another is under way.
bool IsAuthorized();

/// Empties the token, so that the next authorisation is refused its launch and logs in.
void ResetToken();

}  // namespace CorvellKit::AuthImpl
