#include "services/kit/network/RequestHttpContext.h"

using Engine::WebRequest;

namespace CorvellKit {

void RequestHttpContext::SetPostData(std::string json) {
    if (postParams) throw std::logic_error("Request already has Post params");
    postData = std::move(json);
}

std::string RequestHttpContext::GetUrlWithGetParams() const {
    std::string address = url;
    for (const auto& [key, value] : getParams) {
        const bool hasQuery = address.find('?', 1) != std::string::npos;
        address += fmt::format("{}{}={}", hasQuery ? '&' : '?', key, value);
    }
    return address;
}

std::shared_ptr<WebRequest> RequestHttpContext::GetRequest(const std::string& baseUrl, bool forcePost) const {
    const std::string address = baseUrl + GetUrlWithGetParams();
    if (forcePost || postData) return WebRequest::Post(address, OrEmpty(postData), "application/json");
    if (postParams) return WebRequest::PostForm(address, {postParams->begin(), postParams->end()});
    return WebRequest::Get(address);
}

}  // namespace CorvellKit
