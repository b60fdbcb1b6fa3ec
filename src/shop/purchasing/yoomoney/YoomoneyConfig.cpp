#include "shop/purchasing/yoomoney/YoomoneyConfig.h"

#include <stdexcept>

#include "engine/content/Fields.h"
#include "engine/core/Static.h"

using namespace Engine;

namespace Template::Purchasing::Yoomoney {

REGISTER_TYPE(YoomoneyConfig, DataAsset);

namespace {
Static<Ref<YoomoneyConfig>> instance;
}

void YoomoneyConfig::Describe(Fields<YoomoneyConfig>& fields) {
    fields.Add("clientApplicationKey", &YoomoneyConfig::clientApplicationKey)
        .Add("shopId", &YoomoneyConfig::shopId)
        .Add("authCenterClientId", &YoomoneyConfig::authCenterClientId)
        .Add("googlePayGatewayId", &YoomoneyConfig::googlePayGatewayId)
        .Add("checkoutHost", &YoomoneyConfig::checkoutHost)
        .Add("pluginClassName", &YoomoneyConfig::pluginClassName)
        .Add("checkTimeoutSeconds", &YoomoneyConfig::checkTimeoutSeconds);
}

YoomoneyConfig& YoomoneyConfig::Get() {
    if (!*instance) *instance = Resources::Load<YoomoneyConfig>("shop/YoomoneyConfig");
    if (!*instance) throw std::logic_error("YoomoneyConfig not found in content/configs/shop/");
    return **instance;
}

}  // namespace Template::Purchasing::Yoomoney
