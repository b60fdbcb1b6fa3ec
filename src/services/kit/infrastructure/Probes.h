#pragma once

#include "services/kit/infrastructure/MonitoringConfig.h"
#include "services/kit/network/EventRecords.h"
#include "toolkit/tasks/Task.h"

namespace CorvellKit::Infrastructure::ServiceMonitoring {

using RestAPI::Events::ServiceMonitoringReport;

/// A check of one service. It ends within `MaxTimePerServiceSec`, plus any name look-up, and blocks no frame. A service
/// that is down gives a report with an error.
using Probe = Tools::Task<ServiceMonitoringReport>;

namespace PingImpls {

constexpr std::string_view PingServerName = "ping";
constexpr std::string_view CheckServerName = "check";

/// The type of a service's reports. Throws `std::logic_error` for an unknown kind.
std::string GetCheckCategory(AddressType type);

Probe PingHost(AddressData service, Config config);
Probe PingIpAddress(AddressData service, Config config);
/// The report keeps the reply if it is a JSON object with "result" and "timeSpent".
Probe PingEndpoint(AddressData service, Config config);

}  // namespace PingImpls

namespace PingTcpIp {

/// The 16 bytes that an echo server must send back.
constexpr std::string_view EchoMagic = "ironhowl-echo-01";

/// Sends `EchoMagic` in a frame and expects the same frame back. It throws only if the system gives no socket.
Probe PingTcpIpPort(AddressData service, Config config);

ServiceMonitoringReport MakeTcpReport(const AddressData& service, int64_t elapsedMs, OptionalText error);

}  // namespace PingTcpIp
}  // namespace CorvellKit::Infrastructure::ServiceMonitoring
