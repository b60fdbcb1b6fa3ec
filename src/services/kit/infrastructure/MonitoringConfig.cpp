/*
 * Turns monitoring settings from two JSON forms into one Config: the backend's, with addresses
 * grouped by kind under each app, and the stored one, with a flat list of services. Both readers
 * pass their numbers through the same bounds. The first request for the settings loads them from
 * the preferences or the built-in text into a cache, and an update from the backend replaces both
 * the cache and the stored copy.
 */
#include "services/kit/infrastructure/MonitoringConfig.h"

#include "engine/core/Static.h"
#include "engine/storage/Preferences.h"
#include "services/kit/core/Logger.h"

using namespace Engine;

namespace CorvellKit::Infrastructure::ServiceMonitoring {

std::string AddressData::ToString() const { return fmt::format("{0} ({1})", Address, AddressType); }

namespace Storage {
namespace {

// In the backend's form. The names and numbers are reserved for examples and lead nowhere.
constexpr std::string_view BuiltInSettings = R"({
    "enabled": true, "period": 600, "queryCooldown": 1, "queryTimeout": 5, "queryLimit": 5,
    "apps": [{
        "domains": ["backend.example", "ru.backend.example", "test.backend.example", "test.ru.backend.example",
                    "server1.backend.example", "server2.backend.example", "server3.backend.example"],
        "endpoints": ["backend.example/test", "ru.backend.example/test", "server1.backend.example/api/auth/startTest",
                      "server2.backend.example/api/auth/startTest", "server3.backend.example/api/auth/startTest"],
        "ips": ["192.0.2.1", "192.0.2.2", "192.0.2.3", "192.0.2.4", "192.0.2.5", "192.0.2.6", "192.0.2.7", "192.0.2.8"]
    }]
})";

// Ties each list in the backend's form to the way its addresses are probed. The order here is also
// the order in which an app's services enter the Config.
constexpr std::pair<std::string_view, AddressType> ServiceLists[] = {{"domains", AddressType::HostName},
                                                                     {"endpoints", AddressType::Endpoint},
                                                                     {"ips", AddressType::Ip},
                                                                     {"ports", AddressType::IpPort}};

// Empty until the first CurrentConfig or SaveConfig of the run.
Static<std::optional<Config>> _currentConfigCache;

/// What the settings may ask of a player's device: batches minutes apart, a pause after each probe, probes that give
/// up within seconds, and batches of a few dozen at most. Beyond these the kit would probe and log back to back.
struct Bound {
    const char* name;
    // A pointer to the member lets one loop check all four numbers, so a new limit needs only a
    // new row in the table.
    int Config::* value;
    int min;
    int max;
};
// Both ends are allowed. A period of 5 becomes 60 and one of 100,000 becomes 86,400, while 600
// stays. The lower ends also rule out zero and negative values.
constexpr Bound Bounds[] = {{"period", &Config::CheckIntervalSec, 60, 86'400},
                            {"queryCooldown", &Config::PauseBetweenServicesSec, 1, 3'600},
                            {"queryTimeout", &Config::MaxTimePerServiceSec, 1, 10},
                            {"queryLimit", &Config::MaxServicesInOneCheck, 1, 30}};

/// The settings within bounds, each value moved telling the log.
Config Bounded(Config config) {
    for (const auto& [name, value, min, max] : Bounds) {
        const int bounded = std::clamp(config.*value, min, max);
        if (bounded == config.*value) continue;
        // The name logged is the backend's key, even when the value came from the stored form.
        Logger::LogWarning(
            fmt::format("[ServiceMonitoring] A {} of {} is out of bounds; {} is taken.", name, config.*value, bounded));
        config.*value = bounded;
    }
    return config;
}

Config FromBackend(const JSONObject& json) {
    Config config{.IsEnabledByServer = json.GetBool("enabled"),
                  .CheckIntervalSec = json.GetInt("period"),
                  .PauseBetweenServicesSec = json.GetInt("queryCooldown"),
                  .MaxTimePerServiceSec = json.GetInt("queryTimeout"),
                  .MaxServicesInOneCheck = json.GetInt("queryLimit")};
    // The apps are flattened into one list, and which app an address came from is not kept. The
    // built-in settings give 7 host names, 5 endpoints and 8 IP addresses, so 20 services.
    for (const JSONValue& app : json.GetArray("apps")) {
        for (const auto& [key, type] : ServiceLists) {
            for (const JSONValue& address : app.AsObject().GetArray(key))
                config.Services.push_back({address.AsString(), type});
        }
    }
    return Bounded(std::move(config));
}

Config FromStored(std::string_view text) {
    const JSONObject json = JSONObject::Parse(text).value_or(JSONObject());
    // Text that does not parse has become an empty object by now, so this test catches it as well.
    // Without it, such text would not be told apart from settings with no services, and Load would
    // not turn to the built-in ones.
    if (!json.Get("Services").IsArray()) throw JSONError("there is no list of services");

    Config config{.IsEnabledByServer = json.GetBool("IsEnabledByServer"),
                  .CheckIntervalSec = json.GetInt("CheckIntervalSec"),
                  .PauseBetweenServicesSec = json.GetInt("PauseBetweenServicesSec"),
                  .MaxTimePerServiceSec = json.GetInt("MaxTimePerServiceSec"),
                  .MaxServicesInOneCheck = json.GetInt("MaxServicesInOneCheck")};
    for (const JSONValue& item : json.GetArray("Services")) {
        const JSONObject service = item.AsObject();
        config.Services.push_back(
            {service.GetString("Address"), static_cast<AddressType>(service.GetInt("AddressType"))});
    }
    // Stored by a build that took the backend's settings as they came.
    return Bounded(std::move(config));
}

// The keys must match those that FromStored reads; a key renamed on one side only would lose that
// setting at the next start.
JSONObject ToStored(const Config& config) {
    JSONArray services;
    for (const auto& [address, type] : config.Services) {
        // The type is stored as its number, 0 for HostName up to 3 for IpPort, so reordering the
        // enumerators would change the meaning of settings already on devices.
        services.push_back(JSONObject{{"Address", address}, {"AddressType", static_cast<int>(type)}});
    }
    return {{"Services", services},
            {"IsEnabledByServer", config.IsEnabledByServer},
            {"CheckIntervalSec", config.CheckIntervalSec},
            {"PauseBetweenServicesSec", config.PauseBetweenServicesSec},
            {"MaxTimePerServiceSec", config.MaxTimePerServiceSec},
            {"MaxServicesInOneCheck", config.MaxServicesInOneCheck}};
}

Config Load() {
    try {
        // Empty text means that nothing is stored, and goes on to the built-in settings without a
        // warning.
        if (const std::string text = Preferences::GetString(MonitoringPrefKey); !text.empty()) return FromStored(text);
    } catch (const JSONError& error) {
        Logger::LogWarning(fmt::format("[ServiceMonitoring] The stored settings are unreadable: {}", error.what()));
    }
    // The parse result is used without a test because the text is a constant, which must therefore
    // remain valid JSON.
    return FromBackend(*JSONObject::Parse(BuiltInSettings));
}

}  // namespace

Config CurrentConfig() {
    if (!*_currentConfigCache) *_currentConfigCache = Load();
    // The caller gets a copy, so a batch that is under way keeps its settings when an update
    // arrives.
    return **_currentConfigCache;
}

void UpdateConfig(const JSONObject& reply) {
    const auto settings = reply.GetObject("config");
    if (!settings) return;
    // FromBackend finishes before anything is saved, so its exception leaves the old settings in
    // force. The log line below shows the reply as it came, before the bounds were applied.
    SaveConfig(FromBackend(*settings));
    Logger::Log("ServiceMonitoring config updated: " + settings->ToString());
}

void SaveConfig(const Config& config) {
    *_currentConfigCache = config;
    // The config is written as given. The bounds were applied in FromBackend and are applied again
    // when the text is read back.
    Preferences::SetString(MonitoringPrefKey, ToStored(config).ToString());
}

}  // namespace Storage
}  // namespace CorvellKit::Infrastructure::ServiceMonitoring
