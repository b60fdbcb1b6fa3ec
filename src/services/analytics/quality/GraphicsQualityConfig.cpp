/*
 * Rates a device against a list of quality levels, each with the hardware it needs. The Describe
 * methods tie the asset's field names to the members, and GetQualityForAndroid walks the resulting
 * list.
 */
#include "services/analytics/quality/GraphicsQualityConfig.h"

#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(GraphicsQualityConfig, DataAsset);

void AndroidDeviceData::Describe(Fields<AndroidDeviceData>& fields) {
    fields.Add("ram", &AndroidDeviceData::ram)
        .Add("cores", &AndroidDeviceData::cores)
        .Add("cpuMax", &AndroidDeviceData::cpuMax);
}

void GraphicasQualityRequirementsForAndroid::Describe(Fields<GraphicasQualityRequirementsForAndroid>& fields) {
    fields.Required("deviceData", &GraphicasQualityRequirementsForAndroid::deviceData);
}

void GraphicsQualityData::Describe(Fields<GraphicsQualityData>& fields) {
    fields.Required("qualityLevel", &GraphicsQualityData::qualityLevel)
        .Required("androidRequirements", &GraphicsQualityData::androidRequirements);
}

void GraphicsQualityConfig::Describe(Fields<GraphicsQualityConfig>& fields) {
    fields.Required("graphicsQualityDatas", &GraphicsQualityConfig::graphicsQualityDatas);
}

GraphicsQualityLevel GraphicsQualityConfig::GetQualityForAndroid(const AndroidDeviceData& deviceData) const {
    // Has to come before the loop: an unknown figure of 0 would fall short of every requirement
    // above 0 and leave the device at Low.
    if (deviceData.ram == 0 || deviceData.cpuMax == 0) return GraphicsQualityLevel::Medium;

    // Stays Low when no entry fits, and for an empty list.
    auto best = GraphicsQualityLevel::Low;
    for (const GraphicsQualityData& entry : graphicsQualityDatas) {
        const AndroidDeviceData& needed = entry.androidRequirements.deviceData;
        // Both figures must suffice: if Medium needs 4000 MB and 2400000 kHz, a device with 6000
        // MB and 2000000 kHz does not get it.
        if (needed.ram <= deviceData.ram && needed.cpuMax <= deviceData.cpuMax) {
            // Taking the maximum makes the order of the entries irrelevant.
            best = std::max(best, entry.qualityLevel);
        }
    }
    return best;
}

}  // namespace GameCore
