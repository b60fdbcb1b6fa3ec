#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Service.h"

namespace Platform {

/// The store's record of the campaign that led to this install. The desktop stand-in answers at once with an organic
/// one.
class IInstallReferrer : public Service<IInstallReferrer> {
public:
    struct Error {
        int responseCode = 0;
        std::optional<std::string> exception;
    };
    struct Answer {
        std::string referrer;
        std::optional<Error> error;
    };

    static std::shared_ptr<IInstallReferrer> MakeDefault();

    /// `onAnswer` is called on the main thread, at most once.
    virtual void Request(std::function<void(const Answer&)> onAnswer) = 0;
};

}  // namespace Platform
