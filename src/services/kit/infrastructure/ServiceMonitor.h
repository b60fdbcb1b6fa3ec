#pragma once

#include "engine/scene/Component.h"
#include "services/kit/infrastructure/MonitoringConfig.h"

namespace CorvellKit {

/// Starts and stops the endless routine that probes the maker's services in random batches and reports each batch.
class ServiceMonitor {
public:
    using Config = Infrastructure::ServiceMonitoring::Config;

    void Init(Engine::Ref<Engine::Component> coroutineRunner, Config config);

    bool IsInitialized() const { return _config.has_value(); }
    bool IsRunning() const { return static_cast<bool>(_serviceMonitoringRoutine); }
    bool IsDisabledByUser() const;
    bool IsDisabledByServer() const { return _config && !_config->IsEnabledByServer; }
    bool IsAllowed() const { return !IsDisabledByUser() && !IsDisabledByServer(); }
    bool IsReadyToRun() const { return IsInitialized() && !IsRunning() && IsAllowed(); }

    /// Logs an error unless `IsReadyToRun`.
    void Run();
    void Stop();

    /// Saved for later runs. Disabling stops the routine; enabling starts nothing.
    void SetDisabledByUser(bool isDisabled);

private:
    std::optional<Config> _config;
    Engine::Ref<Engine::Component> _coroutineRunner;
    Engine::RoutineHandle _serviceMonitoringRoutine;
};

}  // namespace CorvellKit
