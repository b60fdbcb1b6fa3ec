/*
 * Runs one probe of a service as a coroutine and ends it in a report, where an absent error means
 * success. Pings and TCP echoes look at their connection once a frame and give up when a
 * ProbeClock is overdue, while an HTTP probe leaves the limit to the request and uses the clock
 * only to measure. The TCP probe sends a framed message and expects the same bytes back in one
 * frame.
 */
#include "services/kit/infrastructure/Probes.h"

#include "engine/core/Time.h"
#include "engine/net/Sockets.h"
#include "engine/net/WebRequest.h"
#include "services/kit/infrastructure/StreamMessageAggregator.h"

using namespace Engine;

namespace CorvellKit::Infrastructure::ServiceMonitoring {
namespace {

/// The real time that a probe has taken, against its limit.
class ProbeClock {
public:
    explicit ProbeClock(const Config& config) : _limit(config.MaxTimePerServiceSec) {}

    bool IsOverdue() const { return Elapsed() > _limit; }
    // Fractions are cut off, so 0.0429 s is reported as 42 ms.
    int64_t ElapsedMs() const { return static_cast<int64_t>(Elapsed() * 1000); }

private:
    double Elapsed() const { return Time::PreciseNow(true) - _start; }

    double _limit;  ///< s
    // Set when the clock is made and kept by its copies, so a clock passed by value goes on
    // counting from the same moment.
    double _start = Time::PreciseNow(true);
};

ServiceMonitoringReport MakeReport(const AddressData& service, int64_t ping, OptionalText error) {
    return {.name = service.Address,
            .error = std::move(error),
            .type = PingImpls::GetCheckCategory(service.AddressType),
            .ping = ping};
}

}  // namespace

namespace PingImpls {
namespace {

Probe PingAddress(AddressData service, std::string address, ProbeClock clock) {
    Ping ping(address);
    while (!ping.IsDone() && !clock.IsOverdue()) co_await NextFrame;
    // The clock is asked again after the loop, so a reply noticed only after the limit still
    // counts as a time-out. The time reported is the ping's own, without the wait for the next
    // frame.
    co_return MakeReport(service, ping.Time(), clock.IsOverdue() ? OptionalText("Timeout") : std::nullopt);
}

bool IsHealthAnswer(std::string_view body) {
    const auto json = JSONObject::Parse(body);
    // Both keys must be there, but their values are not looked at.
    return json && json->ContainsKey("result") && json->ContainsKey("timeSpent");
}

}  // namespace

std::string GetCheckCategory(AddressType type) {
    switch (type) {
        case AddressType::HostName:
        case AddressType::Ip: return std::string(PingServerName);
        case AddressType::Endpoint:
        case AddressType::IpPort: return std::string(CheckServerName);
    }
    throw std::logic_error(EnumName(type));
}

Probe PingHost(AddressData service, Config config) {
    HostLookup lookup(service.Address);
    while (!lookup.IsDone()) co_await NextFrame;
    // A ping of -1 marks a service that was never reached because its name gave no address.
    if (lookup.Addresses().empty()) co_return MakeReport(service, -1, "Unable to resolve hostname " + lookup.Error());
    // The clock starts here, so the lookup counts neither towards the limit nor in the ping. Only
    // the first address is tried.
    co_return co_await PingAddress(service, lookup.Addresses().front(), ProbeClock(config));
}

Probe PingIpAddress(AddressData service, Config config) {
    co_return co_await PingAddress(service, service.Address, ProbeClock(config));
}

Probe PingEndpoint(AddressData service, Config config) {
    const auto request = WebRequest::Get(service.Address);
    // A time-out of 0 would mean none at all.
    request->SetTimeout(std::max(1, config.MaxTimePerServiceSec));
    const ProbeClock clock(config);
    co_await request->Send();

    auto report = MakeReport(service, clock.ElapsedMs(), request->IsSuccess() ? OptionalText() : request->Error());
    report.code = request->ResponseCode();
    // The body is kept only if it has the expected shape, so an arbitrary page does not end up in
    // the report. Success is not required, so a failed request can carry such a body too.
    if (IsHealthAnswer(request->Text())) report.response = request->Text();
    co_return report;
}

}  // namespace PingImpls

namespace PingTcpIp {
namespace {

constexpr size_t ReceiveBufferSize = 32768;
constexpr const char* TimeoutReached = "Timeout reached";

/// One probe's conversation with an echo server.
class Echo {
public:
    void Connect(const std::string& endpoint) { _connection.Connect(endpoint); }
    bool HasConnectFinished() { return _connection.HasConnectFinished(); }

    void SendMagic() { _connection.Send(StreamMessageAggregator::Pack(InputBuffer(_magic)).TrimmedBuffer()); }

    /// Takes in what has arrived, and tells whether a whole answer is there.
    bool ReceiveFromTcp() {
        // Once there is an answer or the stream is garbled, the connection is read no more. A
        // garbled stream without an answer keeps giving false until the clock runs out, and so is
        // reported as a time-out.
        if (_answer || _isGarbled) return _answer.has_value();
        Bytes chunk = _connection.Receive(ReceiveBufferSize);
        // Nothing has arrived yet. An empty chunk must not go further, because InputBuffer throws
        // on an empty array and the stream would be marked as garbled.
        if (chunk.empty()) return false;
        try {
            _aggregator.Offer(InputBuffer(std::move(chunk)));
        } catch (const std::invalid_argument&) {
            _isGarbled = true;
        }
        // Asked even after an exception, so a message that the aggregator already holds can still
        // be taken.
        if (auto message = _aggregator.Next()) _answer = message->Read(message->RemainingCount());
        return _answer.has_value();
    }

    // An absent answer compares unequal to the magic, so it is never right.
    bool IsAnswerRight() const { return _answer == _magic; }

private:
    const Bytes _magic{EchoMagic.begin(), EchoMagic.end()};
    TcpConnection _connection;
    StreamMessageAggregator _aggregator;
    std::optional<Bytes> _answer;
    bool _isGarbled = false;  ///< no frame can follow a negative length
};

/// Gives the error, if there is one.
Tools::Task<OptionalText> Converse(std::shared_ptr<Echo> echo, std::string endpoint, ProbeClock clock) {
    echo->Connect(endpoint);
    while (!echo->HasConnectFinished() && !clock.IsOverdue()) co_await NextFrame;
    if (clock.IsOverdue()) co_return TimeoutReached;

    echo->SendMagic();
    while (!echo->ReceiveFromTcp() && !clock.IsOverdue()) co_await NextFrame;
    if (clock.IsOverdue()) co_return TimeoutReached;
    co_return echo->IsAnswerRight() ? OptionalText() : "invalid magic received";
}

}  // namespace

Probe PingTcpIpPort(AddressData service, Config config) {
    const ProbeClock clock(config);
    const auto echo = std::make_shared<Echo>();
    OptionalText error;
    try {
        error = co_await Converse(echo, service.Address, clock);
    } catch (const std::runtime_error& refusal) {
        error = refusal.what();
    }
    co_return MakeTcpReport(service, clock.ElapsedMs(), error);
}

ServiceMonitoringReport MakeTcpReport(const AddressData& service, int64_t elapsedMs, OptionalText error) {
    return MakeReport(service, elapsedMs, std::move(error));
}

}  // namespace PingTcpIp
}  // namespace CorvellKit::Infrastructure::ServiceMonitoring
