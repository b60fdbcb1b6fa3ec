#include "services/kit/network/NetSystem.h"

#include "engine/core/Log.h"
#include "services/kit/network/LogText.h"

using namespace Engine;

namespace CorvellKit {
namespace {

constexpr int MaxSends = 3;
constexpr float RetryPause = 1;        // s
constexpr int QueuedTimeout = 5;       // real s
constexpr int PaymentTimeout = 15;     // real s
constexpr int IndependentTimeout = 3;  // real s

constexpr std::string_view IndependentPrefix = "[Independed] ";
constexpr std::string_view UnreadableReply = "NetSystem can not parse JSON";

Static<Ref<NetSystem>> instance;

int TimeoutFor(std::string_view url) {
    return url.find("pay", 1) != std::string_view::npos ? PaymentTimeout : QueuedTimeout;
}

void StoreReply(BaseRequestBase& request, const WebRequest& reply, std::string_view logPrefix) {
    Log::Info("{}<color=#FFCC00>{} response:</color> {}", logPrefix, request.Request.url, ForLog(reply.Text()));
    request.SetResponse(reply.Text());
}

}  // namespace

NetSystem::RequestErrorData::RequestErrorData(RequestPointer request, const WebRequest& webRequest)
    : Request(std::move(request)),
      Result(webRequest.GetResult()),
      ResponseCode(webRequest.ResponseCode()),
      Error(webRequest.Error()),
      Text(webRequest.Text()) {}

Ref<NetSystem> NetSystem::Instance() { return *instance; }

void NetSystem::OnCreated() {
    *instance = this;
    requestHandler.OnUnauthorized.Subscribe(this, [] { onUnauthorized->Raise(); });
}

void NetSystem::OnStarted() { StartRoutine(Process()); }

void NetSystem::AddRequest(RequestPointer newRequest) {
    const std::string& tag = newRequest->Tag();
    const auto twin = tag.empty() ? requestsQueue.end() : std::ranges::find(requestsQueue, tag, &BaseRequestBase::Tag);
    if (twin == requestsQueue.end()) {
        requestsQueue.push_back(std::move(newRequest));
        return;
    }
    Log::Error(
        "Дублирование запроса по тэгу {}, новый запрос {}, старый запрос {}"
        ". Новый запрос не будет добавлен в очередь.",
        tag, newRequest->Request.url, (*twin)->Request.url);
    newRequest->GiveUp();
}

void NetSystem::SingleRequest(RequestPointer request) { StartRoutine(IndependentRequestProcess(std::move(request))); }

Routine NetSystem::Process() {
    while (true) {
        while (!_isProcessing || requestsQueue.empty()) co_await NextFrame;
        co_await ProcessHead(requestsQueue.front());
    }
}

Routine NetSystem::ProcessHead(RequestPointer request) {
    for (int sends = 1; sends <= MaxSends; ++sends) {
        const auto webRequest = SendQueued(request);
        co_await webRequest;
        if (webRequest->IsSuccess()) {
            TakeReply(request, *webRequest);
            co_return;
        }

        const RequestErrorData failure(request, *webRequest);
        Log::Error("<color=red>{0} error:</color> {1}. Result: {2}", request->Request.url, failure.Error,
                   failure.Result);
        onRequestError->Raise(failure);
        if (!requestHandler.HandleHttpErrors(*webRequest)) {
            CompleteHead();
            co_return;
        }

        co_await Seconds(RetryPause);
        if (sends == MaxSends) FailHead(failure);
        co_await NextFrame;
    }
}

Routine NetSystem::IndependentRequestProcess(RequestPointer request) {
    for (int sends = 1; sends <= MaxSends; ++sends) {
        const auto webRequest = Prepare(*request, IndependentPrefix);
        webRequest->SetTimeout(IndependentTimeout);
        co_await webRequest->Send();
        if (webRequest->IsSuccess()) {
            StoreReply(*request, *webRequest, IndependentPrefix);
            if (request->GetResponseObject()) {
                requestHandler.HandleResponse(*request);
            } else {
                Log::Error(UnreadableReply);
            }
            request->MarkComplete();
            co_return;
        }
        Log::Error("<color=red>{} error:</color> {}", request->Request.url, webRequest->Error());
        co_await NextFrame;
    }
    request->GiveUp();
}

std::shared_ptr<WebRequest> NetSystem::Prepare(const BaseRequestBase& request, std::string_view logPrefix) const {
    const RequestHttpContext& context = request.Request;
    Log::Info("{}<color=yellow>{} request:</color> {}", logPrefix, context.url, ForLog(OrEmpty(context.postData)));
    auto webRequest = context.GetRequest(_baseUrl);
    if (!_authToken.empty()) webRequest->SetHeader("token", _authToken);
    return webRequest;
}

std::shared_ptr<WebRequest> NetSystem::SendQueued(const RequestPointer& request) {
    auto webRequest = Prepare(*request, "");
    if (!_sessionUuid.empty()) webRequest->SetHeader("X-Session-Uuid", _sessionUuid);
    webRequest->SetTimeout(TimeoutFor(request->Request.url));
    webRequest->Send();
    onRequestSent->Raise(request);
    return webRequest;
}

void NetSystem::TakeReply(const RequestPointer& request, const WebRequest& reply) {
    StoreReply(*request, reply, "");
    onRequestSuccess->Raise(request);

    if (reply.Text().empty()) {
        Log::Info("<color=#FFCC00>{} response is empty</color>", request->Request.url);
    } else if (!request->GetResponseObject()) {
        Log::Error(UnreadableReply);
    } else {
        _isProcessing = requestHandler.HandleErrors(*request);
        if (!_isProcessing) {
            onRequestFailed->Raise({request, reply});
            return;
        }
        requestHandler.HandleResponse(*request);
    }
    CompleteHead();
}

void NetSystem::FailHead(const RequestErrorData& failure) {
    onRequestFailed->Raise(failure);
    _isProcessing = requestHandler.HandleTimeout(*failure.Request);
    if (!_isProcessing) return;
    failure.Request->GiveUp();
    requestsQueue.pop_front();
}

void NetSystem::CompleteHead() {
    requestsQueue.front()->MarkComplete();
    requestsQueue.pop_front();
}

}  // namespace CorvellKit
