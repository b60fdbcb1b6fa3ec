#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Object.h"
#include "toolkit/singletons/GameSingleton.h"
#include "toolkit/timers/Timer.h"

namespace GameCore {

class UpTimeSessionConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<UpTimeSessionConfig>& fields);

    float MaxUpTimeInSeconds = 10000.0f;
    float TimeWhenApplicationNonFocusInSeconds = 2.0f;  ///< A longer absence ends the session.
    std::vector<int> IntervalsInSeconds;                ///< ascending; reported in whole minutes
    bool IsDebugMode = false;
    std::string QaId = "QA_Zarvo";
};

/// Reports how long the very first session lasts. Once that is over it destroys its object, so it stands alone on it.
class UpTimeSession : public GameSingleton<UpTimeSession> {
public:
    static constexpr std::string_view UP_TIME_SESSION_KEY = "UpTimeSession";

    static void Describe(Engine::Fields<UpTimeSession>& fields);

    /// No session has begun on this install yet.
    static bool IsFirstSession();
    bool IsDebugMode() const { return upTimeSessionConfig->IsDebugMode; }

private:
    void OnStarted() override;
    void OnFocusChanged(bool focused) override;

    void CheckUpTimeSession();
    void Stop(const std::string& reason);
    void PrintLog(const std::string& message) const;

    Engine::Ref<UpTimeSessionConfig> upTimeSessionConfig;
    Timer _timer;
    size_t _intervalsSent = 0;
    std::optional<Engine::DateTime> _timeWhenApplicationNonFocus;  ///< UTC
};

}  // namespace GameCore
