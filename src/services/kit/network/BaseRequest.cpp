#include "services/kit/network/BaseRequest.h"

using namespace Engine;

namespace CorvellKit {

BaseResponse::BaseResponse(const JSONObject& reply) {
    if (const auto object = reply.GetObject("code")) {
        code = ErrorCode{object->GetString("message"), object->GetInt("status")};
    }
}

BaseRequestBase::BaseRequestBase(std::string_view group, std::string_view path, std::string tag, OptionalText body)
    : Request(fmt::format("{}{}", group, path), std::move(tag)), _group(group) {
    if (body) SetJsonData(std::move(*body));
}

Routine BaseRequestBase::WaitForResponse() {
    while (!_isComplete && !_isGivenUp) co_await NextFrame;
}

void BaseRequestBase::SetResponse(std::string text) {
    _response = JSONObject::Parse(text);
    if (const auto envelope = GetResponse<BaseResponse>()) Error = envelope->code;
}

std::optional<JSONObject> BaseRequestBase::GetResponseObject(std::initializer_list<std::string_view> keys) const {
    std::optional<JSONObject> object = _response;
    for (const std::string_view key : keys) {
        if (!object || !object->Get(key).IsObject()) return std::nullopt;
        object = object->GetObject(key);
    }
    return object;
}

}  // namespace CorvellKit
