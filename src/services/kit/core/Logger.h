#pragma once

#include <string_view>

#include "engine/content/Enum.h"

namespace CorvellKit {

enum class LoggerMode { ErrorOnly, Verbose };
ENUM_NAMES(LoggerMode, ErrorOnly, Verbose);

/// Writes the kit's lines to the log behind its prefix.
class Logger {
public:
    /// `Verbose` until the start-up applies the configuration.
    static LoggerMode Mode();
    static void SetMode(LoggerMode mode);

    /// Written only in verbose mode.
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
};

}  // namespace CorvellKit
