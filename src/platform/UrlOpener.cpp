#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "engine/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "platform/Recorder.h"

using namespace Engine;

namespace Platform {
namespace {

constexpr std::string_view StoreScheme = "market://";
constexpr std::string_view AllowedSchemes[] = {"http://", "https://", "mailto:", StoreScheme};

std::shared_future<bool> Answered(bool taken) {
    std::promise<bool> answer;
    answer.set_value(taken);
    return answer.get_future().share();
}

class RecordingUrlOpener : public IUrlOpener {
public:
    std::shared_future<bool> Open(const std::string& url) override {
        Recorder("urls").Record("open", {{"url", url}});
        return Answered(true);
    }
};

class DesktopUrlOpener : public IUrlOpener {
public:
    std::shared_future<bool> Open(const std::string& url) override {
        if (url.starts_with(StoreScheme)) return RecordingUrlOpener().Open(url);

        std::string program = "xdg-open";
        std::string argument = url;
        char* const arguments[] = {program.data(), argument.data(), nullptr};
        // The game ignores a pipe that nobody reads; the browser and the scripts that start it must not inherit that,
        // as a pipeline of theirs whose reader is done would then go on writing.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        pid_t child = 0;
        const int error = posix_spawnp(&child, program.c_str(), nullptr, &attributes, arguments, environ);
        posix_spawnattr_destroy(&attributes);
        if (error) {
            Log::Warning("Cannot run {}: {}", program, std::generic_category().message(error));
            return Answered(false);
        }
        // The opener may live as long as the browser does. It ends with a failure where the system has no program for
        // the address, or the program would not take it.
        std::promise<bool> answer;
        std::shared_future<bool> taken = answer.get_future().share();
        std::thread([child, answer = std::move(answer)]() mutable {
            int status = 0;
            answer.set_value(waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }).detach();
        return taken;
    }
};

}  // namespace

std::shared_ptr<IUrlOpener> IUrlOpener::MakeDefault() {
    if (Application::Current().IsHeadless()) return std::make_shared<RecordingUrlOpener>();
    return std::make_shared<DesktopUrlOpener>();
}

void OpenUrl(const std::string& url) {
    const std::string lower = Text::ToLower(url);
    if (std::ranges::none_of(AllowedSchemes, [&](std::string_view scheme) { return lower.starts_with(scheme); })) {
        Log::Warning("Not opening \"{}\": it is not a web, mail or store address", url);
        return;
    }
    IUrlOpener::Current().Open(url);
}

}  // namespace Platform
