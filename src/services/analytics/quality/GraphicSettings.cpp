/*
 * Picks the graphics level, applies it to the engine and remembers it. At start
 * SetPlayerGraphicsQuality takes the level kept in Preferences, or else rates the device by its
 * memory and processor figures through GraphicsQualityConfig. Changes go through
 * SetGraphicsQuality, which stores the level and hands it to the engine in one call, so that both
 * change together.
 */
#include "services/analytics/quality/GraphicSettings.h"

#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"
#include "platform/Device.h"
#include "services/analytics/quality/GraphicsQualityConfig.h"
#include "services/kit/core/AndroidNativeFunctions.h"
#include "toolkit/text/Loc.h"

using namespace Engine;

namespace GameCore::GraphicSettings {
namespace {

using enum GraphicsQualityLevel;

/// A number that is no level counts as nothing saved.
std::optional<GraphicsQualityLevel> SavedLevel() {
    return SavedRecord::ReadChoice<GraphicsQualityLevel>(QUALITY_LEVEL);
}

}  // namespace

// A level rated from the device goes through SetGraphicsQuality too, so it is saved, and later
// starts read it back without rating the device again. When the engine already runs the level,
// nothing is written.
void SetPlayerGraphicsQuality() {
    const auto saved = SavedLevel();
    const auto level = saved ? *saved : GetOptimalGraphicsQualityForCurrentDevice();
    if (level != GetCurrentGraphicsQuality()) SetGraphicsQuality(level);
}

void SetGraphicsQuality(GraphicsQualityLevel qualityLevel) {
    Preferences::SetInt(QUALITY_LEVEL, static_cast<int>(qualityLevel));
    Preferences::KeepThisFrame();
    Log::Info("Set quality setting to {0}", qualityLevel);
    Quality::SetLevel(static_cast<int>(qualityLevel));
}

GraphicsQualityLevel GetOptimalGraphicsQualityForCurrentDevice() {
    // No processor is fast enough to stand in for a graphics device.
    if (Window::IsSoftwareRendered()) return Low;

    const AndroidDeviceData device{.ram = Platform::Device::SystemMemorySize(),
                                   .cores = Platform::Device::ProcessorCount(),
                                   .cpuMax = CorvellKit::AndroidNativeFunctions::GetMaxCpuFrequency()};
    Log::Info("Android device: ram = {0} cores = {1} cpu_max = {2}", device.ram, device.cores, device.cpuMax);
    return Utils::Required<GraphicsQualityConfig>().GetQualityForAndroid(device);
}

GraphicsQualityLevel GetPlayerGraphicsQuality() { return SavedLevel().value_or(GetCurrentGraphicsQuality()); }

// The cast works because the enum takes its values from the engine's own level numbers.
GraphicsQualityLevel GetCurrentGraphicsQuality() { return static_cast<GraphicsQualityLevel>(Quality::Level()); }

std::string GetLocalizedName(GraphicsQualityLevel qualityLevel) {
    switch (qualityLevel) {
        case Low: return Loc::Localized("UI/GraphicsQuality.Low");
        case Medium: return Loc::Localized("UI/GraphicsQuality.High");
    }
    // Reached by a number cast to the enum that is neither level; its name is then empty.
    return {};
}

}  // namespace GameCore::GraphicSettings
