#pragma once

#include <vector>

#include "services/analytics/quality/GraphicSettings.h"
#include "toolkit/singletons/DataAssetResource.h"

namespace GameCore {

/// How strong a device is. A figure that the system does not give is 0.
struct AndroidDeviceData {
    static void Describe(Engine::Fields<AndroidDeviceData>& fields);

    int ram = 0;     ///< MB
    int cores = 0;   ///< takes no part in the choice
    int cpuMax = 0;  ///< kHz, of the fastest core
};

struct GraphicasQualityRequirementsForAndroid {
    static void Describe(Engine::Fields<GraphicasQualityRequirementsForAndroid>& fields);

    AndroidDeviceData deviceData;
};

/// The weakest device that runs a level well.
struct GraphicsQualityData {
    static void Describe(Engine::Fields<GraphicsQualityData>& fields);

    GraphicsQualityLevel qualityLevel = GraphicsQualityLevel::Low;
    GraphicasQualityRequirementsForAndroid androidRequirements;
};

class GraphicsQualityConfig : public Utils::DataAssetResource<GraphicsQualityConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GraphicsQualityConfig"};

    static void Describe(Engine::Fields<GraphicsQualityConfig>& fields);

    /// The highest level whose requirements the device meets. One that hides its figures is trusted with `Medium`.
    GraphicsQualityLevel GetQualityForAndroid(const AndroidDeviceData& deviceData) const;

private:
    std::vector<GraphicsQualityData> graphicsQualityDatas;
};

}  // namespace GameCore
