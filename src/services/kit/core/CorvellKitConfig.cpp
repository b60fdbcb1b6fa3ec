#include "services/kit/core/CorvellKitConfig.h"

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/content/UnfitFile.h"
#include "engine/core/Static.h"

using namespace Engine;

namespace CorvellKit {
namespace {

Static<Ref<CorvellKitConfig>> instance;

OptionalText Choose(Environment environment, OptionalText local, OptionalText develop, OptionalText production) {
    switch (environment) {
        case Environment::Local: return local;
        case Environment::Develop: return develop;
        case Environment::Production: return production;
    }
    Logger::LogWarning(fmt::format("Unexpected server mode: {0}", environment));
    return std::nullopt;
}

}  // namespace

REGISTER_TYPE(CorvellKitConfig, DataAsset);

void DomainSetConfigEntry::Describe(Fields<DomainSetConfigEntry>& fields) {
    fields.Required("countryCode", &DomainSetConfigEntry::CountryCode)
        .Required("domain", &DomainSetConfigEntry::Domain);
}

void AppsFlyerConfig::Describe(Fields<AppsFlyerConfig>& fields) {
    fields.Add("EnableAppsflyer", &AppsFlyerConfig::EnableAppsflyer)
        .Add("AppId", &AppsFlyerConfig::AppId)
        .Add("AppKey", &AppsFlyerConfig::AppKey)
        .Add("Host", &AppsFlyerConfig::Host)
        .Add("Debug", &AppsFlyerConfig::Debug);
}

void TenjinConfig::Describe(Fields<TenjinConfig>& fields) {
    fields.Add("EnableTenjin", &TenjinConfig::EnableTenjin)
        .Add("Android_SDKKey", &TenjinConfig::Android_SDKKey)
        .Add("IOS_SDKKey", &TenjinConfig::IOS_SDKKey);
}

void PurchasingConfig::Describe(Fields<PurchasingConfig>& fields) {
    fields.Add("EnablePurchasing", &PurchasingConfig::EnablePurchasing)
        .Add("EnableYoomoney", &PurchasingConfig::EnableYoomoney);
}

void StatServerConfig::Describe(Fields<StatServerConfig>& fields) {
    fields.Add("AppId", &StatServerConfig::AppId)
        .Add("LocalStatServerUrl", &StatServerConfig::LocalStatServerUrl)
        .Add("DevelopStatServerUrl", &StatServerConfig::DevelopStatServerUrl)
        .Add("ProductionStatServerUrl", &StatServerConfig::ProductionStatServerUrl)
        .Add("UseDomainSelection", &StatServerConfig::UseDomainSelection)
        .Add("DevelopDefaultDomainSet", &StatServerConfig::DevelopDefaultDomainSet)
        .Add("ProductionDefaultDomainSet", &StatServerConfig::ProductionDefaultDomainSet);
}

void DedicatedServerConfig::Describe(Fields<DedicatedServerConfig>& fields) {
    fields.Add("ProductionUrl", &DedicatedServerConfig::ProductionUrl)
        .Add("DevelopUrl", &DedicatedServerConfig::DevelopUrl)
        .Add("LocalInstanceUrl", &DedicatedServerConfig::LocalInstanceUrl);
}

void ServerConfig::Describe(Fields<ServerConfig>& fields) {
    fields.Add("Mode", &ServerConfig::Mode)
        .Add("StatServerConfig", &ServerConfig::StatServerConfig)
        .Add("DedicatedServerConfig", &ServerConfig::DedicatedServerConfig)
        .Add("EnvironmentId", &ServerConfig::EnvironmentId);
}

void StatConfig::Describe(Fields<StatConfig>& fields) {
    fields.Add("EnableChildMode", &StatConfig::EnableChildMode)
        .Add("UseExternalUserId", &StatConfig::UseExternalUserId)
        .Add("ADIDContestMode", &StatConfig::ADIDContestMode)
        .Add("UsePlatformOverride", &StatConfig::UsePlatformOverride)
        .Add("PlatformOverride", &StatConfig::PlatformOverride);
}

void SessionTrackingConfig::Describe(Fields<SessionTrackingConfig>& fields) {
    fields.Add("EnableSessionTracking", &SessionTrackingConfig::EnableSessionTracking)
        .Add("RequestPeriodSec", &SessionTrackingConfig::RequestPeriodSec)
        .Add("RequestPeriodSecInitial", &SessionTrackingConfig::RequestPeriodSecInitial)
        .Add("RequestPeriodSecStep", &SessionTrackingConfig::RequestPeriodSecStep);
}

void VersionConfig::Describe(Fields<VersionConfig>& fields) {
    fields.Add("OverrideApplicationVersion", &VersionConfig::OverrideApplicationVersion)
        .Add("ApplicationVersion", &VersionConfig::ApplicationVersion);
}

void EconomicEventsConfig::Describe(Fields<EconomicEventsConfig>& fields) {
    fields.Add("BalanceEventRequestCooldownMinutes", &EconomicEventsConfig::BalanceEventRequestCooldownMinutes);
}

void ServiceMonitoringConfig::Describe(Fields<ServiceMonitoringConfig>& fields) {
    fields.Add("EnableServiceMonitoring", &ServiceMonitoringConfig::EnableServiceMonitoring)
        .Add("LaunchDeadlineSec", &ServiceMonitoringConfig::LaunchDeadlineSec);
}

void CorvellKitConfig::Describe(Fields<CorvellKitConfig>& fields) {
    fields.Add("EditorColor", &CorvellKitConfig::EditorColor)
        .Add("LogLevel", &CorvellKitConfig::LogLevel)
        .Add("AppsFlyer", &CorvellKitConfig::AppsFlyer)
        .Add("TenjinConfig", &CorvellKitConfig::TenjinConfig)
        .Add("Purchasing", &CorvellKitConfig::Purchasing)
        .Add("Server", &CorvellKitConfig::Server)
        .Add("Stat", &CorvellKitConfig::Stat)
        .Add("SessionTracking", &CorvellKitConfig::SessionTracking)
        .Add("VersionConfig", &CorvellKitConfig::VersionConfig)
        .Add("EconomicEventsConfig", &CorvellKitConfig::EconomicEventsConfig)
        .Add("ServiceMonitoringConfig", &CorvellKitConfig::ServiceMonitoringConfig);
}

OptionalText StatServerConfig::GetCurrentUrl(Environment environment) const {
    return Choose(environment, LocalStatServerUrl, DevelopStatServerUrl, ProductionStatServerUrl);
}

OptionalText DedicatedServerConfig::GetCurrentUrl(Environment environment) const {
    return Choose(environment, LocalInstanceUrl, DevelopUrl, ProductionUrl);
}

OptionalText ServerConfig::GetCurrentUrl() const {
    switch (Mode) {
        case ServerMode::None: return std::nullopt;
        case ServerMode::StatServer: return StatServerConfig.GetCurrentUrl(GetEnvironment());
        case ServerMode::DedicatedServer: return DedicatedServerConfig.GetCurrentUrl(GetEnvironment());
    }
    throw std::logic_error(fmt::format("Unexpected server mode {0}", Mode));
}

CorvellKitConfig& CorvellKitConfig::Get() {
    if (*instance) return **instance;
    const std::string path = fmt::format("CorvellKit/{}", PluginsConfigAssetName);
    const Ref<DataAsset> asset = Resources::LoadDataAsset(path);
    *instance = asset.As<CorvellKitConfig>();
    if (!*instance) {
        // The start cannot go on without it: the step of loading that meets it ends the game naming the file and what
        // it holds.
        ThrowUnfit<std::logic_error>(fmt::format("configs/{}.yaml", path),
                                     HoldsInstead(asset ? asset->TypeName() : "", "CorvellKitConfig"),
                                     "CorvellKitConfig not found in Resources/CorvellKit/. "
                                     "Use \"Menu/CorvellKit/Create config file/\" menu item to create config file.");
    }
    return **instance;
}

bool CorvellKitConfig::CheckConfigValid(OptionalText& error) const {
    error.reset();
    if (Server.Mode == ServerConfig::ServerMode::StatServer &&
        Server.StatServerConfig.AppId == StatServerConfig::NoAppId) {
        error = "App ID is not provided in Stat Server config";
    } else if (AppsFlyer.EnableAppsflyer && AppsFlyer.AppKey.empty()) {
        error = "App Key is not provided in AppsFlyer config";
    } else if (TenjinConfig.EnableTenjin && TenjinConfig.SDK_Key().empty()) {
        error = "SDK Key is not provided in Tenjin config";
    }
    return !error;
}

}  // namespace CorvellKit
