#pragma once

#include "engine/core/DateTime.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

/// Counts the starts of the game, at most one in five minutes, and reports the 5th to the 15th.
class SessionTracker : public Engine::Component {
public:
    static constexpr std::string_view SessionKey = "playsession";
    /// Despite its name, the earliest UTC time at which the next start counts.
    static constexpr std::string_view NextPossibleSession = "LastSessionStart";

private:
    void OnStarted() override;

    Engine::Routine CountAfterStartUp();
    void SendPlaySession();
};

/// Reports how long this run has lasted, at marks from 5 to 70 minutes.
class UpTimeTracker : public Engine::Component {
private:
    void OnStarted() override;
    void OnUnscaledSecondTicked();

    int _secondsTicked = 0;
};

/// Reports the start of the game, and every return to it after some time away.
class SessionCountTracker : public GameSingleton<SessionCountTracker> {
public:
    static void Describe(Engine::Fields<SessionCountTracker>& fields);

    static void SessionStarted();

    double TimeWhenApplicationNonFocusInSeconds = 0;  ///< A longer absence starts a session.
    bool IsDebugMode = false;

private:
    void OnCreated() override;
    void OnFocusChanged(bool focused) override;

    void PrintLog(const std::string& message) const;

    Engine::DateTime _timeWhenApplicationNonFocus;  ///< UTC
};

}  // namespace GameCore
