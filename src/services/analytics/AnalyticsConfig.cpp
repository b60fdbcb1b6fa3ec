/*
 * Binds the two service keys to their names in the content file; a name changed here must change
 * there too.
 */
#include "services/analytics/AnalyticsConfig.h"

#include "engine/content/Fields.h"

namespace GameCore {

REGISTER_TYPE(AnalyticsConfig, Engine::DataAsset);

void AnalyticsConfig::Describe(Engine::Fields<AnalyticsConfig>& fields) {
    fields.Add("AppMetricaKey", &AnalyticsConfig::AppMetricaKey)
        .Add("GoogleValidationKey", &AnalyticsConfig::GoogleValidationKey);
}

}  // namespace GameCore
