/*
 * Finds the domain set to use, looking first in a cache for this run, then in the preferences, and
 * last in the configuration. A set from the backend is checked in full before it replaces the
 * cached and the stored one, so both change together or not at all. Stored text goes through the
 * same checks when it is read back, and a failure there leads to the built-in set instead of an
 * exception.
 */
#include "services/kit/infrastructure/DomainSetStorage.h"

#include "engine/core/Static.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"

using namespace Engine;

namespace CorvellKit {
namespace {

/// Groups and domains together. Every domain costs a connection at each start.
constexpr size_t MaxEntries = 1000;

}  // namespace

DomainSet DomainSet::FromGroups(const JSONValue& groups) {
    if (!groups.IsObject()) throw JSONError("the domains are not an object");
    Groups domains;
    size_t entries = 0;
    for (const auto& [country, list] : groups.AsObject()) {
        const JSONArray items = list.AsArray();
        // An empty list passes, since all_of holds for no items, so null needs its own test.
        if (list.IsNull() || !std::ranges::all_of(items, &JSONValue::IsString)) {
            throw JSONError("a group of domains is not a list of texts");
        }
        // The group itself counts as one, so three domains under one country make 4 entries, and
        // empty groups use up the allowance too. A total of 1000 is accepted and 1001 throws,
        // before this group's domains are copied.
        entries += 1 + items.size();
        if (entries > MaxEntries) throw JSONError("there are too many domains");
        std::ranges::transform(items, std::back_inserter(domains[country]), &JSONValue::AsString);
    }
    return DomainSet(domains);
}

DomainSet DomainSet::FromJSON(std::string_view text) {
    // Text that does not parse becomes an empty object, which has no "Domains", so FromGroups
    // reports it with the same JSONError as a wrong shape.
    return FromGroups(JSONObject::Parse(text).value_or(JSONObject()).Get("Domains"));
}

std::string DomainSet::ToJSON() const {
    JSONObject groups;
    for (const auto& [country, domains] : _domains) groups.Add(country, domains);
    return JSONObject{{"Domains", groups}}.ToString();
}

namespace DomainSetStorage {
namespace {

Static<std::optional<DomainSet>> _knownDomainSetsCache;

std::optional<DomainSet> ReadStored(Environment environment) {
    const std::string text = Preferences::GetString(GetCurrentEnvironmentDomainsPlayerPrefsKey(environment));
    // Nothing stored is the normal state before the first update and gives no warning, unlike text
    // that cannot be read.
    if (text.empty()) return std::nullopt;
    try {
        return DomainSet::FromJSON(text);
    } catch (const JSONError& error) {
        Logger::LogWarning(fmt::format("[DomainSelection] The stored domain set is unreadable: {}", error.what()));
        return std::nullopt;
    }
}

std::string Listing(const DomainSet& set) {
    std::vector<std::string> groups;
    for (const auto& [country, domains] : set.Domains())
        groups.push_back(country + " [" + Text::Join(domains, ",") + "]");
    return Text::Join(groups, ",");
}

DomainSet Group(const std::vector<DomainSetConfigEntry>& entries, const std::string& serverUrl) {
    DomainSet::Groups groups;
    for (const DomainSetConfigEntry& entry : entries) groups[entry.CountryCode].push_back(entry.Domain);
    for (auto& [country, domains] : groups) {
        const bool isGlobal = Text::EqualsIgnoreCase(country, DomainSet::GlobalDomainsCoutryCode);
        // The server's own address goes last in the global group, making it the least preferred
        // there, and is not added twice: A, B with server S gives A, B, S, while A, S stays as it
        // is. Other groups are left as configured.
        if (isGlobal && std::ranges::count(domains, serverUrl) == 0) domains.push_back(serverUrl);
    }
    return DomainSet(groups);
}

}  // namespace

DomainSet GetKnownDomainSet(Environment environment, const StatServerConfig& config, bool printLog) {
    // The first call settles the set until SaveKnownDomains replaces it. Later calls return the
    // cached set whatever their arguments, and log nothing.
    if (*_knownDomainSetsCache) return **_knownDomainSetsCache;

    const auto stored = ReadStored(environment);
    const DomainSet known = stored ? *stored : GetBuiltInDomainSet(environment, config);
    *_knownDomainSetsCache = known;
    if (printLog) {
        Logger::Log(fmt::format("[DomainSelection] Using domain set for environment {} {}: {}", environment,
                                stored ? "from server" : "built-in", Listing(known)));
    }
    return known;
}

DomainSet GetBuiltInDomainSet(Environment environment, const StatServerConfig& config) {
    switch (environment) {
        case Environment::Develop: return Group(config.DevelopDefaultDomainSet, config.DevelopStatServerUrl);
        case Environment::Production: return Group(config.ProductionDefaultDomainSet, config.ProductionStatServerUrl);
        // Reached through GetKnownDomainSet only when neither the cache nor the preferences hold a
        // set.
        default: throw std::logic_error(EnumName(environment));
    }
}

void UpdateDomainSets(Environment environment, const JSONObject& reply) {
    if (!reply.ContainsKey("domains")) return;
    // FromGroups runs before the save begins, so its exception leaves the cache and the
    // preferences untouched.
    SaveKnownDomains(environment, DomainSet::FromGroups(reply.Get("domains")));
    Logger::Log("[DomainSelection] Domain set updated: " + reply.Get("domains").ToString());
}

void SaveKnownDomains(Environment environment, const DomainSet& domains) {
    *_knownDomainSetsCache = domains;
    // The cache serves the rest of this run, and the preferences serve the next. Each environment
    // has a key of its own, so a set stored for one is not read back for another.
    Preferences::SetString(GetCurrentEnvironmentDomainsPlayerPrefsKey(environment), domains.ToJSON());
}

std::string GetCurrentEnvironmentDomainsPlayerPrefsKey(Environment environment) {
    return fmt::format("{}_{}", SavedDomainSetsPlayerPrefsKey, environment);
}

}  // namespace DomainSetStorage
}  // namespace CorvellKit
