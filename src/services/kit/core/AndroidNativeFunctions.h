#pragma once

#include "platform/Device.h"

/// The device facts that the statistics and the choice of graphics quality read.
namespace CorvellKit::AndroidNativeFunctions {

/// Both are absent off Android.
inline std::optional<Platform::Device::DeviceInfo> GetDeviceInfo() { return Platform::Device::AndroidVersion(); }
inline std::optional<Platform::Device::AndroidOsBuild> GetDeviceInfoBuild() { return Platform::Device::AndroidBuild(); }

/// kHz, of the fastest core; 0 when none can be read.
int GetMaxCpuFrequency();

}  // namespace CorvellKit::AndroidNativeFunctions
