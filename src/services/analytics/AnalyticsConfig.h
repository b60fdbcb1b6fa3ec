#pragma once

#include <string>

#include "toolkit/singletons/DataAssetResource.h"

namespace GameCore {

/// What the outside services know this build by. All of it ships empty, which the desktop stand-ins accept.
class AnalyticsConfig : public Utils::DataAssetResource<AnalyticsConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"analytics/keys"};

    static void Describe(Engine::Fields<AnalyticsConfig>& fields);

    std::string AppMetricaKey;
    std::string GoogleValidationKey;  ///< the store's public key for purchase signatures, in base64
};

}  // namespace GameCore
