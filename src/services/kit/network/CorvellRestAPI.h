#pragma once

#include "services/kit/network/IRestAPI.h"
#include "services/kit/network/NetSystem.h"

namespace CorvellKit {
namespace RestAPI {

/// The one entry to the backend. Each call builds its request, adds the versions and the advertising id where the body
/// has them, and queues it.
class CorvellRestAPI final : public IRestAPI, public IYoomoneyRestAPI {
public:
    CorvellRestAPI(Engine::Ref<NetSystem> netSystem, std::string appVersion, std::string pluginVersion);

    /// Every later send carries it, whenever its request was built.
    void SetToken(const OptionalText& token) { _netSystem->SetAuthToken(OrEmpty(token)); }

    Sent<AuthInitRequest> Init(const AuthInitData& data);
    Sent<AuthLaunchRequest> Launch(const AuthLaunchData& data);
    Sent<AuthLoginRequest> Login(const LoginData& data);
    Sent<AuthNewGameRequest> StartNewGame(const NewGameData& data);
    Sent<AvailableDomainsRequest> GetAvailableDomains(int userId, int appId);

    Sent<StatsInstallRequest> Install(const StatsInstallData& data) override;
    Sent<StatsSendAttributionRequest> SendAttribution(const StatsAttributionData& data) override;
    Sent<AuthLiveRequest> NotifySessionInProgress(const AuthLiveData& data) override;
    Sent<TrackEventRequest> TrackEvent(std::string_view eventName, const Engine::JSONObject& payload) override;
    Sent<TrackEventRequest> TrackEvent(std::string_view eventName, std::string_view payloadJsonString) override;
    Sent<RestAPI::AdRevenueRequest> AdRevenueRequest(AdRevenueData data) override;
    Sent<TrackComplexEventRequest> TrackComplexEvent(const Events::ComplexEventData& data,
                                                     const Events::EventUser& user,
                                                     const Events::EventSource& source) override;
    Sent<TrackSimpleEventRequest> TrackSimpleEvent(const Events::SimpleEventData& data, const Events::EventUser& user,
                                                   const Events::EventSource& source) override;
    Sent<TrackBalanceEventRequest> TrackBalanceEvent(const Events::BalanceEventData& data,
                                                     const Events::EventUser& user,
                                                     const Events::EventSource& source) override;
    Sent<TrackBalanceChangeEventRequest> TrackBalanceChangeEvent(const Events::BalanceEventData& data,
                                                                 const Events::EventUser& user,
                                                                 const Events::EventSource& source) override;
    Sent<RestAPI::TrackExternalPaymentEvent> TrackExternalPaymentEvent(PayData data) override;
    Sent<TrackTenjinAttributionEventRequest> TrackTenjinAttributionEvent(const Events::TenjinAttributionEventData& data,
                                                                         const Events::EventUser& user,
                                                                         const Events::EventSource& source) override;
    Sent<TrackServiceMonitoringEventRequest> TrackServiceMonitoringData(const Events::MonitoringEventData& data,
                                                                        const Events::EventUser& user,
                                                                        const Events::EventSource& source) override;

    Sent<Yoomoney::GetProductsRequest> GetProducts() override;
    Sent<Yoomoney::GetProductRequest> GetProduct(const std::string& productId) override;
    Sent<Yoomoney::GetPaymentUrlRequest> GetPaymentUrl(const std::string& productId,
                                                       const std::string& userMail) override;
    Sent<Yoomoney::GetPaymentUrlRequest> CreatePayment(const std::string& productId,
                                                       const std::string& paymentToken) override;
    Sent<Yoomoney::CheckPaymentRequest> CheckPayment() override;

    template <class TRequest>
    Sent<TRequest> SendRequest(TRequest request) {
        auto sent = std::make_shared<TRequest>(std::move(request));
        _netSystem->AddRequest(sent);
        return sent;
    }

private:
    static constexpr PayMarket _market = PayMarket::google;

    Sent<Yoomoney::GetPaymentUrlRequest> StartPayment(Yoomoney::GetPaymentUrlData data);

    Engine::Ref<NetSystem> _netSystem;
    std::string _appVersion;
    std::string _pluginVersion;
};

}  // namespace RestAPI

/// Where the game finds the facade. There is none before the kit's start-up has made it, and none while the kit is off.
namespace CorvellKitRestAPI {

bool Exists();
/// Warns when there is none.
std::shared_ptr<RestAPI::CorvellRestAPI> Instance();
void SetInstance(std::shared_ptr<RestAPI::CorvellRestAPI> restApi);

}  // namespace CorvellKitRestAPI
}  // namespace CorvellKit
