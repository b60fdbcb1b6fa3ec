#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/canvas/text/Font.h"
#include "engine/content/ContentNode.h"
#include "engine/content/LoadingStep.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/CommandLine.h"
#include "engine/core/HugePages.h"
#include "engine/core/Process.h"
#include "engine/core/Screen.h"
#include "engine/locale/Localization.h"
#include "engine/render/Window.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/DataFolder.h"
#include "platform/Device.h"

using namespace Engine;

namespace {

struct Launch {
    /// The player's game is the production build: release/ holds what it reads over content/.
    Application::Options application{
        .contentOverlays = {std::filesystem::path(BuildInfo::SourceRoot()) / "release"},
        .seed = std::random_device()(),
        .headless = false,
    };
    Window::Options window{.visible = true};
    std::optional<std::string> scene;
};

Launch ReadOptions(CommandLine& line) {
    Launch launch;
    const auto folder = line.TakeValue("--data-dir");
    launch.application.dataFolder = folder ? std::filesystem::path(*folder) : DataFolder::DefaultPath();
    if (const auto size = line.TakeSize("--size")) {
        launch.window.width = size->x;
        launch.window.height = size->y;
    }
    launch.window.fullscreen = line.TakeFlag("--fullscreen");
    launch.scene = line.TakeValue("--scene");
    line.TakeRest(0);
    return launch;
}

void RunFrames(Application& application) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<float>;

    auto lastFrame = Clock::now();
    while (!application.IsQuitting()) {
        const auto now = Clock::now();
        application.RunFrame(Seconds(now - std::exchange(lastFrame, now)).count(), true);
        const Seconds shortest(0.95f / static_cast<float>(std::max(1, application.targetFrameRate)));
        // A frame with time to spare is shown before the sleep: left to the next frame's first draw, it would reach the
        // screen a sleep and a frame's updates late. A frame without any is left to finish while the next is updated.
        if (Clock::now() - now < shortest) Window::ShowPresented();
        // Where showing waits for the display, nothing is left to sleep.
        std::this_thread::sleep_for(shortest - (Clock::now() - now));
    }
}

void Play(const Launch& launch) {
    Application application(launch.application);
    // Asked for on the command line, a scene that is not there is a typing mistake, not a damaged game: it is told as
    // the other options' mistakes are, before the window opens.
    if (launch.scene && !Scenes::Exists(*launch.scene))
        throw CommandLine::Error(
            fmt::format("--scene names no scene: there is no content/scenes/{}.yaml", *launch.scene));
    // A first start speaks the player's own language where the game has it.
    Localization::SetDefaultLanguage(Platform::Device::SystemLanguage());
    Window::Configure(launch.window);
    Window::Open();
    Screen::SetSize(Window::Width(), Window::Height());
    RunFirstLoadingStep([&] { Scenes::LoadNow(launch.scene.value_or(Scenes::BuildOrder().front())); });
    RunFrames(application);
}

/// What a player who meets a damaged content file can do. The window draws it with the display's own fonts, which may
/// have no letters but Latin ones, so it is told in English, as the file's own message is.
constexpr std::string_view DamagedContentAdvice =
    "A file of the game is damaged, and the game cannot go on without it. Put the file back as it was, or install the "
    "game again.";

/// Writes a line to the error output. One that nobody reads any more (a pager quit) fails the write alone, not the
/// stop.
void Tell(const std::string& line) { std::fputs(line.c_str(), stderr); }

/// Ends a start that cannot go on. Started from a desktop, the player sees no terminal: it says why in a window too,
/// after `advice` where there is any.
int Stop(const std::exception& error, const std::string& advice = {}) {
    Tell(fmt::format("ironhowl: {}\n", error.what()));
    // The window waits on the player alone: a close signal, which the game took as a request to close, ends it as its
    // button does, and one that came before it opens keeps it shut.
    Process::EndOnCloseSignals(1);
    if (Process::CloseSignal()) return 1;
    Process::TakeChildrenAlong();
    Window::ShowMessage(Window::Options().title, advice.empty() ? error.what() : advice + "\n\n" + error.what());
    return 1;
}

}  // namespace

int main(int count, char** arguments) try {
    HugePages::Restart(arguments);
    CommandLine line(count, arguments);
    if (line.TakeFlag("--help") || line.TakeFlag("-h")) {
        std::cout << std::ifstream(std::filesystem::path(BuildInfo::SourceRoot()) / "src/app/usage.txt").rdbuf();
        return 0;
    }
    // Closed by its close box or by a close signal alike.
    Play(ReadOptions(line));
    return 0;
} catch (const CommandLine::Error& error) {
    Tell(fmt::format("ironhowl: {}; see --help\n", error.what()));
    return 2;
} catch (const DataFolder::Refusal& error) {
    return Stop(error);
} catch (const Font::Unreadable& error) {
    return Stop(error);
} catch (const ContentError& error) {
    return Stop(error, std::string(DamagedContentAdvice));
} catch (const std::exception& error) {
    Tell(fmt::format("ironhowl: {}\n", error.what()));
    return 1;
}
