#pragma once

#include "engine/content/Enum.h"
#include "engine/core/JSONObject.h"

namespace CorvellKit::Infrastructure::ServiceMonitoring {

/// How a service is probed: by a ping of its name, an HTTP GET, a ping of its address, or a TCP echo.
enum class AddressType { HostName, Endpoint, Ip, IpPort };
ENUM_NAMES(AddressType, HostName, Endpoint, Ip, IpPort);

/// One monitored service.
struct AddressData {
    std::string ToString() const;

    std::string Address;
    ServiceMonitoring::AddressType AddressType = ServiceMonitoring::AddressType::HostName;
};

/// What is monitored, and how often. Times are real seconds.
struct Config {
    std::vector<AddressData> Services;
    bool IsEnabledByServer = false;
    int CheckIntervalSec = 0;  ///< after a batch
    int PauseBetweenServicesSec = 0;
    int MaxTimePerServiceSec = 0;
    int MaxServicesInOneCheck = 0;  ///< probes in a batch
};

/// The monitoring settings: those that the backend sent last, or until then built-in ones.
namespace Storage {

constexpr std::string_view MonitoringPrefKey = "ServiceCheckerConfig";

/// Read once a run. Stored settings that are unreadable give way to the built-in ones.
Config CurrentConfig();

/// Takes a reply's "config", if it has one. An unreadable one throws `Engine::JSONError` and changes nothing.
void UpdateConfig(const Engine::JSONObject& reply);
void SaveConfig(const Config& config);

}  // namespace Storage
}  // namespace CorvellKit::Infrastructure::ServiceMonitoring
