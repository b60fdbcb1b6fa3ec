/*
 * Checks connectivity with a web request, then resolves the time server, sends it one datagram and
 * decodes the transmit time from the reply. Each step waits without blocking, and a failed step
 * ends the task.
 */
#include "toolkit/timers/NetworkTime.h"

#include "engine/net/Sockets.h"
#include "engine/net/WebRequest.h"
#include "toolkit/timers/Timer.h"

using namespace Engine;
using Template::Tools::Task;

namespace GameCore {
namespace {

constexpr int TimeoutSeconds = 5;
constexpr size_t PacketSize = 48;
constexpr uint8_t ClientRequestV3 = 0x1B;
constexpr size_t TransmitSecondsAt = 40;
constexpr size_t TransmitFractionAt = 44;

uint64_t ReadBigEndian32(const std::vector<uint8_t>& packet, size_t offset) {
    uint64_t value = 0;
    for (size_t byte = offset; byte < offset + 4; ++byte) value = value << 8 | packet[byte];
    return value;
}

DateTime TransmitTime(const std::vector<uint8_t>& reply) {
    // The fraction counts 1/2^32 parts of a second: 0x80000000 * 1000 >> 32 is 500 ms. The product
    // needs the 64-bit type.
    const uint64_t milliseconds =
        ReadBigEndian32(reply, TransmitSecondsAt) * 1000 + (ReadBigEndian32(reply, TransmitFractionAt) * 1000 >> 32);
    return DateTime(1900, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddMilliseconds(static_cast<double>(milliseconds));
}

}  // namespace

Task<std::optional<DateTime>> GetNetworkTime(TimeServers servers) {
    const auto probe = WebRequest::Get(servers.connectivityUrl);
    probe->SetTimeout(TimeoutSeconds);
    co_await probe->Send();
    if (!probe->IsSuccess()) co_return std::nullopt;

    // One timer covers both the lookup and the exchange, so a slow lookup leaves less time for the
    // reply. The probe has its own limit.
    const Timer timeout = Timer(TimeoutSeconds, /*isUnscaledTime=*/true).Run();
    HostLookup lookup(servers.ntpHost);
    co_await Until([&] { return lookup.IsDone() || timeout.IsComplete(); });
    if (lookup.Addresses().empty()) throw std::runtime_error("Cannot find the time server " + servers.ntpHost);

    // The other 47 bytes are zero-initialized.
    const std::array<uint8_t, PacketSize> request{ClientRequestV3};
    DatagramExchange exchange(fmt::format("{}:{}", lookup.Addresses().front(), servers.ntpPort), request);
    co_await Until([&] { return exchange.IsDone() || timeout.IsComplete(); });
    // Catches a timeout as well as a short reply, and keeps TransmitTime from reading past the
    // end, as it needs bytes 40 to 47.
    if (exchange.Reply().size() < PacketSize)
        throw std::runtime_error("No answer from the time server " + servers.ntpHost);
    co_return TransmitTime(exchange.Reply());
}

}  // namespace GameCore
