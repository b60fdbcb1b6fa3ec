#pragma once

#include "engine/core/OrderedMap.h"
#include "services/kit/core/CorvellKitConfig.h"

namespace CorvellKit {

/// The base addresses at which one environment's backend can be reached, by country code, in order of preference.
class DomainSet {
public:
    using Groups = Engine::OrderedMap<std::string, std::vector<std::string>>;

    static constexpr std::string_view GlobalDomainsCoutryCode = "global";

    explicit DomainSet(Groups domains) : _domains(std::move(domains)) {}

    /// Reads `{"global": ["https://..."]}`, and throws `Engine::JSONError` on anything else.
    static DomainSet FromGroups(const Engine::JSONValue& groups);
    /// Reads the stored form, which holds the groups under "Domains"; throws likewise.
    static DomainSet FromJSON(std::string_view text);
    std::string ToJSON() const;

    const Groups& Domains() const { return _domains; }

private:
    Groups _domains;
};

/// The known domain set: the one that the backend sent last, or until then the configuration's.
namespace DomainSetStorage {

constexpr std::string_view SavedDomainSetsPlayerPrefsKey = "CorvellKit_ServerDomains";

/// Read once a run. A stored set that is unreadable gives way to the built-in one.
DomainSet GetKnownDomainSet(Environment environment, const StatServerConfig& config, bool printLog);
/// Throws `std::logic_error` for an environment other than `Develop` and `Production`.
DomainSet GetBuiltInDomainSet(Environment environment, const StatServerConfig& config);

/// Takes a reply's "domains", if it has any. Unreadable ones throw `Engine::JSONError` and change nothing.
void UpdateDomainSets(Environment environment, const Engine::JSONObject& reply);
void SaveKnownDomains(Environment environment, const DomainSet& domains);

std::string GetCurrentEnvironmentDomainsPlayerPrefsKey(Environment environment);

}  // namespace DomainSetStorage
}  // namespace CorvellKit
