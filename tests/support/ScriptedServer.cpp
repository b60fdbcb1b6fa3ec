/*
 * Runs two loopback servers, each on a thread of its own. The HTTP one records each request, picks
 * a reply by path and sends it whole, cut short or without end; its replies, its record and its
 * port live in a state that outlasts a stop, so a later start goes on where it left off. The mutex
 * guards the replies and the record, which the test and the server's threads share. The TCP one
 * works below HTTP, passing raw bytes through a script.
 */
#include "support/ScriptedServer.h"

#include <httplib.h>

using namespace std::chrono_literals;

namespace {

constexpr const char* Loopback = "127.0.0.1";
constexpr const char* ContentType = "application/json";

void Deliver(const ScriptedServer::Reply& reply, httplib::Response& response) {
    using Delivery = ScriptedServer::Delivery;
    response.status = reply.status;
    if (!reply.location.empty()) response.set_header("Location", reply.location);

    if (reply.delivery == Delivery::Whole) {
        response.set_content(reply.body, ContentType);
    } else if (reply.delivery == Delivery::Truncated) {
        // The full length is announced but half is sent: of a 10-byte body the client gets 5
        // bytes, and then `false` ends the connection. The reply is captured by value because the
        // provider runs after the handler has returned.
        response.set_content_provider(reply.body.size(), ContentType, [reply](size_t, size_t, httplib::DataSink& sink) {
            sink.write(reply.body.data(), reply.body.size() / 2);
            return false;
        });
    } else {
        // The library calls this again and again while it returns true, so the response ends only
        // when a write fails, for example because the client has hung up.
        response.set_chunked_content_provider(ContentType, [reply](size_t, httplib::DataSink& sink) {
            if (reply.delivery == Delivery::Flooding) return sink.write(reply.body.data(), reply.body.size());
            std::this_thread::sleep_for(2ms);
            return sink.write(" ", 1);
        });
    }
}

}  // namespace

struct ScriptedServer::State {
    // Records the request and chooses its reply under one lock. A queued reply for the path wins,
    // then the path's standing one, then the one under the empty path, then a 404. After
    // `Once("/a", x, 2)` two requests for /a get x, and the third falls through to the standing
    // reply.
    Reply Answer(const httplib::Request& request) {
        const std::lock_guard lock(mutex);
        requests.push_back({request.method,
                            request.path,
                            request.target,
                            request.body,
                            {request.headers.begin(), request.headers.end()}});

        if (auto& queue = once[request.path]; !queue.empty()) {
            // Copied, since `pop_front` destroys the element.
            const Reply reply = queue.front();
            queue.pop_front();
            return reply;
        }
        if (standing.contains(request.path)) return standing[request.path];
        return standing.contains("") ? standing[""] : Reply{.status = 404};
    }

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;

    std::mutex mutex;
    std::map<std::string, Reply> standing;
    std::map<std::string, std::deque<Reply>> once;
    std::vector<Request> requests;
};

ScriptedServer::ScriptedServer() : _state(std::make_unique<State>()) { Start(); }

ScriptedServer::~ScriptedServer() { Stop(); }

std::string ScriptedServer::Url() const { return fmt::format("http://{}:{}", Loopback, _state->port); }

void ScriptedServer::On(const std::string& path, Reply reply) {
    const std::lock_guard lock(_state->mutex);
    _state->standing[path] = std::move(reply);
}

void ScriptedServer::Once(const std::string& path, const Reply& reply, int times) {
    const std::lock_guard lock(_state->mutex);
    // Further calls queue up behind the replies that still wait, so they are used in the order of
    // the calls.
    _state->once[path].insert(_state->once[path].end(), times, reply);
}

// A second call needs a `Stop` before it, because assigning to a thread that is still joinable
// terminates the process.
void ScriptedServer::Start() {
    _state->server = std::make_unique<httplib::Server>();
    httplib::Server& server = *_state->server;
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        Deliver(_state->Answer(request), response);
    };
    server.Get(".*", handle).Post(".*", handle);
    // An idle connection would hold up `Stop` for seconds.
    server.set_keep_alive_max_count(1).set_tcp_nodelay(true);
    // The library's default would let a test in another process share the port.
    server.set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    // Port 0 means that none was taken yet, so the system picks one; later starts ask for the same
    // one, which keeps `Url()` valid.
    if (_state->port == 0) {
        _state->port = server.bind_to_any_port(Loopback);
    } else if (!server.bind_to_port(Loopback, _state->port)) {
        _state->port = -1;
    }
    if (_state->port < 0) throw std::runtime_error("Cannot listen on loopback");

    // The port is bound already, and the wait makes sure that a `Stop` right after this finds a
    // running server.
    _state->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

void ScriptedServer::Stop() {
    // Lets the destructor follow an explicit `Stop`: a joined thread is no longer joinable.
    if (!_state->thread.joinable()) return;
    _state->server->stop();
    _state->thread.join();
}

// Gives a copy made under the lock, so the caller can go through it while requests still come in.
std::vector<ScriptedServer::Request> ScriptedServer::Requests() const {
    const std::lock_guard lock(_state->mutex);
    return _state->requests;
}

std::vector<ScriptedServer::Request> ScriptedServer::Requests(const std::string& path) const {
    auto requests = Requests();
    std::erase_if(requests, [&](const Request& request) { return request.path != path; });
    return requests;
}

std::vector<std::string> ScriptedServer::Paths() const {
    std::vector<std::string> paths;
    for (const Request& request : Requests()) paths.push_back(request.path);
    return paths;
}

void ScriptedServer::ForgetRequests() {
    const std::lock_guard lock(_state->mutex);
    _state->requests.clear();
}

ScriptedTcpServer::ScriptedTcpServer(Script script) : _listener(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(_listener, generic, size) != 0 || listen(_listener, SOMAXCONN) != 0) {
        throw std::runtime_error("Cannot listen on loopback");
    }
    // The address was bound with port 0, so the port that the system chose has to be read back.
    // The thread starts after that, with the endpoint complete.
    getsockname(_listener, generic, &size);
    _endpoint = fmt::format("{}:{}", Loopback, ntohs(address.sin_port));
    _thread = std::thread(&ScriptedTcpServer::Serve, this, std::move(script));
}

ScriptedTcpServer::~ScriptedTcpServer() {
    // Wakes the thread out of `accept`, whose failure ends its loop. The descriptor is closed only
    // after the join, so the thread never uses a number that was given to something else.
    shutdown(_listener, SHUT_RDWR);
    _thread.join();
    close(_listener);
}

// Serves one connection after another, and reads up to 256 bytes from each. The clients are
// collected and closed at the end, which keeps a connection open after its last piece.
void ScriptedTcpServer::Serve(const Script& script) {
    std::vector<int> clients;
    for (int client; (client = accept(_listener, nullptr, nullptr)) >= 0;) {
        clients.push_back(client);
        char received[256];
        const ssize_t count = recv(client, received, sizeof received, 0);
        if (count <= 0) continue;
        for (const std::string& piece : script(std::string(received, count))) {
            // The flags keep a client that has gone from raising SIGPIPE, and a full buffer from
            // blocking the thread.
            send(client, piece.data(), piece.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            std::this_thread::sleep_for(2ms);
        }
    }
    for (const int client : clients) close(client);
}
