/*
 * Stands in for the social SDK by recording calls and keeping one flag that Init sets and nothing
 * clears. The app id given to Init is not recorded.
 */
#include "platform/FacebookSdk.h"

#include "platform/Recorder.h"

namespace Platform {
namespace {

class FacebookStandIn : public IFacebookSdk {
public:
    bool IsInitialized() const override { return _isInitialized; }

    void Init(const std::string&, std::function<void()> onComplete) override {
        _recorder.Record("Init");
        _isInitialized = true;
        // Runs inside Init, after the flag is set, so the callback already sees IsInitialized as
        // true. It must not be empty, since it is called unchecked.
        onComplete();
    }

    void ActivateApp() override { _recorder.Record("ActivateApp"); }

    void SetAdvertiserTrackingEnabled(bool enabled) override {
        _recorder.Record("SetAdvertiserTrackingEnabled", {{"enabled", enabled}});
    }

private:
    Recorder _recorder{"facebook"};
    bool _isInitialized = false;
};

}  // namespace

std::shared_ptr<IFacebookSdk> IFacebookSdk::MakeDefault() { return std::make_shared<FacebookStandIn>(); }

}  // namespace Platform
