#include "engine/net/Sockets.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <system_error>
#include <thread>

#include "engine/net/Network.h"

namespace Engine {
namespace {

[[noreturn]] void ThrowSystemError(int code = errno) { throw std::system_error(code, std::generic_category()); }

std::optional<sockaddr_in> ParseAddress(const std::string& text) {
    sockaddr_in address{.sin_family = AF_INET};
    if (inet_pton(AF_INET, text.c_str(), &address.sin_addr) != 1) return std::nullopt;
    return address;
}

sockaddr_in ParseEndpoint(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) throw std::runtime_error("The address has no port");

    auto address = ParseAddress(text.substr(0, colon));
    if (!address) throw std::runtime_error("The IP address is not valid");

    uint16_t port = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data() + colon + 1, end, port);
    if (parsed.ec != std::errc() || parsed.ptr != end) throw std::runtime_error("The port is not valid");
    address->sin_port = htons(port);
    return *address;
}

int ConnectTo(const Socket& socket, const sockaddr_in& address) {
    return connect(socket.Descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

}  // namespace

Socket::Socket(int type, int protocol) : _descriptor(socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol)) {}

Socket::~Socket() {
    if (IsOpen()) close(_descriptor);
}

bool Socket::IsReady(short events) {
    if (!IsOpen()) return false;
    const auto wait = std::exchange(_expectsAnswer, false) ? Network::Patience().count() : 0;
    pollfd request{.fd = _descriptor, .events = events};
    return poll(&request, 1, static_cast<int>(wait)) > 0;
}

TcpConnection::TcpConnection() : _socket(SOCK_STREAM, IPPROTO_TCP) {
    if (!_socket.IsOpen()) ThrowSystemError();
}

void TcpConnection::Connect(const std::string& endpoint) {
    const sockaddr_in address = ParseEndpoint(endpoint);
    if (Network::IsSwitchedOff()) ThrowSystemError(ENETUNREACH);
    if (ConnectTo(_socket, address) != 0 && errno != EINPROGRESS) ThrowSystemError();
    _socket.ExpectAnswer();
}

bool TcpConnection::HasConnectFinished() { return _socket.IsReady(POLLOUT); }

void TcpConnection::Send(std::span<const uint8_t> bytes) {
    const ssize_t sent = send(_socket.Descriptor(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) ThrowSystemError();
    if (static_cast<size_t>(sent) < bytes.size()) ThrowSystemError(EMSGSIZE);
    _socket.ExpectAnswer();
}

std::vector<uint8_t> TcpConnection::Receive(size_t limit) {
    if (_hasEnded || !_socket.IsReady(POLLIN)) return {};

    std::vector<uint8_t> bytes(limit);
    const ssize_t count = recv(_socket.Descriptor(), bytes.data(), bytes.size(), 0);
    if (count <= 0) {
        _hasEnded = count == 0 || (errno != EAGAIN && errno != EINTR);
        return {};
    }
    bytes.resize(static_cast<size_t>(count));
    _socket.ExpectAnswer();
    return bytes;
}

// A datagram ICMP socket needs no privileges; the system fills in the identifier and the checksum.
Ping::Ping(const std::string& address) : _socket(SOCK_DGRAM, IPPROTO_ICMP), _sentAt(std::chrono::steady_clock::now()) {
    const auto target = ParseAddress(address);
    if (!target || !_socket.IsOpen() || Network::IsSwitchedOff() || ConnectTo(_socket, *target) != 0) return;

    const icmphdr echo{.type = ICMP_ECHO};
    if (send(_socket.Descriptor(), &echo, sizeof echo, MSG_NOSIGNAL) > 0) _socket.ExpectAnswer();
}

bool Ping::IsDone() {
    if (_time >= 0) return true;
    if (!_socket.IsReady(POLLIN)) return false;

    icmphdr reply{};
    if (recv(_socket.Descriptor(), &reply, sizeof reply, 0) <= 0 || reply.type != ICMP_ECHOREPLY) return false;
    const auto elapsed = std::chrono::steady_clock::now() - _sentAt;
    _time = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    return true;
}

DatagramExchange::DatagramExchange(const std::string& endpoint, std::span<const uint8_t> request)
    : _socket(SOCK_DGRAM, IPPROTO_UDP) {
    if (!_socket.IsOpen() || Network::IsSwitchedOff() || ConnectTo(_socket, ParseEndpoint(endpoint)) != 0) return;
    if (send(_socket.Descriptor(), request.data(), request.size(), MSG_NOSIGNAL) > 0) _socket.ExpectAnswer();
}

bool DatagramExchange::IsDone() {
    if (_reply.empty() && _socket.IsReady(POLLIN)) {
        _reply.resize(IP_MAXPACKET);
        _reply.resize(std::max<ssize_t>(recv(_socket.Descriptor(), _reply.data(), _reply.size(), 0), 0));
    }
    return !_reply.empty();
}

HostLookup::HostLookup(const std::string& host) {
    if (Network::IsSwitchedOff()) {
        _answer.error = std::generic_category().message(ENETUNREACH);
        return;
    }
    // Detached, because the resolver cannot be interrupted and dropping the look-up must not wait for it.
    std::packaged_task<Answer()> task([host] { return Resolve(host); });
    _pending = task.get_future();
    std::thread(std::move(task)).detach();
}

bool HostLookup::IsDone() {
    if (!_pending.valid()) return true;
    const auto wait = std::exchange(_wasPolled, true) ? std::chrono::milliseconds(0) : Network::Patience();
    if (_pending.wait_for(wait) != std::future_status::ready) return false;
    _answer = _pending.get();
    return true;
}

HostLookup::Answer HostLookup::Resolve(const std::string& host) {
    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (const int code = getaddrinfo(host.c_str(), nullptr, &hints, &found)) return {.error = gai_strerror(code)};

    Answer answer;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr, text, sizeof text);
        answer.addresses.emplace_back(text);
    }
    freeaddrinfo(found);
    return answer;
}

}  // namespace Engine
