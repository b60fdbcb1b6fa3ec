/*
 * Both forms of `GetJsonOverHttp` send a GET request and hand the finished one to `ParseResult`,
 * which does the checking and logging for them. One delivers through a task, the other through a
 * callback. An empty parse still completes the task, with no value, whereas the callback is then
 * skipped.
 */
#include "toolkit/json/ReadRemoteJsonImpl.h"

#include "engine/core/Log.h"

using namespace Engine;

namespace Template::Tools::ReadRemoteJsonImpl {
namespace {

// `uri` is taken by value so that the coroutine's frame owns it across the wait.
Routine GetJsonImpl(std::string uri, TaskContext<std::optional<JSONObject>> taskContext) {
    const auto request = WebRequest::Get(uri);
    co_await request->Send();
    taskContext.SetResult(ParseResult(*request));
}

}  // namespace

Task<std::optional<JSONObject>> GetJsonOverHttp(std::string uri) {
    return Task<std::optional<JSONObject>>([uri](auto context) { return GetJsonImpl(uri, context); });
}

void GetJsonOverHttp(std::string uri, std::function<void(const JSONObject&)> onCompleted) {
    WebRequest::Get(std::move(uri))->Send()->OnCompleted.SubscribeStatic([onCompleted](const WebRequest& request) {
        if (const auto json = ParseResult(request)) onCompleted(*json);
    });
}

std::optional<JSONObject> ParseResult(const WebRequest& finishedRequest) {
    if (finishedRequest.GetResult() == WebRequest::Result::ProtocolError) {
        Log::Error("Failed to load config from file share: {}", finishedRequest.Error());
        return std::nullopt;
    }
    auto json = JSONObject::Parse(finishedRequest.Text());
    if (!json) Log::Error("Failed to parse response {}", finishedRequest.Text());
    return json;
}

}  // namespace Template::Tools::ReadRemoteJsonImpl
