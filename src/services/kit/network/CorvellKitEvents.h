#pragma once

#include <stdexcept>

#include "services/kit/network/EventRecords.h"

namespace CorvellKit::RestAPI {
class IRestAPI;
}

/// Reports events to the backend, each typed one with a description of the user and the device.
///
/// While the kit is off by configuration, events are dropped in silence. While it is on but not yet started, sending
/// one throws `NotInitializedError`. An event may have 10 tags of 32 characters; with more it is refused with an error.
namespace CorvellKit::CorvellKitEvents {

struct NotInitializedError : std::logic_error {
    NotInitializedError() : logic_error("Trying to track event but NetSystem has not been initialized yet!") {}
};

/// What every step of a funnel carries.
struct ComplexEventRegisterData {
    OptionalText Description;
    OptionalTexts Tags;
    OptionalText AbGroup;
};

void Init(std::shared_ptr<RestAPI::IRestAPI> restAPI, std::string applicationVersion);
bool IsInitialized();

void TrackSimpleEvent(std::string event);
void TrackSimpleEvent(std::string event, Engine::JSONValue data, OptionalText eventDescription = {},
                      OptionalTexts tags = {}, OptionalText abGroup = {});
void TrackSimpleEvent(const RestAPI::Events::SimpleEventData& eventData);

/// A funnel is registered before its first step, at any time. Its first registration holds.
void RegisterComplexEvent(const std::string& event, OptionalText description = {}, OptionalTexts tags = {},
                          OptionalText abGroup = {});
/// These replace all registrations. The first takes descriptions; the second does nothing if any tags are invalid.
void RegisterComplexEvents(const std::map<std::string, std::string>& events);
void RegisterComplexEvents(const std::map<std::string, ComplexEventRegisterData>& events);
void TrackComplexEvent(const std::string& event, std::vector<int> steps, OptionalText stepDescription = {},
                       std::optional<Engine::JSONObject> stepData = {});

/// Returns whether it was sent: at most one is in each cooldown, which outlasts a restart.
bool TrackBalanceEvent(Engine::JSONValue data, OptionalText eventDescription = {},
                       RestAPI::Events::FieldDescriptions fieldDescriptions = {}, OptionalTexts tags = {},
                       OptionalText abGroup = {});
bool HasTrackBalanceEventCooldownPassed();
void ResetTrackBalanceEventCooldown();

void TrackBalanceChangeEvent(RestAPI::Events::BalanceChangeEventType eventType, Engine::JSONValue data,
                             OptionalText eventDescription = {}, OptionalTexts categories = {},
                             RestAPI::Events::FieldDescriptions fieldDescriptions = {}, OptionalTexts tags = {},
                             OptionalText abGroup = {});

void TrackServiceMonitoring(const RestAPI::Events::MonitoringEventData& report);
void TrackTenjinAttribution(const std::map<std::string, std::string>& attribution);
void TrackExternalPaymentEvent(OptionalText productId, OptionalText receipt, OptionalText currencyCode,
                               OptionalText devPayload, double unitPrice, OptionalText signature,
                               OptionalText abGroup = {});

void TrackEvent(std::string_view eventName, const Engine::JSONObject& payload);
void TrackEvent(std::string_view eventName, std::string_view payloadJsonString);

}  // namespace CorvellKit::CorvellKitEvents
