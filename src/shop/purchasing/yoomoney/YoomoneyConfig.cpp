/*
 * Loads the payment settings from the shop content on the first Get and serves that same object
 * from then on.
 */
#include "shop/purchasing/yoomoney/YoomoneyConfig.h"

#include <stdexcept>

#include "engine/content/Fields.h"
#include "engine/core/Static.h"

using namespace Engine;

namespace Template::Purchasing::Yoomoney {

REGISTER_TYPE(YoomoneyConfig, DataAsset);

namespace {
// Empty until the first Get; the one loaded object is shared by its callers, so a change made
// through the returned reference is seen by the later ones.
Static<Ref<YoomoneyConfig>> instance;
}

void YoomoneyConfig::Describe(Fields<YoomoneyConfig>& fields) {
    fields.Add("clientApplicationKey", &YoomoneyConfig::_clientApplicationKey)
        .Add("shopId", &YoomoneyConfig::_shopId)
        .Add("authCenterCliendId", &YoomoneyConfig::_authCenterCliendId)
        .Add("googlePayGatewayId", &YoomoneyConfig::_googlePayGatewayId)
        .Add("checkoutHost", &YoomoneyConfig::checkoutHost)
        .Add("androidPluginClassname", &YoomoneyConfig::AndroidPluginClassname)
        .Add("checkTimeoutSeconds", &YoomoneyConfig::checkTimeoutSeconds);
}

YoomoneyConfig& YoomoneyConfig::Get() {
    // A load that yields nothing leaves the instance empty, so the next call tries again before it
    // throws.
    if (!*instance) *instance = Resources::Load<YoomoneyConfig>("shop/YoomoneyConfig");
    if (!*instance) throw std::logic_error("YoomoneyConfig not found in content/configs/shop/");
    return **instance;
}

}  // namespace Template::Purchasing::Yoomoney
