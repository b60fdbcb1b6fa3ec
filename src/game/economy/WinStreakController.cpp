/*
 * Keeps the number of consecutive wins in the preferences and turns it into a capped percentage of
 * a reward.
 */
#include "game/economy/WinStreakController.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(WinStreakController, GameSingleton<WinStreakController>);

void WinStreakController::Describe(Fields<WinStreakController>& fields) {
    fields.Add("winStreakPercent", &WinStreakController::_winStreakPercent)
        .Add("maxPercent", &WinStreakController::_maxPercent);
}

int WinStreakController::WinCounter() const { return SavedRecord::ReadCount(WinCounterPrefsKey); }

void WinStreakController::SetWinCounter(int wins) {
    Log::Info("Set win counter: {0}", wins);
    Preferences::SetInt(WinCounterPrefsKey, wins);
}

int WinStreakController::WinStreakCounter() const { return std::max(WinCounter() - 1, 0); }

float WinStreakController::PercentBonus() const {
    // With the defaults 4 wins give 3 times 5, that is 15%, and 12 wins give 55%, cut to 50%.
    return Clamp(_winStreakPercent * static_cast<float>(WinStreakCounter()), 0.0f, _maxPercent);
}

ResourcePack WinStreakController::ModifyResourcePack(const ResourcePack& origin) const {
    // The result is the bonus alone: 15% of 1000 is 150, to be merged into the reward.
    ResourcePack bonus = origin;
    bonus *= BonusMultiplier();
    return bonus;
}

}  // namespace GameCore
