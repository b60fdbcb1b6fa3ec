#include "services/kit/network/CorvellRestAPI.h"

#include "services/kit/core/AdvertisingIdHelper.h"
#include "services/kit/core/Logger.h"

namespace CorvellKit {
namespace RestAPI {

CorvellRestAPI::CorvellRestAPI(Engine::Ref<NetSystem> netSystem, std::string appVersion, std::string pluginVersion)
    : _netSystem(std::move(netSystem)), _appVersion(std::move(appVersion)), _pluginVersion(std::move(pluginVersion)) {}

Sent<AuthInitRequest> CorvellRestAPI::Init(const AuthInitData& data) { return SendRequest(AuthInitRequest(data)); }

Sent<AuthLaunchRequest> CorvellRestAPI::Launch(const AuthLaunchData& data) {
    return SendRequest(AuthLaunchRequest(data));
}

Sent<AuthLoginRequest> CorvellRestAPI::Login(const LoginData& data) { return SendRequest(AuthLoginRequest(data)); }

Sent<AuthNewGameRequest> CorvellRestAPI::StartNewGame(const NewGameData& data) {
    return SendRequest(AuthNewGameRequest(data));
}

Sent<AvailableDomainsRequest> CorvellRestAPI::GetAvailableDomains(int userId, int appId) {
    return SendRequest(AvailableDomainsRequest(userId, appId));
}

Sent<StatsInstallRequest> CorvellRestAPI::Install(const StatsInstallData& data) {
    return SendRequest(StatsInstallRequest(data));
}

Sent<StatsSendAttributionRequest> CorvellRestAPI::SendAttribution(const StatsAttributionData& data) {
    return SendRequest(StatsSendAttributionRequest(data));
}

Sent<AuthLiveRequest> CorvellRestAPI::NotifySessionInProgress(const AuthLiveData& data) {
    return SendRequest(AuthLiveRequest(data));
}

Sent<TrackEventRequest> CorvellRestAPI::TrackEvent(std::string_view eventName, const Engine::JSONObject& payload) {
    return TrackEvent(eventName, payload.ToString());
}

Sent<TrackEventRequest> CorvellRestAPI::TrackEvent(std::string_view eventName, std::string_view payloadJsonString) {
    return SendRequest(TrackEventRequest(eventName, payloadJsonString));
}

Sent<RestAPI::AdRevenueRequest> CorvellRestAPI::AdRevenueRequest(AdRevenueData data) {
    data.appVersion = _appVersion;
    data.pluginVersion = _pluginVersion;
    return SendRequest(RestAPI::AdRevenueRequest(data));
}

Sent<TrackComplexEventRequest> CorvellRestAPI::TrackComplexEvent(const Events::ComplexEventData& data,
                                                                 const Events::EventUser& user,
                                                                 const Events::EventSource& source) {
    return SendRequest(TrackComplexEventRequest({data, user, source}));
}

Sent<TrackSimpleEventRequest> CorvellRestAPI::TrackSimpleEvent(const Events::SimpleEventData& data,
                                                               const Events::EventUser& user,
                                                               const Events::EventSource& source) {
    return SendRequest(TrackSimpleEventRequest({data, user, source}));
}

Sent<TrackBalanceEventRequest> CorvellRestAPI::TrackBalanceEvent(const Events::BalanceEventData& data,
                                                                 const Events::EventUser& user,
                                                                 const Events::EventSource& source) {
    return SendRequest(TrackBalanceEventRequest({data, user, source}));
}

Sent<TrackBalanceChangeEventRequest> CorvellRestAPI::TrackBalanceChangeEvent(const Events::BalanceEventData& data,
                                                                             const Events::EventUser& user,
                                                                             const Events::EventSource& source) {
    return SendRequest(TrackBalanceChangeEventRequest({data, user, source}));
}

Sent<RestAPI::TrackExternalPaymentEvent> CorvellRestAPI::TrackExternalPaymentEvent(PayData data) {
    data.appVersion = _appVersion;
    data.pluginVersion = _pluginVersion;
    data.advertisingId = AdvertisingIdHelper::AdvertisingId();
    return SendRequest(RestAPI::TrackExternalPaymentEvent(data, _market));
}

Sent<TrackTenjinAttributionEventRequest> CorvellRestAPI::TrackTenjinAttributionEvent(
    const Events::TenjinAttributionEventData& data, const Events::EventUser& user, const Events::EventSource& source) {
    return SendRequest(TrackTenjinAttributionEventRequest({data, user, source}));
}

Sent<TrackServiceMonitoringEventRequest> CorvellRestAPI::TrackServiceMonitoringData(
    const Events::MonitoringEventData& data, const Events::EventUser& user, const Events::EventSource& source) {
    return SendRequest(TrackServiceMonitoringEventRequest({data, user, source}));
}

Sent<Yoomoney::GetProductsRequest> CorvellRestAPI::GetProducts() { return SendRequest(Yoomoney::GetProductsRequest()); }

Sent<Yoomoney::GetProductRequest> CorvellRestAPI::GetProduct(const std::string& productId) {
    return SendRequest(Yoomoney::GetProductRequest(productId));
}

Sent<Yoomoney::GetPaymentUrlRequest> CorvellRestAPI::GetPaymentUrl(const std::string& productId,
                                                                   const std::string& userMail) {
    return StartPayment({.productId = productId, .userMail = userMail});
}

Sent<Yoomoney::GetPaymentUrlRequest> CorvellRestAPI::CreatePayment(const std::string& productId,
                                                                   const std::string& paymentToken) {
    return StartPayment({.productId = productId, .paymentToken = paymentToken});
}

Sent<Yoomoney::CheckPaymentRequest> CorvellRestAPI::CheckPayment() {
    return SendRequest(Yoomoney::CheckPaymentRequest());
}

Sent<Yoomoney::GetPaymentUrlRequest> CorvellRestAPI::StartPayment(Yoomoney::GetPaymentUrlData data) {
    data.appVersion = _appVersion;
    data.pluginVersion = _pluginVersion;
    data.advertisingId = OrEmpty(AdvertisingIdHelper::AdvertisingId());
    return SendRequest(Yoomoney::GetPaymentUrlRequest(data));
}

}  // namespace RestAPI

namespace CorvellKitRestAPI {
namespace {
Engine::Static<std::shared_ptr<RestAPI::CorvellRestAPI>> instance;
}

bool Exists() { return *instance != nullptr; }

std::shared_ptr<RestAPI::CorvellRestAPI> Instance() {
    if (!Exists()) Logger::LogWarning("Trying to access CorvellKit RestAPI but it was not initialized yet!");
    return *instance;
}

void SetInstance(std::shared_ptr<RestAPI::CorvellRestAPI> restApi) {
    if (Exists()) Logger::LogWarning("CorvellKit RestAPI instance has already been initialized!");
    *instance = std::move(restApi);
}

}  // namespace CorvellKitRestAPI
}  // namespace CorvellKit
