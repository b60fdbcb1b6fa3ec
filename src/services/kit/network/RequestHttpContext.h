#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/net/WebRequest.h"
#include "services/kit/core/OptionalText.h"

namespace CorvellKit {

/// The HTTP side of a backend request: a POST when it has a body or form fields, else a GET.
class RequestHttpContext {
public:
    using Parameters = Engine::OrderedMap<std::string, std::string>;

    RequestHttpContext(std::string url, std::string tag) : url(std::move(url)), tag(std::move(tag)) {}

    /// Throws `std::logic_error` if there are form fields.
    void SetPostData(std::string json);

    std::string GetUrlWithGetParams() const;

    /// A web request that is not yet sent.
    std::shared_ptr<Engine::WebRequest> GetRequest(const std::string& baseUrl, bool forcePost = false) const;

    std::string url;                       ///< relative to the base address
    std::string tag;                       ///< unique in the queue, unless empty
    OptionalText postData;                 ///< JSON
    Parameters getParams;                  ///< appended as they are
    std::optional<Parameters> postParams;  ///< form fields
};

}  // namespace CorvellKit
