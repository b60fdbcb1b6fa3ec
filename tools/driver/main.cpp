/*
 * Starts the driver: reads the options, runs the script in a single Session and turns the outcome
 * into the exit status. Help is answered before a session is made, so it needs no script.
 */
#include <fmt/format.h>

#include "driver/Session.h"
#include "engine/core/HugePages.h"
#include "engine/core/Process.h"

namespace {

constexpr const char* Usage = R"(usage: ironhowl-driver [options] SCRIPT|-

Runs the real game, without a display unless asked, a command a line. See docs/driver.md.

  --data-dir DIR      the saves to use (default: a fresh profile)
  --content OVERLAY   a folder searched before content/; may be repeated
  --scene NAME        the first scene
  --seed N
  --size WxH
  --window            shows the game in a window on the display, as the game does (default: frames in memory)
  --date ISO          the wall clock's start, in UTC
  --before COMMAND    run before the first scene is loaded; may be repeated
  --pictures DIR      where shot puts a FILE given as a relative path (default: the working folder)

commands:
)";

}  // namespace

int main(int count, char** arguments) try {
    Engine::HugePages::Restart(arguments);
    Engine::CommandLine line(count, arguments);
    if (line.TakeFlag("--help") || line.TakeFlag("-h")) {
        fmt::print("{}{}", Usage, Driver::Session::CommandList());
        return 0;
    }
    // The session is a temporary, destroyed at the end of this statement, so its teardown is over
    // before the close signal may end the process.
    const int status = Driver::Session(Driver::Options::Read(line)).RunScript();
    // Asked to close, the game closed as by its close box; now it ends as the signal would have ended it.
    Engine::Process::EndByCloseSignal();
    return status;
} catch (const std::exception& error) {
    // Exceptions from the options or the script end here with status 2; stderr keeps the message
    // apart from what commands print.
    fmt::print(stderr, "ironhowl-driver: {}\n", error.what());
    return 2;
}
