#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

/// The log. Every line goes to the listeners and the file, without its colour tags; warnings and errors also go to the
/// terminal. Main thread only. Listeners, file and switches last until the engine shuts down.
namespace Engine::Log {

/// `Exception` is an error that an exception caused: a routine, callback or handler that threw.
enum class Level { Info, Warning, Error, Exception };

using Listener = std::function<void(Level level, const std::string& text)>;

void Write(Level level, std::string_view text);

inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }
inline void Exception(std::string_view text) { Write(Level::Exception, text); }

template <class First, class... Rest>
void Info(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Info(fmt::format(format, first, rest...));
}

template <class First, class... Rest>
void Warning(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Warning(fmt::format(format, first, rest...));
}

template <class First, class... Rest>
void Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Error(fmt::format(format, first, rest...));
}

/// While switched off, the log drops `Info` lines. Warnings and errors are never lost.
void SetEnabled(bool enabled);
/// Whether warnings and errors are printed on the terminal; they are by default.
void SetTerminalEnabled(bool enabled);
/// Starts a new log file, keeping the last one as "NAME.previous". Warns and returns false if it cannot.
bool OpenFile(const std::filesystem::path& path);

/// A line that a listener writes itself is not passed to the listeners.
void AddListener(Listener listener);

}  // namespace Engine::Log
