#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/core/Static.h"

namespace Engine::Log {
namespace {

struct State {
    bool enabled = true;
    bool terminalEnabled = true;
    bool notifying = false;
    std::ofstream file;
    std::vector<Listener> listeners;
};

Static<State> state;

std::string StripColorTags(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        const bool atTag = text.starts_with("<color=") || text.starts_with("</color>");
        const size_t tagEnd = atTag ? text.find('>') : std::string_view::npos;
        if (tagEnd == std::string_view::npos) {
            plain += text.front();
            text.remove_prefix(1);
        } else {
            text.remove_prefix(tagEnd + 1);
        }
    }
    return plain;
}

std::string_view Prefix(Level level) {
    switch (level) {
        case Level::Warning: return "warning: ";
        case Level::Error:
        case Level::Exception: return "error: ";
        case Level::Info: break;
    }
    return "";
}

void Notify(Level level, const std::string& text) {
    if (std::exchange(state->notifying, true)) return;
    for (const Listener& listener : std::vector(state->listeners)) {
        try {
            listener(level, text);
        } catch (const std::exception& error) {
            Error("A log listener failed: {}", error.what());
        }
    }
    state->notifying = false;
}

}  // namespace

void Write(Level level, std::string_view text) {
    if (level == Level::Info && !state->enabled) return;

    const std::string plain = StripColorTags(text);
    const std::string line = fmt::format("{}{}\n", Prefix(level), plain);
    if (level != Level::Info && state->terminalEnabled) std::fputs(line.c_str(), stderr);
    if (state->file.is_open()) {
        // A line that found the disk full fails alone: the next ones are written once there is room again.
        state->file.clear();
        state->file << line << std::flush;
    }
    Notify(level, plain);
}

void SetEnabled(bool enabled) { state->enabled = enabled; }

void SetTerminalEnabled(bool enabled) { state->terminalEnabled = enabled; }

bool OpenFile(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::rename(path, path.string() + ".previous", ignored);
    // What still has the name and is no plain file, such as a link or a pipe, goes: written through, it would change
    // another file, and a pipe that nobody reads would keep the game waiting.
    if (const auto kind = std::filesystem::symlink_status(path, ignored).type();
        kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::not_found) {
        std::filesystem::remove(path, ignored);
    }
    // Owner-only, like the saves beside it: the log may tell of the player's purchases and ids.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor >= 0) close(descriptor);
    state->file = std::ofstream(path);
    if (!state->file.is_open()) Warning("Cannot write the log to {}", path.string());
    return state->file.is_open();
}

void AddListener(Listener listener) { state->listeners.push_back(std::move(listener)); }

}  // namespace Engine::Log
