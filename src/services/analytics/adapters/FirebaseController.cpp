/*
 * Starts the crash reporter in a coroutine when the component is created, then attaches the
 * player's ids once the backend kit is up. `isInitialized` gates the static calls; it turns true
 * only after the dependency check succeeds, and messages before that are dropped, not queued.
 */
#include "services/analytics/adapters/FirebaseController.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Text.h"
#include "platform/CrashReporting.h"
#include "services/kit/core/CorvellKitStartUp.h"
#include "services/kit/core/PrefsStorage.h"
#include "toolkit/tasks/Task.h"

using namespace Engine;
using CorvellKit::CorvellKitStartUp;
using Platform::ICrashReporting;

namespace MetricService {
namespace {

// Shared by the whole program rather than held by an instance, because `Log` and `LogEvent` are
// static.
Static<bool> isInitialized;

}  // namespace

REGISTER_TYPE(FirebaseController, Component);

void FirebaseController::Log(const std::string& message) {
    if (*isInitialized) ICrashReporting::Current().Log(message);
}

void FirebaseController::LogEvent(const std::string& eventName) {
    if (*isInitialized) ICrashReporting::Current().LogEvent(eventName, {});
}

void FirebaseController::OnCreated() { StartRoutine(Start()); }

void FirebaseController::OnPaused(bool paused) {
    Log(paused ? "Player entered pause state." : "Player exited pause state.");
}

Routine FirebaseController::Start() {
    using Status = ICrashReporting::DependencyStatus;

    Log::Info("Start initializing Firebase SDK");
    const Utils::TaskContext<Status> check;
    // The callback holds its own copy of the context, so it refers to nothing in the coroutine's
    // frame. The copies must share one result, or the wait below would never end.
    ICrashReporting::Current().CheckDependencies([check](Status status) { check.SetResult(status); });
    co_await Until([&] { return check.IsResultReady(); });

    Log::Info("Firebase dependencyStatus = {0}", check.Result());
    if (check.Result() != Status::Available) {
        Log::Error("Could not resolve all Firebase dependencies: {0}", check.Result());
        // The flag stays false, so later log calls remain without effect and `IdentifyUser` does
        // not run.
        co_return;
    }
    ICrashReporting::Current().ReportUncaughtExceptionsAsFatal();
    *isInitialized = true;
    Log::Info("Firebase id initialized");
    co_await IdentifyUser();
}

Routine FirebaseController::IdentifyUser() {
    // Waiting for either outcome lets the coroutine end when the kit is unavailable; the reporter
    // then keeps working without ids.
    co_await Until([] { return CorvellKitStartUp::IsInitialized() || CorvellKitStartUp::IsUnavailable(); });
    if (!CorvellKitStartUp::IsInitialized()) co_return;

    const std::string userId = Text::ToString(CorvellKit::PrefsStorage::UserId());
    const std::string installId = Text::ToString(CorvellKit::PrefsStorage::InstallId());
    auto& sdk = ICrashReporting::Current();
    sdk.SetUserId(userId);
    sdk.SetCustomKey("userId", userId);
    sdk.SetCustomKey("installId", installId);
    Log("Firebase and CorVell kit is initialized");
    Log("installId is: " + installId + ", userId: " + userId);
}

}  // namespace MetricService
