#pragma once

#include "game/economy/ResourcePack.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

/// Counts the missions won in a row, across runs, and turns the streak into a bonus.
class WinStreakController : public GameSingleton<WinStreakController> {
public:
    static constexpr std::string_view WinCounterPrefsKey = "WinCounter";

    static void Describe(Engine::Fields<WinStreakController>& fields);

    int WinCounter() const;
    void SetWinCounter(int wins);
    void IncrementWinCounter() { SetWinCounter(WinCounter() + 1); }
    void ResetWinCounter() { SetWinCounter(0); }

    /// The wins after the first.
    int WinStreakCounter() const;
    bool HasWinStreak() const { return WinStreakCounter() > 0; }
    float PercentBonus() const;
    float BonusMultiplier() const { return PercentBonus() / 100; }

    /// The bonus to add to a reward.
    ResourcePack ModifyResourcePack(const ResourcePack& origin) const;

private:
    float _winStreakPercent = 5;  ///< % for each win after the first
    float _maxPercent = 50;       ///< %
};

}  // namespace GameCore
