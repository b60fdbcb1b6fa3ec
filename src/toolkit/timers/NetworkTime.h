#pragma once

#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "toolkit/tasks/Task.h"

namespace GameCore {

/// Whom to ask whether the internet is there, and what time it is.
struct TimeServers {
    std::string connectivityUrl = "https://connectivitycheck.gstatic.com/generate_204";
    std::string ntpHost = "pool.ntp.org";
    int ntpPort = 123;
};

/// The UTC time by one NTP exchange; none if the connectivity address does not answer. Throws `std::runtime_error` if
/// it does and the time server does not.
Template::Tools::Task<std::optional<Engine::DateTime>> GetNetworkTime(TimeServers servers);

}  // namespace GameCore
