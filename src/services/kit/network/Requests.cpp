#include "services/kit/network/Requests.h"

#include "engine/core/Static.h"

using namespace Engine;

namespace CorvellKit::RestAPI {
namespace {

/// The next tag of a request class of which any number may wait in the queue.
template <class TRequest>
std::string UniqueTag(std::string_view prefix) {
    static Static<int> _uniqueCounter;
    return std::string(prefix) + std::to_string((*_uniqueCounter)++);
}

}  // namespace

AvailableDomainsRequest::AvailableDomainsRequest(int64_t userId, int appId)
    : BaseRequestBase("/auth", fmt::format("/domains?userId={0}&appId={1}", userId, appId), "domains") {}

TrackEventRequest::TrackEventRequest(std::string_view eventName, std::string_view payloadJson)
    : BaseRequest("", "/event", UniqueTag<TrackEventRequest>("event_")) {
    const std::string event = fmt::format("{{ {} : {} }}", JSONValue(eventName).ToString(), payloadJson);
    SetJsonData(JSONObject{{"event", event}}.ToString());
}

TrackSimpleEventRequest::TrackSimpleEventRequest(const Events::SimpleEvent& body)
    : BaseRequest("", "/api/v1/event/sink", UniqueTag<TrackSimpleEventRequest>("simpleEvent_"), body) {}

TrackComplexEventRequest::TrackComplexEventRequest(const Events::ComplexEvent& body)
    : BaseRequest("", "/api/v1/event/funnel", UniqueTag<TrackComplexEventRequest>("complexEvent_"), body) {}

TrackBalanceEventRequest::TrackBalanceEventRequest(const Events::BalanceEvent& body)
    : BaseRequest("", "/api/v1/event/balance", UniqueTag<TrackBalanceEventRequest>("BalanceEvent_"), body) {}

TrackBalanceChangeEventRequest::TrackBalanceChangeEventRequest(const Events::BalanceEvent& body)
    : BaseRequest("", "/api/v1/event/balanceChange", UniqueTag<TrackBalanceChangeEventRequest>("BalanceChangeEvent_"),
                  body) {}

TrackServiceMonitoringEventRequest::TrackServiceMonitoringEventRequest(const Events::ServiceMonitoringEvent& body)
    : BaseRequest("", "/api/v1/event/monitoring", UniqueTag<TrackServiceMonitoringEventRequest>("monitoringEvent_"),
                  body) {}

TrackTenjinAttributionEventRequest::TrackTenjinAttributionEventRequest(const Events::TenjinAttributionEvent& body)
    : BaseRequest("", "/api/v1/event/attribution", UniqueTag<TrackTenjinAttributionEventRequest>("attributionEvent_"),
                  body) {}

}  // namespace CorvellKit::RestAPI
