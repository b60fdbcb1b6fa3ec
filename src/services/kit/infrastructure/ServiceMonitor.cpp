#include "services/kit/infrastructure/ServiceMonitor.h"

#include "services/kit/core/Logger.h"
#include "services/kit/core/PrefsStorage.h"
#include "services/kit/infrastructure/Probes.h"
#include "services/kit/network/CorvellKitEvents.h"
#include "toolkit/collections/RandomEnumerator.h"

using namespace Engine;
using namespace CorvellKit::Infrastructure::ServiceMonitoring;

namespace CorvellKit {
namespace {
namespace ServiceMonitoringImpl {

constexpr const char* MonitoringEventKey = "monitoring";

Probe CheckService(const AddressData& service, const Config& config) {
    switch (service.AddressType) {
        case AddressType::HostName: return PingImpls::PingHost(service, config);
        case AddressType::Endpoint: return PingImpls::PingEndpoint(service, config);
        case AddressType::Ip: return PingImpls::PingIpAddress(service, config);
        case AddressType::IpPort: return PingTcpIp::PingTcpIpPort(service, config);
    }
    throw std::logic_error(EnumName(service.AddressType));
}

Routine Run(Config config) {
    Template::Tools::RandomEnumerator<AddressData> services(config.Services, true);
    while (true) {
        RestAPI::Events::ServiceTotalReport report;
        Logger::Log(
            fmt::format("[ServiceMonitoring] Going to check batch {0} services...", config.MaxServicesInOneCheck));
        for (int checked = 0; checked < config.MaxServicesInOneCheck; ++checked) {
            services.MoveNext();
            Logger::Log(fmt::format("[ServiceMonitoring] Checking service {0}", services.Current().ToString()));
            report.elements.push_back(co_await CheckService(services.Current(), config));
            Logger::Log(fmt::format("[ServiceMonitoring] Waiting {0} secs between services...",
                                    config.PauseBetweenServicesSec));
            co_await RealSeconds(static_cast<float>(config.PauseBetweenServicesSec));
        }

        co_await Until(CorvellKitEvents::IsInitialized);
        Logger::Log("[ServiceMonitoring] Sending service check report...");
        CorvellKitEvents::TrackServiceMonitoring({report, MonitoringEventKey});
        Logger::Log(fmt::format("[ServiceMonitoring] Waiting {0} secs between batches...", config.CheckIntervalSec));
        co_await RealSeconds(static_cast<float>(config.CheckIntervalSec));
    }
}

}  // namespace ServiceMonitoringImpl
}  // namespace

void ServiceMonitor::Init(Ref<Component> coroutineRunner, Config config) {
    _coroutineRunner = std::move(coroutineRunner);
    _config = std::move(config);
}

bool ServiceMonitor::IsDisabledByUser() const { return PrefsStorage::IsServiceMonitoringDisabledByUser(); }

void ServiceMonitor::Run() {
    if (!IsInitialized()) {
        Logger::LogError(
            "Trying to start ServiceMonitoring but it is not initialized yet. Check ServiceMonitor.IsInitialized "
            "first.");
    } else if (IsRunning()) {
        Logger::LogError(
            "Trying to start ServiceMonitoring but it is already running. Check ServiceMonitor.IsRunning first.");
    } else if (IsDisabledByServer()) {
        Logger::LogError(
            "Trying to start ServiceMonitoring but is disabled by server. Check ServiceMonitor.IsAllowed first.");
    } else if (IsDisabledByUser()) {
        Logger::LogError(
            "Trying to start ServiceMonitoring but is disabled by user. Check ServiceMonitor.IsAllowed first.");
    } else {
        _serviceMonitoringRoutine = _coroutineRunner->StartRoutine(ServiceMonitoringImpl::Run(*_config));
    }
}

void ServiceMonitor::Stop() { std::exchange(_serviceMonitoringRoutine, nullptr).Stop(); }

void ServiceMonitor::SetDisabledByUser(bool isDisabled) {
    PrefsStorage::SetIsServiceMonitoringDisabledByUser(isDisabled);
    if (isDisabled) Stop();
}

}  // namespace CorvellKit
