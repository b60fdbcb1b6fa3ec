#pragma once

#include <functional>

#include "services/kit/network/BaseRequest.h"

namespace CorvellKit {

/// Decides what a reply or a failure means for the request queue.
class RequestHandlerBase {
public:
    /// Resumes the queue.
    using RecheckRequest = std::function<void()>;

    virtual ~RequestHandlerBase() = default;

    /// Whether the queue may go on after this request's readable reply.
    virtual bool HandleErrors(const BaseRequestBase& request);
    /// Whether a failed send is worth another try.
    virtual bool HandleHttpErrors(const Engine::WebRequest& webRequest);
    /// Whether the queue may drop a request that has failed its last try, and go on.
    virtual bool HandleTimeout(const BaseRequestBase& request);
    /// Takes the session's id from a reply that has one.
    virtual void HandleResponse(const BaseRequestBase& request);

    Engine::Event<RecheckRequest> OnServerUpdating;     ///< a reply had status 402
    Engine::Event<RecheckRequest> OnConnectionProblem;  ///< a mandatory request has failed its last try
    Engine::Event<RecheckRequest> OnUnauthorized;       ///< a reply had status 401
};

}  // namespace CorvellKit
