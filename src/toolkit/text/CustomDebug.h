#pragma once

#include <string_view>

#include "engine/core/Color.h"

/// Coloured notes that can be switched off as a whole. All of them, the errors too, are `Info` lines of the log.
namespace Utils::CustomDebug {

bool IsAvailable();  ///< true from the start
void SetIsAvailable(bool available);

void Log(std::string_view message);
void Log(std::string_view message, Engine::Color color);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

}  // namespace Utils::CustomDebug
