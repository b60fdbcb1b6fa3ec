#pragma once

#include "engine/scene/Component.h"
#include "services/kit/core/AbGroups.h"
#include "services/kit/core/AdvertisingIdHelper.h"
#include "services/kit/infrastructure/ServiceMonitor.h"

namespace CorvellKit {

namespace RestAPI {
class CorvellRestAPI;
}

/// Brings the services kit to life and keeps its session with the backend going. One lives for the whole run, on an
/// object of its own, which it destroys when no backend is configured.
class CorvellKitStartUp : public Engine::Component {
public:
    using SharingStatus = AdvertisingIdHelper::AdvertisingIdSharingStatus;

    static constexpr const char* CorvellKitVersion = "0.6.71";

    static void Describe(Engine::Fields<CorvellKitStartUp>& fields);

    /// None while the kit is off.
    static Engine::Ref<CorvellKitStartUp> Instance();

    /// The backend has authorised the device. It stays true for the run.
    static bool IsInitialized();
    /// `IsInitialized` will never become true: the kit is off or absent, or its start-up has died.
    /// Whoever waits for the kit waits for either.
    static bool IsUnavailable();

    /// The game's own user id, which the start-up waits for if `UseExternalUserId` is set.
    static OptionalText ExternalUserId();
    static void SetExternalUserId(OptionalText id);

    /// The player's consent, which the start-up waits for if `ADIDContestMode` is `EXTERNAL`.
    static SharingStatus ExternalAdvertisingIdSharingStatus();
    static void SetExternalAdvertisingIdSharingStatus(SharingStatus status);

    /// For a game that has switched `autoInitializeOnStart` off.
    void StartInitialization();

    /// Settled by the start-up, unless the game has set it before.
    const std::string& ApplicationVersion() const { return _applicationVersion; }
    void SetApplicationVersion(std::string version) { _applicationVersion = std::move(version); }

    AbGroups& GetAbGroups() { return *_abGroups; }
    ServiceMonitor& GetServiceMonitor() { return _serviceMonitor; }

    bool AutoStartServiceMonitoring = true;

private:
    void OnCreated() override;
    void OnStarted() override;
    void OnPaused(bool paused) override;

    Engine::Routine Initialize();
    Engine::Routine InitNetwork();
    Engine::Routine TrackInstallWhenFirstLaunch(bool isRestoredInstall);
    void StartAttributionAdapters();
    Engine::Routine Authorize();
    Engine::Routine UpdateSettingsFromBackend();
    Engine::Routine FinishAttribution();
    Engine::Routine InitAndSendAttributionIfNeeded();
    Engine::Routine NotifyPlaySessionInProgress();
    void TryNotifySessionInProgress();
    Engine::Routine DelayedServiceMonitoringAutoStart();

    void SettleApplicationVersion();
    void OnUnauthorized();
    std::string GroupFor(AbGroupsRequestType type) const { return OrEmpty(_abGroups->GetGroup(type)); }

    bool _autoInitializeOnStart = true;
    float _waitReferralStringTimeout = 30;  ///< s

    std::string _applicationVersion;
    std::shared_ptr<AbGroups> _abGroups = std::make_shared<AbGroups>();
    ServiceMonitor _serviceMonitor;
    std::shared_ptr<RestAPI::CorvellRestAPI> _restApi;
    Engine::RoutineHandle _initialization;
    Engine::RoutineHandle _appsFlyerStart;
    Engine::RoutineHandle _tenjinStart;
};

}  // namespace CorvellKit
