#include "services/kit/core/Logger.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"

namespace CorvellKit {
namespace {

constexpr std::string_view Prefix = "[CorvellKit] ";

Engine::Static<std::optional<LoggerMode>> chosenMode;

}  // namespace

LoggerMode Logger::Mode() { return chosenMode->value_or(LoggerMode::Verbose); }

void Logger::SetMode(LoggerMode mode) { *chosenMode = mode; }

void Logger::Log(std::string_view text) {
    if (Mode() == LoggerMode::Verbose) Engine::Log::Info("{}{}", Prefix, text);
}

void Logger::LogWarning(std::string_view text) { Engine::Log::Warning("{}{}", Prefix, text); }

void Logger::LogError(std::string_view text) { Engine::Log::Error("{}{}", Prefix, text); }

}  // namespace CorvellKit
