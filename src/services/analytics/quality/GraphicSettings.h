#pragma once

#include <string>

#include "engine/content/Enum.h"
#include "engine/render/Quality.h"

namespace GameCore {

/// The engine's two levels. The player knows `Medium` as "high".
enum class GraphicsQualityLevel { Low = Engine::Quality::Low, Medium = Engine::Quality::High };
ENUM_NAMES(GraphicsQualityLevel, Low, Medium);

/// The graphics quality: chosen for the device until the player chooses.
namespace GraphicSettings {

inline constexpr std::string_view QUALITY_LEVEL = "QualityLevel";

/// At start: applies the saved level, or else the device's.
void SetPlayerGraphicsQuality();
/// Applies a level and saves it.
void SetGraphicsQuality(GraphicsQualityLevel qualityLevel);

GraphicsQualityLevel GetOptimalGraphicsQualityForCurrentDevice();
/// The saved level, or else the current one.
GraphicsQualityLevel GetPlayerGraphicsQuality();
GraphicsQualityLevel GetCurrentGraphicsQuality();

std::string GetLocalizedName(GraphicsQualityLevel qualityLevel);

}  // namespace GraphicSettings
}  // namespace GameCore
