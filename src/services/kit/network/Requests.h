#pragma once

#include "services/kit/network/EventRecords.h"
#include "services/kit/network/PayRecords.h"
#include "services/kit/network/StatsRecords.h"

// The catalogue of the backend's requests: path, tag, body and reply of each.
namespace CorvellKit::RestAPI {

template <class TData, class TResponse>
struct AuthRequestBase : BaseRequest<TData, TResponse> {
    AuthRequestBase(const TData& data, std::string_view path, std::string tag)
        : BaseRequest<TData, TResponse>("/auth", path, std::move(tag), data) {}
};

template <class TData, class TResponse>
struct StatsRequestBase : BaseRequest<TData, TResponse> {
    StatsRequestBase(const TData& data, std::string_view path, std::string tag)
        : BaseRequest<TData, TResponse>("/stats", path, std::move(tag), data) {}
};

template <class TData, class TResponse>
struct AdRequestBase : BaseRequest<TData, TResponse> {
    AdRequestBase(const TData& data, std::string_view path, std::string tag)
        : BaseRequest<TData, TResponse>("/ad", path, std::move(tag), data) {}
};

struct AuthInitRequest : AuthRequestBase<AuthInitData, BaseUserResponse> {
    explicit AuthInitRequest(const AuthInitData& data) : AuthRequestBase(data, "/init", "init") {}
    bool IsMandatory() const override { return false; }
};

struct AuthLaunchRequest : AuthRequestBase<AuthLaunchData, BaseUserResponse> {
    explicit AuthLaunchRequest(const AuthLaunchData& data) : AuthRequestBase(data, "/launch", "launch") {}
};

struct AuthLoginRequest : AuthRequestBase<LoginData, LoginResponse> {
    explicit AuthLoginRequest(const LoginData& data) : AuthRequestBase(data, "/login", "login") {}
};

struct AuthNewGameRequest : AuthRequestBase<NewGameData, NewGameResponse> {
    explicit AuthNewGameRequest(const NewGameData& data) : AuthRequestBase(data, "/new_game", "new_game") {}
};

struct AuthLiveRequest : AuthRequestBase<AuthLiveData, BaseResponse> {
    explicit AuthLiveRequest(const AuthLiveData& data) : AuthRequestBase(data, "/live", "live") {}
    bool IsMandatory() const override { return false; }
};

/// Its reply holds the domain set and the monitoring settings; read it with `GetResponseObject`.
struct AvailableDomainsRequest : BaseRequestBase {
    AvailableDomainsRequest(int64_t userId, int appId);
};

struct StatsInstallRequest : StatsRequestBase<StatsInstallData, StatsInstallResponse> {
    explicit StatsInstallRequest(const StatsInstallData& data) : StatsRequestBase(data, "/install", "install") {}
};

struct StatsSendAttributionRequest : StatsRequestBase<StatsAttributionData, BaseResponse> {
    explicit StatsSendAttributionRequest(const StatsAttributionData& data)
        : StatsRequestBase(data, "/send_attribution_data", "send_attribution_data") {}
};

struct AdRevenueRequest : AdRequestBase<AdRevenueData, BaseResponse> {
    explicit AdRevenueRequest(const AdRevenueData& data) : AdRequestBase(data, "/track", "") {}
};

/// The generic event, which travels as JSON inside a text.
struct TrackEventRequest : BaseRequest<NoData, BaseResponse> {
    TrackEventRequest(std::string_view eventName, std::string_view payloadJson);
};

struct TrackExternalPaymentEvent : BaseRequest<PayData, BaseResponse> {
    TrackExternalPaymentEvent(const PayData& data, PayMarket market)
        : BaseRequest("", "/external/pay/" + Engine::EnumName(market), "", data) {}
};

struct TrackSimpleEventRequest : BaseRequest<Events::SimpleEvent, BaseResponse> {
    explicit TrackSimpleEventRequest(const Events::SimpleEvent& body);
};

struct TrackComplexEventRequest : BaseRequest<Events::ComplexEvent, BaseResponse> {
    explicit TrackComplexEventRequest(const Events::ComplexEvent& body);
};

struct TrackBalanceEventRequest : BaseRequest<Events::BalanceEvent, BaseResponse> {
    explicit TrackBalanceEventRequest(const Events::BalanceEvent& body);
};

struct TrackBalanceChangeEventRequest : BaseRequest<Events::BalanceEvent, BaseResponse> {
    explicit TrackBalanceChangeEventRequest(const Events::BalanceEvent& body);
};

struct TrackServiceMonitoringEventRequest : BaseRequest<Events::ServiceMonitoringEvent, BaseResponse> {
    explicit TrackServiceMonitoringEventRequest(const Events::ServiceMonitoringEvent& body);
};

struct TrackTenjinAttributionEventRequest : BaseRequest<Events::TenjinAttributionEvent, BaseResponse> {
    explicit TrackTenjinAttributionEventRequest(const Events::TenjinAttributionEvent& body);
};

namespace Yoomoney {

struct GetProductsRequest : BaseRequest<NoData, GetProductsResponse> {
    GetProductsRequest() : BaseRequest("/pay", "/products?market=yoomoney", "products") {}
};

struct GetProductRequest : BaseRequest<NoData, Product> {
    explicit GetProductRequest(std::string_view productId)
        : BaseRequest("/pay", "/product?market=yoomoney&productId=" + Engine::WebRequest::Escape(productId),
                      "product") {}
};

struct GetPaymentUrlRequest : BaseRequest<GetPaymentUrlData, GetPaymentUrlResponse> {
    explicit GetPaymentUrlRequest(const GetPaymentUrlData& data)
        : BaseRequest("/pay", "/paymentUrl", "paymentUrl", data) {}
};

struct CheckPaymentRequest : BaseRequest<NoData, CheckPaymentResponse> {
    CheckPaymentRequest() : BaseRequest("/pay", "/check_payment", "checkPayment") {}
};

}  // namespace Yoomoney
}  // namespace CorvellKit::RestAPI
