/*
 * Supplies the default service where the system offers no advertising identifier: every request
 * for one gets an empty string.
 */
#include "platform/AdvertisingId.h"

namespace Platform {
namespace {

class NoAdvertisingId : public IAdvertisingIdGetter {
public:
    std::string GetAdvertisingId() override { return {}; }
};

}  // namespace

std::shared_ptr<IAdvertisingIdGetter> IAdvertisingIdGetter::MakeDefault() {
    return std::make_shared<NoAdvertisingId>();
}

}  // namespace Platform
