#pragma once

#include <functional>
#include <string>

#include "platform/Service.h"

namespace Platform {

/// The social SDK. The desktop stand-in records its calls in "facebook" and is initialised at once.
class IFacebookSdk : public Service<IFacebookSdk> {
public:
    static std::shared_ptr<IFacebookSdk> MakeDefault();

    virtual bool IsInitialized() const = 0;
    /// `onComplete` is called on the main thread, whether it has succeeded or not.
    virtual void Init(const std::string& appId, std::function<void()> onComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

}  // namespace Platform
