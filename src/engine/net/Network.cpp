#include "engine/net/Network.h"

#include <fstream>

#include "engine/Application.h"
#include "engine/core/Static.h"

using namespace std::chrono_literals;

namespace Engine::Network {
namespace {

constexpr auto HeadlessPatience = 2000ms;
constexpr auto InterfaceCheckPeriod = 1s;

struct Settings {
    std::optional<bool> reachable;
    std::optional<std::chrono::milliseconds> patience;
};
Static<Settings> settings;

struct InterfaceCheck {
    bool isAnyUp = false;
    std::chrono::steady_clock::time_point validUntil;
};
Static<InterfaceCheck> lastCheck;

bool IsHeadless() { return Application::IsRunning() && Application::Current().IsHeadless(); }

bool IsAnyInterfaceUp() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
        int carrier = 0;
        std::ifstream(entry.path() / "carrier") >> carrier;
        if (carrier == 1 && entry.path().filename() != "lo") return true;
    }
    // Where the system hides its interfaces, trying is better than refusing.
    return static_cast<bool>(error);
}

}  // namespace

bool IsReachable() {
    if (settings->reachable) return *settings->reachable;
    if (IsHeadless()) return true;

    const auto now = std::chrono::steady_clock::now();
    if (now >= lastCheck->validUntil) *lastCheck = {IsAnyInterfaceUp(), now + InterfaceCheckPeriod};
    return lastCheck->isAnyUp;
}

void SetReachable(bool reachable) { settings->reachable = reachable; }

bool IsSwitchedOff() { return settings->reachable == false; }

std::chrono::milliseconds Patience() { return settings->patience.value_or(IsHeadless() ? HeadlessPatience : 0ms); }

void SetPatience(std::chrono::milliseconds patience) { settings->patience = patience; }

}  // namespace Engine::Network
