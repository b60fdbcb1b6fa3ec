#pragma once

#include "engine/content/Enum.h"
#include "engine/scene/Object.h"
#include "services/kit/core/Logger.h"
#include "services/kit/core/OptionalText.h"

namespace CorvellKit {

enum class Environment { Local, Develop, Production };
ENUM_NAMES(Environment, Local, Develop, Production);

/// The first attribution SDK.
struct AppsFlyerConfig {
    static void Describe(Engine::Fields<AppsFlyerConfig>& fields);

    bool EnableAppsflyer = false;
    std::string AppId;
    std::string AppKey;
    std::string Host;  ///< empty for the SDK's own
    bool Debug = false;
};

/// The second attribution SDK.
struct TenjinConfig {
    static void Describe(Engine::Fields<TenjinConfig>& fields);

    const std::string& SDK_Key() const { return Android_SDKKey; }

    bool EnableTenjin = false;
    std::string Android_SDKKey;
    std::string IOS_SDKKey;
};

/// The kit has no purchasing module: switching it on only logs that.
struct PurchasingConfig {
    static void Describe(Engine::Fields<PurchasingConfig>& fields);

    bool EnablePurchasing = false;
    bool EnableYoomoney = false;
};

/// One base address of a built-in domain set.
struct DomainSetConfigEntry {
    static void Describe(Engine::Fields<DomainSetConfigEntry>& fields);

    std::string CountryCode;
    std::string Domain;
};

/// The statistics server. Addresses have a scheme and a host, and no trailing slash.
struct StatServerConfig {
    static constexpr int NoAppId = -1;

    static void Describe(Engine::Fields<StatServerConfig>& fields);

    OptionalText GetCurrentUrl(Environment environment) const;

    int AppId = NoAppId;
    OptionalText LocalStatServerUrl;
    std::string DevelopStatServerUrl = "https://develop.backend.example";
    std::string ProductionStatServerUrl = "https://backend.example";
    bool UseDomainSelection = true;  ///< race the known domains at start-up
    std::vector<DomainSetConfigEntry> DevelopDefaultDomainSet = {{"global", DevelopStatServerUrl},
                                                                 {"RU", "https://develop.ru.backend.example"}};
    std::vector<DomainSetConfigEntry> ProductionDefaultDomainSet = {{"global", ProductionStatServerUrl},
                                                                    {"RU", "https://ru.backend.example"}};
};

/// A game's own server.
struct DedicatedServerConfig {
    static void Describe(Engine::Fields<DedicatedServerConfig>& fields);

    OptionalText GetCurrentUrl(Environment environment) const;

    OptionalText ProductionUrl;
    OptionalText DevelopUrl;
    OptionalText LocalInstanceUrl;
};

/// Which backend the kit talks to.
struct ServerConfig {
    enum class ServerMode { None, StatServer, DedicatedServer };

    static void Describe(Engine::Fields<ServerConfig>& fields);

    Environment GetEnvironment() const { return static_cast<Environment>(EnvironmentId); }
    void SetEnvironment(Environment environment) { EnvironmentId = static_cast<int>(environment); }
    bool IsProduction() const { return GetEnvironment() == Environment::Production; }
    std::string TargetEnvironment() const { return IsProduction() ? "prod" : "test"; }

    /// The base address of the mode and environment.
    OptionalText GetCurrentUrl() const;

    ServerMode Mode = ServerMode::None;
    CorvellKit::StatServerConfig StatServerConfig;
    CorvellKit::DedicatedServerConfig DedicatedServerConfig;
    int EnvironmentId = 1;  ///< an `Environment`
};
ENUM_NAMES(ServerConfig::ServerMode, None, StatServer, DedicatedServer);

/// What the statistics may know of the player.
struct StatConfig {
    /// Who decides whether the advertising id may be shared.
    enum class AdvertisingIdContestMode { NONE, CORVELL_KIT, EXTERNAL };

    static void Describe(Engine::Fields<StatConfig>& fields);

    bool EnableChildMode = false;    ///< no advertising, device or social identifiers
    bool UseExternalUserId = false;  ///< the game supplies `CorvellKitStartUp::ExternalUserId`
    AdvertisingIdContestMode ADIDContestMode = AdvertisingIdContestMode::NONE;
    bool UsePlatformOverride = false;
    std::string PlatformOverride;  ///< the market's name
};
ENUM_NAMES(StatConfig::AdvertisingIdContestMode, NONE, CORVELL_KIT, EXTERNAL);

/// The cadence of the session pings.
struct SessionTrackingConfig {
    static void Describe(Engine::Fields<SessionTrackingConfig>& fields);

    bool EnableSessionTracking = true;
    float RequestPeriodSec = 60;  ///< the longest period
    float RequestPeriodSecInitial = 10;
    float RequestPeriodSecStep = 10;
};

/// The version that requests report.
struct VersionConfig {
    static void Describe(Engine::Fields<VersionConfig>& fields);

    bool OverrideApplicationVersion = false;
    std::string ApplicationVersion = "-2";
};

struct EconomicEventsConfig {
    static void Describe(Engine::Fields<EconomicEventsConfig>& fields);

    float BalanceEventRequestCooldownMinutes = 30;
};

struct ServiceMonitoringConfig {
    static void Describe(Engine::Fields<ServiceMonitoringConfig>& fields);

    bool EnableServiceMonitoring = true;
    float LaunchDeadlineSec = 300;  ///< real s from the end of the start-up to the first check
};

/// The kit's one configuration: content/configs/CorvellKit/CorvellKitConfig.yaml.
class CorvellKitConfig : public Engine::DataAsset {
public:
    enum class ColorTheme { Light, Dark };

    static constexpr std::string_view PluginsConfigAssetName = "CorvellKitConfig";

    static void Describe(Engine::Fields<CorvellKitConfig>& fields);

    /// Loads it on first use; throws `std::logic_error` if there is none. The kit itself never writes to it.
    static CorvellKitConfig& Get();

    /// No backend is configured, so the kit never starts.
    bool IsOff() const { return Server.Mode == ServerConfig::ServerMode::None; }

    /// On failure `error` names the first setting that is missing.
    bool CheckConfigValid(OptionalText& error) const;

    ColorTheme EditorColor = ColorTheme::Dark;  ///< for authoring tools
    LoggerMode LogLevel = LoggerMode::ErrorOnly;
    AppsFlyerConfig AppsFlyer;
    CorvellKit::TenjinConfig TenjinConfig;
    PurchasingConfig Purchasing;
    ServerConfig Server;
    StatConfig Stat;
    SessionTrackingConfig SessionTracking;
    CorvellKit::VersionConfig VersionConfig;
    CorvellKit::EconomicEventsConfig EconomicEventsConfig;
    CorvellKit::ServiceMonitoringConfig ServiceMonitoringConfig;
};
ENUM_NAMES(CorvellKitConfig::ColorTheme, Light, Dark);

}  // namespace CorvellKit
