#pragma once

#include "engine/core/JSONObject.h"
#include "engine/net/WebRequest.h"
#include "toolkit/tasks/Task.h"

/// Reads one JSON object over HTTP, with no time-out, retry or cache. A failure is logged as an error.
namespace Template::Tools::ReadRemoteJsonImpl {

/// None on failure.
Task<std::optional<Engine::JSONObject>> GetJsonOverHttp(std::string uri);

/// `onCompleted` is not called on failure.
void GetJsonOverHttp(std::string uri, std::function<void(const Engine::JSONObject&)> onCompleted);

std::optional<Engine::JSONObject> ParseResult(const Engine::WebRequest& finishedRequest);

}  // namespace Template::Tools::ReadRemoteJsonImpl
