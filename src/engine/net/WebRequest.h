#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Enum.h"
#include "engine/core/Event.h"
#include "engine/routine/Wait.h"

namespace Engine {

/// One HTTP or HTTPS exchange. It leaves at the end of the frame in which it is sent, after the preferences are saved,
/// and completes on the main thread.
///
///     auto request = WebRequest::Get(url);
///     request->SetTimeout(5);
///     co_await request->Send();
class WebRequest : public Wait, public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result {
        InProgress,
        Success,              ///< a whole reply with a status below 400
        ConnectionError,      ///< no whole reply: a malformed address, a refusal, a time-out, an abort
        ProtocolError,        ///< a status of 400 or above
        DataProcessingError,  ///< a reply longer than `MaxReplySize`
    };
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    static constexpr size_t MaxReplySize = 1024 * 1024;  ///< bytes

    /// An address without a scheme is taken as HTTPS.
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    static std::shared_ptr<WebRequest> PostForm(std::string url, const Pairs& fields);

    /// Percent-encodes a text for use in an address or a form.
    static std::string Escape(std::string_view text);

    /// A value with control characters is refused with a warning. A request with headers follows no redirect, because
    /// they may be credentials.
    void SetHeader(std::string name, std::string value);
    /// Real seconds for the whole exchange; 0, the default, sets no limit.
    void SetTimeout(int seconds) { _timeout = seconds; }

    /// Returns the request, to be awaited. The engine holds it until it completes.
    std::shared_ptr<WebRequest> Send();
    /// Ends a request under way as a connection error.
    void Abort();

    bool IsDone() const { return _result != Result::InProgress; }
    bool IsSuccess() const { return _result == Result::Success; }
    bool KeepWaiting() override { return !IsDone(); }

    const std::string& Url() const { return _url; }
    Result GetResult() const { return _result; }
    /// The HTTP status; 0 without a whole reply.
    int ResponseCode() const { return _responseCode; }
    /// Empty on success.
    const std::string& Error() const { return _error; }
    /// The body of a whole reply, whatever its status.
    const std::string& Text() const { return _text; }

    /// Raised at a frame's end, whatever the outcome; within one frame, in the order the requests were sent.
    Event<const WebRequest&> OnCompleted;

private:
    friend class Transfer;

    explicit WebRequest(std::string url) : _url(std::move(url)) {}

    void Fail(Result result, std::string error);
    void Answer(int responseCode, std::string text);

    std::string _url;
    std::optional<std::string> _body;
    Pairs _headers;
    int _timeout = 0;  ///< s
    bool _isSent = false;

    Result _result = Result::InProgress;
    int _responseCode = 0;
    std::string _error;
    std::string _text;
};

ENUM_NAMES(WebRequest::Result, InProgress, Success, ConnectionError, ProtocolError, DataProcessingError);

}  // namespace Engine
