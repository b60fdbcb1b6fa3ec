#include "services/kit/core/CorvellKitStartUp.h"

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/Device.h"
#include "services/kit/core/AppsFlyerController.h"
#include "services/kit/core/AuthImpl.h"
#include "services/kit/core/CookStatsDataHelper.h"
#include "services/kit/core/InstallReferrerHelper.h"
#include "services/kit/core/PrefsStorage.h"
#include "services/kit/core/SessionPingSchedule.h"
#include "services/kit/core/TenjinController.h"
#include "services/kit/infrastructure/DomainSelection.h"
#include "services/kit/network/CorvellKitEvents.h"
#include "services/kit/network/CorvellRestAPI.h"

using namespace Engine;

namespace CorvellKit {
namespace {

constexpr int HttpNotFound = 404;

struct Shared {
    Ref<CorvellKitStartUp> instance;
    bool isInitialized = false;
    OptionalText externalUserId;
    CorvellKitStartUp::SharingStatus externalSharingStatus = CorvellKitStartUp::SharingStatus::Waiting;
};
Static<Shared> shared;

const CorvellKitConfig& Settings() { return CorvellKitConfig::Get(); }

bool UsesStatServer() { return Settings().Server.Mode == ServerConfig::ServerMode::StatServer; }

bool UsesDomainSelection() {
    const ServerConfig& server = Settings().Server;
    const bool hasDomains = server.GetEnvironment() == Environment::Develop || server.IsProduction();
    return UsesStatServer() && server.StatServerConfig.UseDomainSelection && hasDomains;
}

OptionalText AppId() {
    if (!UsesStatServer()) return std::nullopt;
    return std::to_string(Settings().Server.StatServerConfig.AppId);
}

RestAPI::StatsRequestData CookStatsWithReferrer() {
    return CookStatsDataHelper::CookStatsData(InstallReferrerHelper::GetReferrerString());
}

Tools::Task<std::string> ChooseBaseUrl() {
    const ServerConfig& server = Settings().Server;
    const std::string configured = OrEmpty(server.GetCurrentUrl());
    if (!UsesDomainSelection()) co_return configured;

    const DomainSet domains =
        DomainSetStorage::GetKnownDomainSet(server.GetEnvironment(), server.StatServerConfig, true);
    const OptionalText best = co_await DomainSelectionImpl::FindBestDomain(domains);
    DomainSelectionEvents::SetSelectedDomain(IsNullOrEmpty(best) ? configured : *best);
    co_return DomainSelectionEvents::SelectedDomain();
}

Routine ReadAdvertisingId() {
    if (Settings().Stat.ADIDContestMode == StatConfig::AdvertisingIdContestMode::EXTERNAL) {
        Logger::Log(
            "UseExternalIsAdvertisingIdShared setting is set, "
            "waiting until CorvellKitStartUp.ExternalAdvertisingIdSharingStatus is provided...");
        while (shared->externalSharingStatus == CorvellKitStartUp::SharingStatus::Waiting) co_await NextFrame;
        Logger::Log(fmt::format("Using External IsAdvertisingIdShared {0}.", shared->externalSharingStatus));
    }
    AdvertisingIdHelper::StartReadingAdvertisingId(Settings().Stat.EnableChildMode);
    Logger::Log("Awaiting advertising ID...");
    co_await Until(AdvertisingIdHelper::AdvertisingIdRequestFinished);
    Logger::Log("Advertising ID await finished, advertising ID is " + OrEmpty(AdvertisingIdHelper::AdvertisingId()) +
                ".");
}

Routine WaitForExternalUserId() {
    Logger::Log("UseExternalUserId setting is set, waiting until CorvellKitStartUp.ExternalUserId is provided...");
    while (IsNullOrEmpty(shared->externalUserId)) co_await NextFrame;
    Logger::Log("Using External UserId " + *shared->externalUserId + ".");
}

/// `name` is the SDK's, and that of the adapter's template.
template <class Adapter>
Ref<Adapter> CreateAdapter(std::string_view name) {
    if (PrefsStorage::InstallId() == PrefsStorage::NoId) {
        throw std::logic_error(
            fmt::format("[CorvellKit] {0} initialization started, but InstallId is not obtained. "
                        "InstallId is required for {0} initialization.",
                        name));
    }
    const Ref<Adapter> adapter = Instantiate(Resources::Load<Adapter>(fmt::format("CorvellKit/{}", name)));
    adapter->GetObject()->SurviveSceneLoads();
    return adapter;
}

Routine InitAppsFlyer(AppsFlyerConfig config) {
    const auto adapter = CreateAdapter<AF::AppsFlyerController>("AppsFlyer");
    co_await adapter->Init(config.AppKey, config.AppId, config.Host, config.Debug,
                           std::to_string(PrefsStorage::InstallId()));
    Logger::Log("AppsFlyer initialized.");
}

Routine InitTenjin(TenjinConfig config) {
    const auto adapter = CreateAdapter<Tenjin::TenjinController>("Tenjin");
    co_await adapter->Init(PrefsStorage::InstallId(), config.SDK_Key());
    Logger::Log("Tenjin initialized.");
}

void SendTenjinAttributions() {
    Log::Info("CorvellKitStartUp SendTenjinAttribution");
    Tenjin::TenjinController::GetAttributionInfo([](const Tenjin::TenjinController::Attribution& attribution) {
        Log::Info("CorvellKitStartUp tenjin attributionInfo received");
        CorvellKitEvents::TrackTenjinAttribution(attribution);
    });
}

bool IsUnknownSession(const NetSystem::RequestErrorData& error) {
    return error.ResponseCode == HttpNotFound && std::dynamic_pointer_cast<RestAPI::AuthLiveRequest>(error.Request);
}

}  // namespace

REGISTER_TYPE(CorvellKitStartUp, Component);

void CorvellKitStartUp::Describe(Fields<CorvellKitStartUp>& fields) {
    fields.Add("autoInitializeOnStart", &CorvellKitStartUp::_autoInitializeOnStart)
        .Add("AutoStartServiceMonitoring", &CorvellKitStartUp::AutoStartServiceMonitoring)
        .Add("waitReferralStringTimeout", &CorvellKitStartUp::_waitReferralStringTimeout);
}

Ref<CorvellKitStartUp> CorvellKitStartUp::Instance() { return shared->instance; }

bool CorvellKitStartUp::IsInitialized() { return shared->isInitialized; }

bool CorvellKitStartUp::IsUnavailable() {
    if (IsInitialized()) return false;
    const Ref<CorvellKitStartUp> kit = Instance();
    return !kit || (kit->_initialization && !kit->_initialization.IsRunning());
}

OptionalText CorvellKitStartUp::ExternalUserId() { return shared->externalUserId; }

void CorvellKitStartUp::SetExternalUserId(OptionalText id) { shared->externalUserId = std::move(id); }

CorvellKitStartUp::SharingStatus CorvellKitStartUp::ExternalAdvertisingIdSharingStatus() {
    return shared->externalSharingStatus;
}

void CorvellKitStartUp::SetExternalAdvertisingIdSharingStatus(SharingStatus status) {
    shared->externalSharingStatus = status;
}

void CorvellKitStartUp::OnCreated() {
    if (Instance()) {
        Logger::LogWarning(" Duplicate CorvellKitStartUp instance found, destroying.");
        Destroy(GetObject());
    } else if (Settings().IsOff()) {
        Logger::LogWarning("Backend is set to None, cancelling start up. See CorvellKit/Edit Settings");
        Destroy(GetObject());
    } else {
        GetObject()->SurviveSceneLoads();
        shared->instance = this;
    }
}

void CorvellKitStartUp::OnStarted() {
    if (Instance() == this && _autoInitializeOnStart) _initialization = StartRoutine(Initialize());
}

void CorvellKitStartUp::OnPaused(bool paused) {
    if (Instance() == this && paused) TryNotifySessionInProgress();
}

void CorvellKitStartUp::StartInitialization() {
    if (_autoInitializeOnStart) {
        Log::Error(
            "Установлен параметр AutoInitializeOnStart, но инициализация StartInitialization() так же запущена из "
            "кода. "
            "Нужно оставить что-то одно.");
    } else if (Instance() == this && !_initialization) {
        _initialization = StartRoutine(Initialize());
    }
}

Routine CorvellKitStartUp::Initialize() {
    if (PrefsStorage::UserUuid().empty()) PrefsStorage::SetUserUuid(Random::NewGuid());
    co_await InitNetwork();
    if (OptionalText error; !Settings().CheckConfigValid(error)) throw std::logic_error(*error);

    CorvellKitEvents::Init(_restApi, _applicationVersion);
    _restApi->Init({.uuid = PrefsStorage::UserUuid(), .appId = OrEmpty(AppId())});
    Logger::SetMode(Settings().LogLevel);
    co_await ReadAdvertisingId();

    if (PrefsStorage::InstallId() == PrefsStorage::NoId) {
        co_await TrackInstallWhenFirstLaunch(false);
    } else {
        Logger::Log(fmt::format("Not first launch, install ID is {0}.", PrefsStorage::InstallId()));
    }
    StartAttributionAdapters();

    NetSystem::onUnauthorized->Subscribe(this, &CorvellKitStartUp::OnUnauthorized);
    co_await Authorize();
    Logger::Log("Authorization complete.");
    if (Settings().SessionTracking.EnableSessionTracking) StartRoutine(NotifyPlaySessionInProgress());
    if (Settings().Purchasing.EnablePurchasing) {
        Logger::LogError("Purchasing is enabled but CORVELLKIT_PURCHASING is not defined.");
    }
    shared->isInitialized = true;

    co_await UpdateSettingsFromBackend();
    if (Settings().ServiceMonitoringConfig.EnableServiceMonitoring) {
        _serviceMonitor.Init(this, Infrastructure::ServiceMonitoring::Storage::CurrentConfig());
        Logger::Log("ServiceMonitoring initialized.");
    }
    co_await FinishAttribution();
    Logger::Log("Initialization complete.");
    if (AutoStartServiceMonitoring && _serviceMonitor.IsReadyToRun()) StartRoutine(DelayedServiceMonitoringAutoStart());
}

Routine CorvellKitStartUp::InitNetwork() {
    const std::string baseUrl = co_await ChooseBaseUrl();
    SettleApplicationVersion();

    const Ref<NetSystem> queue = GetObject()->Add<NetSystem>();
    queue->SetBaseUrl(baseUrl);
    _restApi = std::make_shared<RestAPI::CorvellRestAPI>(queue, _applicationVersion, CorvellKitVersion);
    CorvellKitRestAPI::SetInstance(_restApi);
}

void CorvellKitStartUp::SettleApplicationVersion() {
    if (!_applicationVersion.empty()) return;
    const VersionConfig& config = Settings().VersionConfig;
    _applicationVersion =
        config.OverrideApplicationVersion ? config.ApplicationVersion : Platform::Device::ApplicationVersion();
}

Routine CorvellKitStartUp::TrackInstallWhenFirstLaunch(bool isRestoredInstall) {
    Logger::Log("First launch detected, tracking install...");
    if (Settings().Stat.UseExternalUserId) co_await WaitForExternalUserId();
    co_await InstallReferrerHelper::WaitForReferralString(_waitReferralStringTimeout);

    const auto request = _restApi->Install({.stats = CookStatsWithReferrer(),
                                            .version = _applicationVersion,
                                            .pluginVersion = CorvellKitVersion,
                                            .appId = OrEmpty(AppId()),
                                            .userId = OrEmpty(ExternalUserId()),
                                            .restore = isRestoredInstall,
                                            .abGroup = GroupFor(AbGroupsRequestType::StatsInstall)});
    co_await request->WaitForResponse();

    if (request->IsSuccess() && request->GetResponse()) {
        PrefsStorage::SetInstallId(request->GetResponse()->userId);
        Logger::Log(fmt::format("Install tracked, obtained install ID {0}.", PrefsStorage::InstallId()));
    } else {
        const auto [message, status] = request->Outcome();
        Logger::LogError(fmt::format("Install has not been tracked. Error {0}, {1}", status, message));
    }
}

void CorvellKitStartUp::StartAttributionAdapters() {
    // Both SDKs know the player by the install id; without one they wait for the next start.
    if (PrefsStorage::InstallId() == PrefsStorage::NoId) return;
    if (Settings().AppsFlyer.EnableAppsflyer) _appsFlyerStart = StartRoutine(InitAppsFlyer(Settings().AppsFlyer));
    if (Settings().TenjinConfig.EnableTenjin) _tenjinStart = StartRoutine(InitTenjin(Settings().TenjinConfig));
}

Routine CorvellKitStartUp::Authorize() {
    return AuthImpl::Authorize(_restApi, _applicationVersion, CorvellKitVersion, AppId(), _abGroups);
}

void CorvellKitStartUp::OnUnauthorized() {
    if (AuthImpl::IsAuthorized()) StartRoutine(Authorize());
}

Routine CorvellKitStartUp::UpdateSettingsFromBackend() {
    const bool wantsMonitoring = Settings().ServiceMonitoringConfig.EnableServiceMonitoring &&
                                 !PrefsStorage::IsServiceMonitoringDisabledByUser();
    if (!UsesDomainSelection() && !wantsMonitoring) co_return;

    const auto request =
        _restApi->GetAvailableDomains(PrefsStorage::UserId(), Settings().Server.StatServerConfig.AppId);
    co_await request->WaitForResponse();
    const auto reply = request->GetResponseObject();
    if (!reply) co_return;

    try {
        if (UsesDomainSelection()) DomainSetStorage::UpdateDomainSets(Settings().Server.GetEnvironment(), *reply);
        Infrastructure::ServiceMonitoring::Storage::UpdateConfig(*reply);
    } catch (const JSONError& error) {
        Logger::LogWarning(fmt::format("The reply with the domains is unreadable: {}", error.what()));
    }
}

Routine CorvellKitStartUp::FinishAttribution() {
    if (_appsFlyerStart) {
        Logger::Log("Awaiting AppsFlyer callback...");
        co_await _appsFlyerStart;
        Logger::Log("AppsFlyer initialization complete.");
    }
    if (_tenjinStart) {
        Logger::Log("Awaiting Tenjin callback...");
        co_await _tenjinStart;
        Logger::Log("Tenjin initialization complete.");
        SendTenjinAttributions();
    }
    co_await StartRoutine(InitAndSendAttributionIfNeeded());
}

Routine CorvellKitStartUp::InitAndSendAttributionIfNeeded() {
    if (PrefsStorage::IsAttributionDataSent()) co_return;

    Logger::Log("Sending attribution data...");
    co_await InstallReferrerHelper::WaitForReferralString(_waitReferralStringTimeout);
    const auto request = _restApi->SendAttribution({.stats = CookStatsWithReferrer()});
    co_await request->WaitForResponse();

    if (request->IsSuccess()) {
        Logger::Log("Attribution data sent successfuly");
        PrefsStorage::SetIsAttributionDataSent(true);
    } else {
        const auto [message, status] = request->Outcome();
        Logger::LogError(
            fmt::format("Attribution data have not been sent! Will try again on next application start. Error {0}, {1}",
                        status, message));
    }
}

Routine CorvellKitStartUp::NotifyPlaySessionInProgress() {
    Logger::Log(fmt::format("Starting periodic session-in-progress notifications (every {0} seconds).",
                            Settings().SessionTracking.RequestPeriodSec));
    NetSystem::onRequestError->Subscribe(this, [this](const NetSystem::RequestErrorData& error) {
        if (IsUnknownSession(error)) StartRoutine(TrackInstallWhenFirstLaunch(true));
    });

    SessionPingSchedule schedule(Settings().SessionTracking);
    while (true) {
        co_await Seconds(schedule.Period());
        schedule.Tick();
        _restApi->NotifySessionInProgress({GroupFor(AbGroupsRequestType::AuthLive), schedule.Period()});
    }
}

void CorvellKitStartUp::TryNotifySessionInProgress() {
    const auto restApi = CorvellKitRestAPI::Instance();
    if (!restApi || !NetSystem::Instance()) return;

    // The queue stands still during the pause, so the ping also takes the independent path.
    NetSystem::Instance()->SingleRequest(restApi->NotifySessionInProgress({GroupFor(AbGroupsRequestType::AuthLive)}));
}

Routine CorvellKitStartUp::DelayedServiceMonitoringAutoStart() {
    if (const float delay = Settings().ServiceMonitoringConfig.LaunchDeadlineSec; delay > 0) {
        Logger::Log(fmt::format("Service Monitoring will automatically start after {0} sec.", delay));
        co_await RealSeconds(delay);
    }
    if (!_serviceMonitor.IsReadyToRun()) co_return;
    Logger::Log("Starting Service Monitoring.");
    _serviceMonitor.Run();
}

}  // namespace CorvellKit
