#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

/// An HTTP server on loopback that answers as it was told and remembers what it was asked.
class ScriptedServer {
public:
    enum class Delivery {
        Whole,
        Truncated,  ///< hangs up before the announced length
        Dripping,   ///< keeps adding a byte and never ends
        Flooding,   ///< repeats the body as fast as it can and never ends
    };

    struct Reply {
        std::string body;
        int status = 200;
        Delivery delivery = Delivery::Whole;
        std::string location;  ///< for a redirect
    };

    struct Request {
        std::string method;
        std::string path;
        std::string target;  ///< the path and query as sent
        std::string body;
        std::map<std::string, std::string> headers;
    };

    ScriptedServer();
    ~ScriptedServer();

    /// "http://127.0.0.1:PORT"
    std::string Url() const;

    /// The standing reply for a path, or with an empty path for all others. Without one the answer is 404.
    void On(const std::string& path, Reply reply);
    /// A reply used for the next `times` requests before the standing one applies again.
    void Once(const std::string& path, const Reply& reply, int times = 1);

    /// Refuses connections until `Start` takes the same port again.
    void Stop();
    void Start();

    std::vector<Request> Requests() const;
    std::vector<Request> Requests(const std::string& path) const;
    std::vector<std::string> Paths() const;
    void ForgetRequests();

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// A TCP server on loopback. It reads one message a connection, writes the pieces that `script` makes of it, a moment
/// apart, and keeps the connection open.
class ScriptedTcpServer {
public:
    using Script = std::function<std::vector<std::string>(std::string received)>;

    explicit ScriptedTcpServer(Script script);
    ~ScriptedTcpServer();

    /// "127.0.0.1:PORT"
    const std::string& Endpoint() const { return _endpoint; }

private:
    void Serve(const Script& script);

    int _listener = -1;
    std::string _endpoint;
    std::thread _thread;
};
