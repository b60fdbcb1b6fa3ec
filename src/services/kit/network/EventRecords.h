#pragma once

#include <map>

#include "engine/content/Enum.h"
#include "services/kit/core/OptionalText.h"

// The bodies of the backend's event API. Fields are named as on the wire, and an absent one is sent as null.
namespace CorvellKit::RestAPI::Events {

/// Who an event happened to.
struct EventUser {
    Engine::JSONObject ToJson() const;

    OptionalText uuid, id, application, platform, country, advertisingId, attributionId;
};

/// What an event was sent from.
struct EventSource {
    Engine::JSONObject ToJson() const;

    OptionalText installedFrom, pluginVersion, osVersion, appVersion, deviceId;
};

/// The body of every typed event.
template <class TData>
struct EventBody {
    Engine::JSONObject ToJson() const {
        return {{"event", event.ToJson()}, {"user", user.ToJson()}, {"source", source.ToJson()}};
    }

    TData event;
    EventUser user;
    EventSource source;
};

/// A named event with any data.
struct SimpleEventData {
    explicit SimpleEventData(std::string type) : type(std::move(type)), data("") {}
    /// Absent categories become an empty list.
    SimpleEventData(std::string type, Engine::JSONValue data, OptionalText description, OptionalTexts categories,
                    OptionalTexts tags, OptionalText abGroup);

    Engine::JSONObject ToJson() const;

    std::string type;
    OptionalText description;
    Engine::JSONValue data;
    OptionalTexts categories;
    OptionalTexts tags;
    OptionalText abGroup;
};

/// What the last step of a funnel event's chain carries.
struct ComplexEventStepLeaf {
    int64_t happened = 0;  ///< Unix ms
    OptionalText description;
    std::optional<Engine::JSONObject> data;
};

/// A place reached in a funnel. On the wire each step holds the next as its `elem`.
struct ComplexEventData {
    ComplexEventData(std::string type, std::vector<int> steps, OptionalText description, OptionalTexts tags,
                     OptionalText stepDescription, std::optional<Engine::JSONObject> stepData, OptionalText abGroup);

    Engine::JSONObject ToJson() const;

    std::string type;
    OptionalText description;
    OptionalTexts tags;
    OptionalText abGroup;
    std::vector<int> steps;
    ComplexEventStepLeaf leaf;
};

/// Explains one field of a balance event's data.
struct FieldDescription {
    OptionalTexts path;
    OptionalText description;
};
using FieldDescriptions = std::optional<std::vector<FieldDescription>>;

enum class BalanceChangeEventType { Expense, Income };
ENUM_NAMES(BalanceChangeEventType, Expense, Income);

/// The player's balance, or a change of it.
struct BalanceEventData {
    Engine::JSONObject ToJson() const;

    std::string type;  ///< empty for a balance, else a `BalanceChangeEventType`
    OptionalText description;
    Engine::JSONValue data;
    OptionalTexts categories;
    FieldDescriptions fieldDescriptions;
    OptionalTexts tags;
    OptionalText abGroup;
};

/// The outcome of one probe.
struct ServiceMonitoringReport {
    Engine::JSONObject ToJson() const;

    std::string name;  ///< the service's address
    OptionalText error;
    std::string type;
    OptionalText response;
    int64_t ping = 0;  ///< ms
    int64_t code = 0;  ///< the HTTP status of an endpoint
};

struct ServiceTotalReport {
    std::vector<ServiceMonitoringReport> elements;
};

struct MonitoringEventDataElem {
    ServiceTotalReport data;
};

/// One batch of probes.
struct MonitoringEventData {
    MonitoringEventData(ServiceTotalReport data, std::string type);

    Engine::JSONObject ToJson() const;

    std::string type;
    int64_t happened;  ///< Unix ms
    MonitoringEventDataElem elem;
};

/// The second attribution SDK's findings. Only the keys that the backend knows are sent.
struct TenjinAttributionEventData {
    Engine::JSONObject ToJson() const;

    std::map<std::string, std::string> attribution;
};

using SimpleEvent = EventBody<SimpleEventData>;
using ComplexEvent = EventBody<ComplexEventData>;
using BalanceEvent = EventBody<BalanceEventData>;
using ServiceMonitoringEvent = EventBody<MonitoringEventData>;
using TenjinAttributionEvent = EventBody<TenjinAttributionEventData>;

}  // namespace CorvellKit::RestAPI::Events
