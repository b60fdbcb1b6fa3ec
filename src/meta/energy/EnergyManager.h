#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

class EnergyConfig;

/// Refills the energy by one unit a period up to a cap, also while the game is closed.
class EnergyManager : public GameSingleton<EnergyManager> {
public:
    static constexpr std::string_view PREFS_KEY = "EnergyTimer";

    static void Describe(Engine::Fields<EnergyManager>& fields);
    static void ClearPrefs();

    /// Seconds for one unit: as things stand, and without the subscription.
    float RegenerationDuration() const;
    float DefaultRegenerationDuration() const;

    int MaxEnergy() const;
    int CurrentEnergy() const;
    int LackingEnergy() const { return std::max(MaxEnergy() - CurrentEnergy(), 0); }
    bool IsFull() const { return LackingEnergy() == 0; }
    bool IsRegenerating() const { return !IsFull(); }

    /// With `checkMax` the result is cut to the cap.
    void AddEnergy(int value, bool checkMax);

    Engine::DateTime NextRegenerationTime() const { return _nextRegenerationTime; }
    void SetNextRegenerationTime(Engine::DateTime time);
    Engine::TimeSpan RestRegenerationTime() const { return _nextRegenerationTime - Engine::DateTime::Now(); }
    std::optional<Engine::DateTime> GetNextRegenerationTimeFromSavedData() const;
    /// When the cap will be reached if nothing more is spent.
    Engine::DateTime FullEnergyTime() const;
    /// Starts a whole period from now.
    void SetTimer();
    /// Has the system say when the energy is full; cancels that if it is full already.
    void ScheduleEnergyNotification() const;

    /// Going to the background saves, and coming back loads.
    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool isPaused);

    void Save() const;
    /// Adds what was earned since the saved period began.
    void Load();

    Engine::Event<Engine::TimeSpan> OnTimeLeft;  ///< once a second, with the time to the next unit

private:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnPaused(bool paused) override { SetIsPaused(paused); }
    void OnFocusChanged(bool focused) override { SetIsPaused(!focused); }

    void ListenToSeconds();
    void RaiseTimeLeft();
    void OnEnergyChanged();

    Engine::Ref<EnergyConfig> _energyData;
    bool _isNextRegenerationTimeSet = false;  ///< a period is running
    Engine::DateTime _nextRegenerationTime;   ///< local
    Engine::DateTime _lastFrameTime;          ///< local: the clock as the last frame or load saw it
    bool _isPaused = false;
};

/// What a screen asks before it spends energy.
namespace EnergyBuyHelper {

/// Always true while the energy is unlimited.
bool IsEnoughEnergy(int64_t value);
/// Opens the energy popup over the main layer.
void ShowBuyEnergyPanel();

}  // namespace EnergyBuyHelper
}  // namespace GameCore
