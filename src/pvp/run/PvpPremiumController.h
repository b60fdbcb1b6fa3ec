#pragma once

#include "battle/cannon/records/CannonKey.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

/// Counts the matches started with each premium gun, so that its first ones are against weaker bots.
class PvpPremiumController : public GameSingleton<PvpPremiumController> {
public:
    static constexpr const char* PREFS_KEY = "pvpPremiumFightCount_";

    static void Describe(Engine::Fields<PvpPremiumController>& fields);

    /// Whether the coming match picks its bots from the weaker range.
    bool CheckUsePvpPremiumMultipliers(const CannonKey& cannonKey) const;
    /// Counts a start with a premium gun; others are not counted.
    void TrackPvpStart(const CannonKey& cannonKey);

    int FightCount(int cannonId) const;

private:
    int _maxFightsWithWeakPlayers = 7;
};

}  // namespace GameCore
