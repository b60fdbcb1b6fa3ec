/*
 * Compares the device's clock with a time server and checks the verdict. A scripted web server
 * first answers the connectivity request, then a small UDP server on loopback answers the time
 * request with a time chosen by the test. The UDP server blocks while it waits, so it has a thread
 * of its own while the test's thread runs the world.
 */
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <thread>

#include "engine/net/Sockets.h"
#include "support/ScriptedServer.h"
#include "support/World.h"
#include "toolkit/timers/TimeService.h"

using namespace Engine;
using namespace GameCore;
using ETimeState = TimeService::ETimeState;

namespace {

/// A time server on loopback that answers one request.
class NtpServer {
public:
    NtpServer() {
        // No port is set in the address, so the system picks a free one, and getsockname writes it
        // back for Port to return.
        socklen_t size = sizeof _address;
        EXPECT_EQ(bind(_socket.Descriptor(), reinterpret_cast<sockaddr*>(&_address), size), 0);
        getsockname(_socket.Descriptor(), reinterpret_cast<sockaddr*>(&_address), &size);
    }

    int Port() const { return ntohs(_address.sin_port); }

    void Answer(DateTime time) {
        pollfd request{.fd = _socket.Descriptor(), .events = POLLIN};
        // Waits at most 5 s, so a request that never comes fails the test instead of blocking
        // recvfrom and the joining of the thread.
        ASSERT_EQ(poll(&request, 1, 5000), 1);

        std::array<uint32_t, 12> packet{};
        sockaddr client{};
        socklen_t size = sizeof client;
        ASSERT_EQ(recvfrom(_socket.Descriptor(), packet.data(), sizeof packet, 0, &client, &size), 48);

        EXPECT_EQ(ntohl(packet[0]), 0x1B000000u);
        // NTP counts its seconds from the start of 1900.
        const TimeSpan sinceEra = time - DateTime(1900, 1, 1);
        packet[10] = htonl(static_cast<uint32_t>(sinceEra.TotalSeconds()));
        // The fraction is in units of 2^-32 s. Rounding up keeps a client that cuts to
        // milliseconds from losing one: 100 ms is 429496729.6 units, and 429496729 would read back
        // as 99 ms.
        packet[11] = htonl(static_cast<uint32_t>(std::ceil(sinceEra.Milliseconds() / 1000.0 * 0x1p32)));
        sendto(_socket.Descriptor(), packet.data(), sizeof packet, 0, &client, size);
    }

private:
    Socket _socket{SOCK_DGRAM, IPPROTO_UDP};
    sockaddr_in _address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
};

class DeviceTime : public testing::Test {
protected:
    RoutineHandle Validate(int ntpPort) {
        return service->ValidateDeviceTime({.connectivityUrl = web.Url(), .ntpHost = "127.0.0.1", .ntpPort = ntpPort});
    }

    ScriptedServer web;
    Testing::World world;
    Ref<TimeService> service = world.Make<TimeService>();
};

}  // namespace

TEST_F(DeviceTime, IsComparedWithTheNetworksInUtc) {
    const DateTime device = DateTime::UtcNow().AddMilliseconds(250);
    // The device's clock stands still, so the time spent on the exchange cannot shift the
    // comparison.
    WallClock::SetSource([=] { return device.Ticks(); });
    // Three hours are far more than any lead below, so comparing local time with the network's
    // would give a wrong state.
    WallClock::SetUtcOffset(TimeSpan::FromHours(3));
    web.On("", {.status = 204});

    // The lead is the network's time minus the device's: at -0.1 s the device is ahead, and that
    // tenth already counts.
    const std::map<double, ETimeState> statesByNetworkLead{
        {-0.1, ETimeState::AheadDate}, {0, ETimeState::UpToDate}, {60, ETimeState::BehindDate}};
    for (const auto& [lead, state] : statesByNetworkLead) {
        NtpServer ntp;
        // Declared after the server it uses, so it is joined before that server is destroyed at
        // the end of each round.
        const std::jthread server(&NtpServer::Answer, &ntp, device.AddSeconds(lead));
        const RoutineHandle check = Validate(ntp.Port());
        ASSERT_TRUE(world.RunUntil([&] { return !check.IsRunning(); }));
        EXPECT_EQ(service->TimeState, state) << lead;
    }
}

TEST_F(DeviceTime, StaysUnknownWhenEitherServerIsSilent) {
    // The temporary server closes its socket at the end of this statement, leaving a port where
    // nobody answers.
    const int closedPort = NtpServer().Port();
    // Good for one request: the first attempt gets as far as the time server, and the second
    // already fails at the connectivity check. Hence one error of each kind.
    web.Once("/", {.status = 204});
    world.AllowError("No answer from the time server");
    for (int attempt = 0; attempt < 2; ++attempt) {
        const RoutineHandle check = Validate(closedPort);
        ASSERT_TRUE(world.RunUntil([&] { return !check.IsRunning(); }));
    }
    EXPECT_EQ(world.Logged("No answer from the time server"), 1);
    EXPECT_EQ(world.Logged("Device is not connected to the internet."), 1);
    EXPECT_EQ(service->TimeState, ETimeState::None);
}
