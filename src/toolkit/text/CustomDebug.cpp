/*
 * Wraps messages in colour markup and passes them through one plain Log overload, the single place
 * where the switch is checked.
 */
#include "toolkit/text/CustomDebug.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"

namespace Utils::CustomDebug {
namespace {

constexpr auto WarningColor = Engine::Color::FromHex(0xFFEB04);

// Kept inverted, so that the default false means the notes are on.
Engine::Static<bool> switchedOff;

}  // namespace

bool IsAvailable() { return !*switchedOff; }

void SetIsAvailable(bool available) { *switchedOff = !available; }

void Log(std::string_view message) {
    if (IsAvailable()) Engine::Log::Info(message);
}

void Log(std::string_view message, Engine::Color color) {
    // The markup is built even while notes are off; only the output is skipped.
    Log(fmt::format("<color=#{}>{}</color>", ToHexRgba(color), message));
}

void LogWarning(std::string_view message) { Log(message, WarningColor); }

void LogError(std::string_view message) { Log(message, Engine::Color::Red); }

}  // namespace Utils::CustomDebug
