#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Service.h"

namespace Platform {

/// The store's own rating sheet. The desktop stand-in shows nothing, succeeds, and records its calls in "review".
class IAppReview : public Service<IAppReview> {
public:
    /// Called in a later frame, with the store's error code if the step failed.
    using OnDone = std::function<void(std::optional<std::string> error)>;

    static std::shared_ptr<IAppReview> MakeDefault();

    virtual void RequestReviewFlow(OnDone onDone) = 0;
    /// Shows the sheet that a successful request has prepared.
    virtual void LaunchReviewFlow(OnDone onDone) = 0;
};

}  // namespace Platform
