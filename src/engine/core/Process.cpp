#include "engine/core/Process.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace Engine {

namespace {

constexpr const char* Self = "/proc/self/exe";

constexpr std::array CloseSignals = {SIGHUP, SIGTERM, SIGINT};

// Any thread may take the signal, and the frame loop reads it on its own.
std::atomic<int> closeSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may touch only lock-free atomics");

void AskToClose(int signal) {
    int none = 0;
    if (closeSignal.compare_exchange_strong(none, signal)) return;
    // A second close signal, of whatever kind, ends the game at once. Both calls are safe in a handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// What a close signal ends the process with once nothing is left to close.
volatile std::sig_atomic_t endStatus = 0;

void End(int) { _exit(endStatus); }

/// Sets `handler` for each close signal, but where the starter chose to ignore it, as nohup does.
void HandleCloseSignals(void (*handler)(int), int flags) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    for (const int signal : CloseSignals) {
        struct sigaction before{};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

std::filesystem::path Process::ProgramFile() {
    std::error_code error;
    std::filesystem::path file = std::filesystem::read_symlink(Self, error);
    if (error || !std::filesystem::exists(file, error) || error) return Self;
    return file;
}

void Process::StartAgain(char** arguments) {
    const std::filesystem::path file = ProgramFile();
    execv(file.c_str(), arguments);
    // A program file replaced or removed just now is still reachable here.
    if (file != Self) execv(Self, arguments);
}

void Process::CatchCloseSignals() {
    // Calls under way go on: the frame loop sees the request between frames. The same signal again ends the game.
    HandleCloseSignals(AskToClose, SA_RESTART | SA_RESETHAND);
}

void Process::EndOnCloseSignals(int status) {
    endStatus = status;
    HandleCloseSignals(End, 0);
}

void Process::TakeChildrenAlong() {
    static const pid_t parent = getpid();
    static const bool registered = pthread_atfork(nullptr, nullptr, [] {
                                       prctl(PR_SET_PDEATHSIG, SIGKILL);
                                       // The parent may have ended before the child asked to follow it.
                                       if (getppid() != parent) _exit(1);
                                   }) == 0;
    (void)registered;
}

void Process::KeepOnWhenOutputCloses() { std::signal(SIGPIPE, SIG_IGN); }

int Process::CloseSignal() { return closeSignal; }

void Process::EndByCloseSignal() {
    const int signal = closeSignal;
    if (signal == 0) return;
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

int64_t Process::ResidentBytes() {
    static const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    std::array<char, 128> text{};
    const ssize_t length = statm < 0 ? -1 : pread(statm, text.data(), text.size() - 1, 0);
    long size = 0;
    long residentPages = 0;
    if (length <= 0 || std::sscanf(text.data(), "%ld %ld", &size, &residentPages) != 2) return 0;
    return static_cast<int64_t>(residentPages) * sysconf(_SC_PAGESIZE);
}

int Process::Processors() {
    cpu_set_t allowed;
    // The system refuses to fill a set that holds fewer processors than the machine has: then every one is counted.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
    return std::max(CPU_COUNT(&allowed), 1);
}

void Process::ForEachInParallel(int count, const std::function<void(int)>& work, int mostThreads) {
    std::atomic<int> next = 0;
    const auto takeTurns = [&] {
        for (int index = next++; index < count; index = next++) work(index);
    };
    std::vector<std::jthread> helpers;
    const int threads = std::min({count, Processors(), mostThreads});
    try {
        while (static_cast<int>(helpers.size()) + 1 < threads) helpers.emplace_back(takeTurns);
    } catch (const std::system_error&) {
        // Those that started and this one take the turns of the rest.
    }
    takeTurns();
}

}  // namespace Engine
