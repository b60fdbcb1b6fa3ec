#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// Facts about the machine and the application. A text that the system does not give is empty.
namespace Platform::Device {

std::string ProductName();
std::string ApplicationVersion();

/// The system's name and version, for people to read.
std::string OperatingSystem();
std::string Model();
std::string ProcessorType();
int ProcessorCount();
/// kHz; 0 when the system does not say.
int MaxProcessorFrequency(int core);
/// MB
int SystemMemorySize();

/// The user's language by its English name ("Russian"); "Unknown" for one that is not listed.
std::string SystemLanguage();
/// The user's two-letter ISO 3166 region.
std::string Region();

/// Stable for this machine, and of no use for recognising it outside this application.
std::string UniqueIdentifier();

/// An Android system's version constants.
struct DeviceInfo {
    std::optional<std::string> CODENAME, INCREMENTAL;
    std::string RELEASE;
    int SDK = 0;  ///< API level
};

/// An Android system's build constants.
struct AndroidOsBuild {
    std::optional<std::string> MANUFACTURER, BRAND, PRODUCT, MODEL, SERIAL;
    int64_t TIME = 0;
    std::optional<std::string> BOARD;
};

/// Both are absent on a desktop.
std::optional<DeviceInfo> AndroidVersion();
std::optional<AndroidOsBuild> AndroidBuild();

}  // namespace Platform::Device
