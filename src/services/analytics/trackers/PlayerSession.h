#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// Counts the minutes played and the calendar days with play since the install, and reports marks of both, once each.
class PlayerSession : public Engine::Component {
public:
    static constexpr std::string_view PREFS_KEY_SESSION_DAY = "SessionDay";
    static constexpr std::string_view PREFS_KEY_RETENTION_DAY = "RetentionDay";
    static constexpr std::string_view PREFS_KEY_MINUTES_IN_GAME = "MinutesInGame";
    static constexpr std::string_view PREFS_KEY_UPTIME_MINUTES = "UpTimeMinutes";

    int MinutesInGame() const;
    void SetMinutesInGame(int minutes);

    /// Paused or without focus. Coming back looks whether a new day has begun.
    bool IsPaused() const { return isPaused; }
    void SetIsPaused(bool paused);

private:
    void OnStarted() override { CheckSessionDay(); }
    void OnFrame() override;
    void OnPaused(bool paused) override { SetIsPaused(paused); }
    void OnFocusChanged(bool focused) override { SetIsPaused(!focused); }

    void CheckSessionDay();

    float seconds = 0.0f;  ///< scaled, since the last full minute
    bool isPaused = false;
};

}  // namespace GameCore
