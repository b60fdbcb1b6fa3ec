#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <list>

#include "engine/System.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"

namespace Engine {
namespace {

constexpr int FirstErrorStatus = 400;
constexpr long MaxRedirects = 8;
constexpr const char* AllowedProtocols = "http,https";

double RealNow() { return Time::PreciseNow(true); }

}  // namespace

/// The library's side of a request, from its sending to its delivery.
class Transfer {
public:
    explicit Transfer(std::shared_ptr<WebRequest> request) : _request(std::move(request)), _sentAt(RealNow()) {}
    Transfer(const Transfer&) = delete;

    ~Transfer() {
        if (!_handle) return;
        curl_multi_remove_handle(_pool, _handle);
        curl_easy_cleanup(_handle);
        curl_slist_free_all(_headers);
    }

    const std::shared_ptr<WebRequest>& Request() const { return _request; }
    bool IsWaitingToLeave() const { return !_handle && !_request->IsDone(); }

    void Start(CURLM* pool) {
        _pool = pool;
        _handle = curl_easy_init();
        ApplyPolicy();
        ApplyRequest();
        curl_multi_add_handle(_pool, _handle);
    }

    void Finish(CURLcode code) {
        if (_request->IsDone()) return;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
            _request->Answer(static_cast<int>(status), std::move(_received));
        } else if (code == CURLE_WRITE_ERROR) {
            _request->Fail(WebRequest::Result::DataProcessingError, "The reply is too long");
        } else {
            _request->Fail(WebRequest::Result::ConnectionError, curl_easy_strerror(code));
        }
    }

    void FailIfOverdue() {
        if (_request->_timeout > 0 && RealNow() - _sentAt >= _request->_timeout) {
            _request->Fail(WebRequest::Result::ConnectionError, "Request timeout");
        }
    }

    void FailAsOffline() { _request->Fail(WebRequest::Result::ConnectionError, "The network is unreachable"); }

private:
    void ApplyPolicy() {
        curl_easy_setopt(_handle, CURLOPT_PROTOCOLS_STR, AllowedProtocols);
        curl_easy_setopt(_handle, CURLOPT_REDIR_PROTOCOLS_STR, AllowedProtocols);
        curl_easy_setopt(_handle, CURLOPT_DEFAULT_PROTOCOL, "https");
        curl_easy_setopt(_handle, CURLOPT_MAXREDIRS, MaxRedirects);
        curl_easy_setopt(_handle, CURLOPT_NOSIGNAL, 1L);
        // Without this, dropping a transfer blocks until its name look-up has ended.
        curl_easy_setopt(_handle, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(_handle, CURLOPT_PRIVATE, this);
        curl_easy_setopt(_handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(_handle, CURLOPT_WRITEFUNCTION, &Transfer::Collect);
    }

    void ApplyRequest() {
        curl_easy_setopt(_handle, CURLOPT_URL, _request->_url.c_str());
        curl_easy_setopt(_handle, CURLOPT_FOLLOWLOCATION, _request->_headers.empty() ? 1L : 0L);
        if (const auto& body = _request->_body) {
            curl_easy_setopt(_handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
            curl_easy_setopt(_handle, CURLOPT_POSTFIELDS, body->data());
        }
        for (const auto& [name, value] : _request->_headers) {
            _headers = curl_slist_append(_headers, fmt::format("{}: {}", name, value).c_str());
        }
        curl_easy_setopt(_handle, CURLOPT_HTTPHEADER, _headers);
    }

    static size_t Collect(char* bytes, size_t, size_t count, void* transfer) {
        std::string& received = static_cast<Transfer*>(transfer)->_received;
        if (received.size() + count > WebRequest::MaxReplySize) return CURL_WRITEFUNC_ERROR;
        received.append(bytes, count);
        return count;
    }

    std::shared_ptr<WebRequest> _request;
    double _sentAt;  ///< real s
    CURLM* _pool = nullptr;
    CURL* _handle = nullptr;
    curl_slist* _headers = nullptr;
    std::string _received;
};

namespace {

/// Every request under way, in the order sent. Made with the first one, so a game that sends nothing opens no socket.
class Transfers {
public:
    Transfers() {
        [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
        _pool = curl_multi_init();
    }

    ~Transfers() {
        _transfers.clear();
        curl_multi_cleanup(_pool);
    }

    void Add(std::shared_ptr<WebRequest> request) { _transfers.emplace_back(std::move(request)); }

    void Update() {
        if (_transfers.empty()) return;
        const auto started = StartNew();
        Exchange();
        Await(started);
        Deliver();
    }

private:
    using Requests = std::vector<std::shared_ptr<WebRequest>>;

    Requests StartNew() {
        Requests started;
        for (Transfer& transfer : _transfers) {
            if (Network::IsSwitchedOff()) transfer.FailAsOffline();
            if (!transfer.IsWaitingToLeave()) continue;
            transfer.Start(_pool);
            started.push_back(transfer.Request());
        }
        return started;
    }

    void Exchange() {
        int count = 0;
        curl_multi_perform(_pool, &count);
        while (const CURLMsg* message = curl_multi_info_read(_pool, &count)) {
            void* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            static_cast<Transfer*>(transfer)->Finish(message->data.result);
        }
    }

    void Await(const Requests& requests) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + Network::Patience();
        while (!std::ranges::all_of(requests, &WebRequest::IsDone)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return;
            curl_multi_poll(_pool, nullptr, 0, static_cast<int>(left), nullptr);
            Exchange();
        }
    }

    void Deliver() {
        Requests completed;
        for (Transfer& transfer : _transfers) {
            transfer.FailIfOverdue();
            if (transfer.Request()->IsDone()) completed.push_back(transfer.Request());
        }
        _transfers.remove_if([](const Transfer& transfer) { return transfer.Request()->IsDone(); });
        for (const auto& request : completed) request->OnCompleted.Raise(*request);
    }

    CURLM* _pool = nullptr;
    std::list<Transfer> _transfers;
};

Static<Transfers> transfers;

void UpdateWebRequests() {
    if (transfers.Exists()) transfers->Update();
}

REGISTER_SYSTEM(Phase::Network, UpdateWebRequests);

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = Get(std::move(url));
    request->_body = std::move(body);
    request->SetHeader("Content-Type", std::move(contentType));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const Pairs& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", Escape(name), Escape(value));
    }
    return Post(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

std::string WebRequest::Escape(std::string_view text) {
    if (text.empty()) return {};
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return escaped.get();
}

void WebRequest::SetHeader(std::string name, std::string value) {
    if (std::ranges::any_of(value, [](unsigned char letter) { return std::iscntrl(letter); })) {
        Log::Warning("The header \"{}\" is left out: its value has control characters", name);
        return;
    }
    std::erase_if(_headers, [&](const auto& header) { return header.first == name; });
    _headers.emplace_back(std::move(name), std::move(value));
}

std::shared_ptr<WebRequest> WebRequest::Send() {
    if (std::exchange(_isSent, true)) throw std::logic_error("A web request can be sent only once");
    transfers->Add(shared_from_this());
    return shared_from_this();
}

void WebRequest::Abort() { Fail(Result::ConnectionError, "Request aborted"); }

void WebRequest::Fail(Result result, std::string error) {
    if (IsDone()) return;
    _result = result;
    _error = std::move(error);
}

void WebRequest::Answer(int responseCode, std::string text) {
    _responseCode = responseCode;
    _text = std::move(text);
    if (responseCode < FirstErrorStatus) {
        _result = Result::Success;
    } else {
        Fail(Result::ProtocolError, fmt::format("HTTP status {}", responseCode));
    }
}

}  // namespace Engine
