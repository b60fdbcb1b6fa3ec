/*
 * Answers a referrer request inside the call itself, with a fixed query string and `error` left
 * unset, so callers must be ready for the callback before Request returns.
 */
#include "platform/InstallReferrer.h"

namespace Platform {
namespace {

class OrganicReferrer : public IInstallReferrer {
public:
    void Request(std::function<void(const Answer&)> onAnswer) override {
        onAnswer({.referrer = "utm_source=desktop&utm_medium=organic"});
    }
};

}  // namespace

std::shared_ptr<IInstallReferrer> IInstallReferrer::MakeDefault() { return std::make_shared<OrganicReferrer>(); }

}  // namespace Platform
