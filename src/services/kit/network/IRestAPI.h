#pragma once

#include "services/kit/network/Requests.h"

namespace CorvellKit::RestAPI {

/// A request that has been handed to the queue: wait for it and read its reply, or drop it.
template <class TRequest>
using Sent = std::shared_ptr<TRequest>;

/// The backend's statistics, session, event and revenue calls.
class IRestAPI {
public:
    virtual ~IRestAPI() = default;

    virtual Sent<StatsInstallRequest> Install(const StatsInstallData& data) = 0;
    virtual Sent<StatsSendAttributionRequest> SendAttribution(const StatsAttributionData& data) = 0;
    virtual Sent<AuthLiveRequest> NotifySessionInProgress(const AuthLiveData& data) = 0;
    virtual Sent<TrackEventRequest> TrackEvent(std::string_view eventName, const Engine::JSONObject& payload) = 0;
    virtual Sent<TrackEventRequest> TrackEvent(std::string_view eventName, std::string_view payloadJsonString) = 0;
    virtual Sent<RestAPI::AdRevenueRequest> AdRevenueRequest(AdRevenueData data) = 0;
    virtual Sent<TrackComplexEventRequest> TrackComplexEvent(const Events::ComplexEventData& data,
                                                             const Events::EventUser& user,
                                                             const Events::EventSource& source) = 0;
    virtual Sent<TrackSimpleEventRequest> TrackSimpleEvent(const Events::SimpleEventData& data,
                                                           const Events::EventUser& user,
                                                           const Events::EventSource& source) = 0;
    virtual Sent<TrackBalanceEventRequest> TrackBalanceEvent(const Events::BalanceEventData& data,
                                                             const Events::EventUser& user,
                                                             const Events::EventSource& source) = 0;
    virtual Sent<TrackBalanceChangeEventRequest> TrackBalanceChangeEvent(const Events::BalanceEventData& data,
                                                                         const Events::EventUser& user,
                                                                         const Events::EventSource& source) = 0;
    virtual Sent<RestAPI::TrackExternalPaymentEvent> TrackExternalPaymentEvent(PayData data) = 0;
    virtual Sent<TrackTenjinAttributionEventRequest> TrackTenjinAttributionEvent(
        const Events::TenjinAttributionEventData& data, const Events::EventUser& user,
        const Events::EventSource& source) = 0;
    virtual Sent<TrackServiceMonitoringEventRequest> TrackServiceMonitoringData(const Events::MonitoringEventData& data,
                                                                                const Events::EventUser& user,
                                                                                const Events::EventSource& source) = 0;
};

/// The backend's calls for paying through the payment provider.
class IYoomoneyRestAPI {
public:
    virtual ~IYoomoneyRestAPI() = default;

    virtual Sent<Yoomoney::GetProductsRequest> GetProducts() = 0;
    virtual Sent<Yoomoney::GetProductRequest> GetProduct(const std::string& productId) = 0;
    virtual Sent<Yoomoney::GetPaymentUrlRequest> GetPaymentUrl(const std::string& productId,
                                                               const std::string& userMail) = 0;
    virtual Sent<Yoomoney::GetPaymentUrlRequest> CreatePayment(const std::string& productId,
                                                               const std::string& paymentToken) = 0;
    virtual Sent<Yoomoney::CheckPaymentRequest> CheckPayment() = 0;
};

}  // namespace CorvellKit::RestAPI
