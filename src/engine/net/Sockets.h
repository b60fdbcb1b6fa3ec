#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// Owns a non-blocking IPv4 socket.
class Socket {
public:
    /// Takes the system's socket type and protocol. If the system refuses, the socket is not open.
    Socket(int type, int protocol);
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool IsOpen() const { return _descriptor >= 0; }
    int Descriptor() const { return _descriptor; }

    /// Lets the next `IsReady` wait for `Network::Patience`.
    void ExpectAnswer() { _expectsAnswer = true; }
    /// Whether one of the system's poll events, or an error, is pending.
    bool IsReady(short events);

private:
    int _descriptor = -1;
    bool _expectsAnswer = false;
};

/// A TCP stream that never blocks: its owner polls it once a frame. What the system refuses is a `std::runtime_error`.
class TcpConnection {
public:
    TcpConnection();

    /// Starts connecting to "a.b.c.d:port".
    void Connect(const std::string& endpoint);
    /// Whether connecting has ended, well or badly.
    bool HasConnectFinished();

    /// Sends a message small enough for the system to take at once.
    void Send(std::span<const uint8_t> bytes);
    /// What has arrived, at most `limit` bytes. Empty when nothing has, and after the stream has closed or broken.
    std::vector<uint8_t> Receive(size_t limit);

private:
    Socket _socket;
    bool _hasEnded = false;
};

/// One ICMP echo, sent at construction. Where the system does not allow it, or the address is not IPv4, it never ends.
class Ping {
public:
    explicit Ping(const std::string& address);

    bool IsDone();
    /// ms until the reply was seen; -1 before.
    int Time() const { return _time; }

private:
    Socket _socket;
    std::chrono::steady_clock::time_point _sentAt;
    int _time = -1;
};

/// One UDP datagram to "a.b.c.d:port", sent at construction, and the first reply. If either is lost it never ends.
class DatagramExchange {
public:
    DatagramExchange(const std::string& endpoint, std::span<const uint8_t> request);

    bool IsDone();
    /// Empty until it is done.
    const std::vector<uint8_t>& Reply() const { return _reply; }

private:
    Socket _socket;
    std::vector<uint8_t> _reply;
};

/// Resolves a host name away from the main thread, starting at construction.
class HostLookup {
public:
    explicit HostLookup(const std::string& host);

    bool IsDone();
    /// The host's IPv4 addresses once done; none if the look-up failed.
    const std::vector<std::string>& Addresses() const { return _answer.addresses; }
    const std::string& Error() const { return _answer.error; }

private:
    struct Answer {
        std::vector<std::string> addresses;
        std::string error;
    };

    static Answer Resolve(const std::string& host);

    std::future<Answer> _pending;
    Answer _answer;
    bool _wasPolled = false;
};

}  // namespace Engine
