#pragma once

#include "engine/routine/Routine.h"
#include "services/kit/network/RequestHttpContext.h"

namespace CorvellKit {

/// The `code` of a reply's envelope.
struct ErrorCode {
    static constexpr int Success = 0;
    static constexpr int Unauthorized = 401;
    static constexpr int ServerUpdating = 402;
    static constexpr int NoReply = 999;  ///< the kit's own, see `Outcome`

    std::string message;
    int status = Success;
};

/// The envelope of every reply. Reply records throw `Engine::JSONError` on a member of the wrong kind.
struct BaseResponse {
    explicit BaseResponse(const Engine::JSONObject& reply);

    std::optional<ErrorCode> code;
};

/// A call to the backend, shared by the queue and whoever waits for its reply.
class BaseRequestBase : public Engine::Receiver {
public:
    /// Without a body it goes out as a GET.
    BaseRequestBase(std::string_view group, std::string_view path, std::string tag, OptionalText body = {});

    const std::string& Tag() const { return Request.tag; }
    const std::string& RequestGroup() const { return _group; }

    /// After three failed sends a mandatory request suspends the queue; any other is dropped.
    virtual bool IsMandatory() const { return true; }

    void SetJsonData(std::string json) { Request.SetPostData(std::move(json)); }

    /// Ends when the request is complete or has been given up; `IsComplete` tells which.
    Engine::Routine WaitForResponse();

    /// The backend has answered, readably or not.
    bool IsComplete() const { return _isComplete; }
    void MarkComplete() { _isComplete = true; }
    /// It was refused as a duplicate, or dropped after its last try.
    void GiveUp() { _isGivenUp = true; }
    bool IsGivenUp() const { return _isGivenUp; }

    /// Stores the reply and, if it has an envelope, takes `Error` from it.
    void SetResponse(std::string text);
    /// `Error`, or a failure with the status `NoReply`.
    ErrorCode Outcome() const { return Error.value_or(ErrorCode{"no readable reply", ErrorCode::NoReply}); }
    bool IsSuccess() const { return Outcome().status == ErrorCode::Success; }

    /// The reply, or the object that the keys lead to inside it.
    std::optional<Engine::JSONObject> GetResponseObject(std::initializer_list<std::string_view> keys = {}) const;

    /// Absent if the reply does not read as a `T`.
    template <class T>
    std::optional<T> GetResponse() const {
        try {
            if (_response) return T(*_response);
        } catch (const Engine::JSONError&) {
        }
        return std::nullopt;
    }

    RequestHttpContext Request;
    std::optional<ErrorCode> Error;  ///< absent until a reply with an envelope has come

private:
    std::string _group;
    std::optional<Engine::JSONObject> _response;
    bool _isComplete = false;
    bool _isGivenUp = false;
};

/// The body of a request that has none.
struct NoData {};

/// A request with a body record, which has a `ToJson`, and a reply record.
template <class TData, class TResponse>
class BaseRequest : public BaseRequestBase {
public:
    BaseRequest(std::string_view group, std::string_view path, std::string tag)
        : BaseRequestBase(group, path, std::move(tag)) {}

    BaseRequest(std::string_view group, std::string_view path, std::string tag, const TData& data)
        : BaseRequestBase(group, path, std::move(tag), data.ToJson().ToString()) {}

    /// Read once; absent while there is no readable reply.
    const std::optional<TResponse>& GetResponse() {
        if (!ResponseObject) ResponseObject = BaseRequestBase::GetResponse<TResponse>();
        return ResponseObject;
    }

private:
    std::optional<TResponse> ResponseObject;
};

}  // namespace CorvellKit
