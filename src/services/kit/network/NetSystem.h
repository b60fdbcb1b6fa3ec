#pragma once

#include <deque>

#include "engine/scene/Component.h"
#include "services/kit/network/RequestHandlerBase.h"

namespace CorvellKit {

/// The kit's one channel to the backend: a queue whose requests go out one at a time, in order, each up to three times.
/// A mandatory request that cannot get through, or a reply with status 402, suspends it until `ContinueProcessing`.
/// Nothing of it is saved.
class NetSystem : public Engine::Component {
public:
    using RequestPointer = std::shared_ptr<BaseRequestBase>;

    /// How a send ended.
    struct RequestErrorData {
        RequestErrorData(RequestPointer request, const Engine::WebRequest& webRequest);

        RequestPointer Request;
        Engine::WebRequest::Result Result;
        int64_t ResponseCode;  ///< the HTTP status; 0 without a reply
        std::string Error;
        std::string Text;
    };

    /// None until the kit's start-up has made it, and so none at all while the kit is off.
    static Engine::Ref<NetSystem> Instance();

    static inline Engine::Static<Engine::Event<RequestPointer>> onRequestSent;
    static inline Engine::Static<Engine::Event<RequestPointer>> onRequestSuccess;
    /// After each failed send.
    static inline Engine::Static<Engine::Event<const RequestErrorData&>> onRequestError;
    /// After a request's third failed send, and after a reply with status 402. The queue may now be suspended: the game
    /// waits a while and calls `ContinueProcessing`.
    static inline Engine::Static<Engine::Event<const RequestErrorData&>> onRequestFailed;
    /// After a reply with status 401.
    static inline Engine::Static<Engine::Event<>> onUnauthorized;

    /// A request whose tag is already in the queue is refused with an error.
    void AddRequest(RequestPointer newRequest);
    /// Sends at once, beside the queue and whatever its state, raising none of the events.
    void SingleRequest(RequestPointer request);

    void ContinueProcessing() { _isProcessing = true; }
    bool IsProcessing() const { return _isProcessing; }

    void SetBaseUrl(std::string url) { _baseUrl = std::move(url); }
    void SetAuthToken(std::string token) { _authToken = std::move(token); }
    const std::string& SessionUuid() const { return _sessionUuid; }
    void SetSessionUuid(std::string uuid) { _sessionUuid = std::move(uuid); }

    RequestHandlerBase requestHandler;

private:
    void OnCreated() override;
    void OnStarted() override;

    Engine::Routine Process();
    Engine::Routine ProcessHead(RequestPointer request);
    Engine::Routine IndependentRequestProcess(RequestPointer request);

    std::shared_ptr<Engine::WebRequest> Prepare(const BaseRequestBase& request, std::string_view logPrefix) const;
    std::shared_ptr<Engine::WebRequest> SendQueued(const RequestPointer& request);
    void TakeReply(const RequestPointer& request, const Engine::WebRequest& reply);
    void FailHead(const RequestErrorData& failure);
    void CompleteHead();

    std::string _baseUrl;
    std::string _authToken;
    std::string _sessionUuid;
    std::deque<RequestPointer> requestsQueue;  ///< the head stays while it is being sent
    bool _isProcessing = true;
};

}  // namespace CorvellKit
