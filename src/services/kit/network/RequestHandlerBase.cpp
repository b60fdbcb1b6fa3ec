#include "services/kit/network/RequestHandlerBase.h"

#include "engine/core/Log.h"
#include "services/kit/network/NetSystem.h"

using namespace Engine;

namespace CorvellKit {
namespace {

constexpr int FirstClientError = 400;
constexpr int FirstServerError = 500;

void ResumeQueue() {
    if (const auto queue = NetSystem::Instance()) queue->ContinueProcessing();
}

void OfferResume(const Event<RequestHandlerBase::RecheckRequest>& event, std::string_view warningIfUnheard) {
    if (event.HasSubscribers()) {
        event.Raise(ResumeQueue);
    } else {
        Log::Warning(warningIfUnheard);
    }
}

}  // namespace

bool RequestHandlerBase::HandleErrors(const BaseRequestBase& request) {
    const int status = request.Outcome().status;
    if (status == ErrorCode::Unauthorized) OnUnauthorized.Raise(ResumeQueue);
    if (status != ErrorCode::ServerUpdating) return true;

    OfferResume(OnServerUpdating,
                "Server updating happened, but no handlers are registered for this case. "
                "Please add callback to RequestHandlerBase.OnServerUpdating");
    return false;
}

bool RequestHandlerBase::HandleHttpErrors(const WebRequest& webRequest) {
    return webRequest.ResponseCode() < FirstClientError || webRequest.ResponseCode() >= FirstServerError;
}

bool RequestHandlerBase::HandleTimeout(const BaseRequestBase& request) {
    if (!request.IsMandatory()) return true;

    OfferResume(OnConnectionProblem,
                "Connection problem happened, NetSystem is suspended, but no handlers are registered for this case. "
                "Please add callback to RequestHandlerBase.OnConnectionProblem");
    return false;
}

void RequestHandlerBase::HandleResponse(const BaseRequestBase& request) {
    const auto reply = request.GetResponseObject();
    if (reply && reply->ContainsKey("sessionUuid"))
        NetSystem::Instance()->SetSessionUuid(TextOf(reply->Get("sessionUuid")));
}

}  // namespace CorvellKit
