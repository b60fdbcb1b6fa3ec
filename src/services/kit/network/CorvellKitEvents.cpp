#include "services/kit/network/CorvellKitEvents.h"

#include "engine/core/Text.h"
#include "platform/Device.h"
#include "services/kit/core/AppsFlyerController.h"
#include "services/kit/core/CookStatsDataHelper.h"
#include "services/kit/core/CorvellKitConfig.h"
#include "services/kit/core/CorvellKitStartUp.h"
#include "services/kit/core/PrefsStorage.h"
#include "services/kit/network/IRestAPI.h"

using namespace Engine;
using namespace CorvellKit::RestAPI::Events;
using CorvellKit::RestAPI::IRestAPI;

namespace CorvellKit::CorvellKitEvents {
namespace {

constexpr size_t MaxTags = 10;
constexpr size_t MaxTagLength = 32;  // UTF-16 units

struct Reporting {
    std::shared_ptr<IRestAPI> restApi;
    std::string applicationVersion;
    std::map<std::string, ComplexEventRegisterData> complexEvents;
};
Static<Reporting> reporting;

/// None while the kit is off.
IRestAPI* Backend() {
    if (!IsInitialized() && !CorvellKitConfig::Get().IsOff()) throw NotInitializedError();
    return reporting->restApi.get();
}

bool IsTooLong(const std::string& tag) {
    constexpr char32_t lastSingleUnit = 0xFFFF;
    size_t units = 0;
    for (const char32_t letter : Text::DecodeUtf8(tag)) units += letter > lastSingleUnit ? 2 : 1;
    return units > MaxTagLength;
}

bool ValidateTags(const OptionalTexts& tags) {
    if (!tags || (tags->size() <= MaxTags && std::ranges::none_of(*tags, IsTooLong))) return true;
    Logger::LogError(
        "Tags validation error! Tags cannot contain more than 10 and "
        "each individual tag cannot be longer than 32 characters. ");
    return false;
}

std::pair<EventUser, EventSource> GetEventMeta() {
    const RestAPI::StatsRequestData stats = CookStatsDataHelper::CookStatsData("");
    const bool isExternal = CorvellKitConfig::Get().Stat.UseExternalUserId;
    return {{.uuid = PrefsStorage::UserUuid(),
             .id = isExternal ? CorvellKitStartUp::ExternalUserId() : std::to_string(PrefsStorage::UserId()),
             .application = Platform::Device::ProductName(),
             .platform = stats.market,
             .country = Platform::Device::Region(),
             .advertisingId = stats.advertising_id,
             .attributionId = stats.af_attribution_id},
            {.installedFrom = AF::AppsFlyerController::GetInstalledFrom(stats.af_attribution_response),
             .pluginVersion = CorvellKitStartUp::CorvellKitVersion,
             .osVersion = stats.os_version,
             .appVersion = reporting->applicationVersion,
             .deviceId = stats.deviceId}};
}

template <class Track, class Data>
void SendWithMeta(Track track, const Data& data) {
    if (IRestAPI* backend = Backend()) {
        const auto [user, source] = GetEventMeta();
        (backend->*track)(data, user, source);
    }
}

}  // namespace

void Init(std::shared_ptr<IRestAPI> restAPI, std::string applicationVersion) {
    reporting->restApi = std::move(restAPI);
    reporting->applicationVersion = std::move(applicationVersion);
}

bool IsInitialized() { return reporting->restApi != nullptr; }

void TrackSimpleEvent(std::string event) { TrackSimpleEvent(SimpleEventData(std::move(event))); }

void TrackSimpleEvent(std::string event, JSONValue data, OptionalText eventDescription, OptionalTexts tags,
                      OptionalText abGroup) {
    TrackSimpleEvent(SimpleEventData(event, data, eventDescription, std::nullopt, tags, abGroup));
}

void TrackSimpleEvent(const SimpleEventData& eventData) {
    if (ValidateTags(eventData.tags)) SendWithMeta(&IRestAPI::TrackSimpleEvent, eventData);
}

void RegisterComplexEvent(const std::string& event, OptionalText description, OptionalTexts tags,
                          OptionalText abGroup) {
    if (reporting->complexEvents.contains(event)) {
        Logger::LogWarning("Complex event " + event + " is already registered.");
    } else if (ValidateTags(tags)) {
        reporting->complexEvents[event] = {description, tags, abGroup};
    }
}

void RegisterComplexEvents(const std::map<std::string, std::string>& events) {
    reporting->complexEvents.clear();
    for (const auto& [event, description] : events) RegisterComplexEvent(event, description);
}

void RegisterComplexEvents(const std::map<std::string, ComplexEventRegisterData>& events) {
    for (const auto& [event, registration] : events) {
        if (!ValidateTags(registration.Tags)) return;
    }
    reporting->complexEvents = events;
}

void TrackComplexEvent(const std::string& event, std::vector<int> steps, OptionalText stepDescription,
                       std::optional<JSONObject> stepData) {
    if (steps.empty()) {
        Logger::LogError("Complex event must contain at least one step!");
        return;
    }
    if (!reporting->complexEvents.contains(event)) {
        Logger::LogError("Complex event " + event +
                         " is not registered! Please, check your usage of RegisterComplexEvent(s) method.");
        return;
    }
    const auto& [description, tags, abGroup] = reporting->complexEvents[event];
    SendWithMeta(&IRestAPI::TrackComplexEvent,
                 ComplexEventData(event, steps, description, tags, stepDescription, stepData, abGroup));
}

bool TrackBalanceEvent(JSONValue data, OptionalText eventDescription, FieldDescriptions fieldDescriptions,
                       OptionalTexts tags, OptionalText abGroup) {
    if (!HasTrackBalanceEventCooldownPassed() || !ValidateTags(tags) || !Backend()) return false;

    PrefsStorage::SetBalanceEventSentLastTime(DateTime::UtcNow());
    SendWithMeta(&IRestAPI::TrackBalanceEvent,
                 BalanceEventData{"", eventDescription, data, std::nullopt, fieldDescriptions, tags, abGroup});
    return true;
}

bool HasTrackBalanceEventCooldownPassed() {
    const TimeSpan sinceLast = DateTime::UtcNow() - PrefsStorage::BalanceEventSentLastTime();
    return sinceLast.TotalMinutes() >= CorvellKitConfig::Get().EconomicEventsConfig.BalanceEventRequestCooldownMinutes;
}

void ResetTrackBalanceEventCooldown() { PrefsStorage::SetBalanceEventSentLastTime(DateTime::MinValue()); }

void TrackBalanceChangeEvent(BalanceChangeEventType eventType, JSONValue data, OptionalText eventDescription,
                             OptionalTexts categories, FieldDescriptions fieldDescriptions, OptionalTexts tags,
                             OptionalText abGroup) {
    if (!ValidateTags(tags)) return;
    SendWithMeta(&IRestAPI::TrackBalanceChangeEvent, BalanceEventData{EnumName(eventType), eventDescription, data,
                                                                      categories, fieldDescriptions, tags, abGroup});
}

void TrackServiceMonitoring(const MonitoringEventData& report) {
    SendWithMeta(&IRestAPI::TrackServiceMonitoringData, report);
}

void TrackTenjinAttribution(const std::map<std::string, std::string>& attribution) {
    SendWithMeta(&IRestAPI::TrackTenjinAttributionEvent, TenjinAttributionEventData{attribution});
}

void TrackExternalPaymentEvent(OptionalText productId, OptionalText receipt, OptionalText currencyCode,
                               OptionalText devPayload, double unitPrice, OptionalText signature,
                               OptionalText abGroup) {
    if (IRestAPI* backend = Backend()) {
        backend->TrackExternalPaymentEvent({.bill = receipt,
                                            .currency = currencyCode,
                                            .payload = devPayload,
                                            .price = unitPrice,
                                            .productId = productId,
                                            .sig = signature,
                                            .abGroup = abGroup});
    }
}

void TrackEvent(std::string_view eventName, const JSONObject& payload) {
    if (IRestAPI* backend = Backend()) backend->TrackEvent(eventName, payload);
}

void TrackEvent(std::string_view eventName, std::string_view payloadJsonString) {
    if (IRestAPI* backend = Backend()) backend->TrackEvent(eventName, payloadJsonString);
}

}  // namespace CorvellKit::CorvellKitEvents
