/*
 * Keeps a count of started matches for each premium gun in the preferences and compares it with a
 * limit to tell whether the gun is still in its first fights.
 */
#include "pvp/run/PvpPremiumController.h"

#include "engine/content/Fields.h"
#include "engine/storage/Preferences.h"
#include "game/configs/CannonConfigs.h"
#include "game/profile/SavedRecord.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpPremiumController, GameSingleton<PvpPremiumController>);

namespace {
// Only the ID goes into the key, so cannon 12 is counted under pvpPremiumFightCount_12 and keys
// that share an ID share one count.
std::string CountKey(int cannonId) { return PvpPremiumController::PREFS_KEY + std::to_string(cannonId); }
bool IsPremium(const CannonKey& key) { return CannonsConfig::Instance()->GetData(key).IsPremium; }
}  // namespace

void PvpPremiumController::Describe(Fields<PvpPremiumController>& fields) {
    fields.Add("maxFightsWithWeakPlayers", &PvpPremiumController::_maxFightsWithWeakPlayers);
}

int PvpPremiumController::FightCount(int cannonId) const { return SavedRecord::ReadCount(CountKey(cannonId)); }

// With a limit of 7, counts 0 to 6 pass. Asked before TrackPvpStart this covers seven matches,
// asked after it only six.
bool PvpPremiumController::CheckUsePvpPremiumMultipliers(const CannonKey& cannonKey) const {
    return IsPremium(cannonKey) && FightCount(cannonKey.ID) < _maxFightsWithWeakPlayers;
}

void PvpPremiumController::TrackPvpStart(const CannonKey& cannonKey) {
    if (!IsPremium(cannonKey)) return;
    Preferences::SetInt(CountKey(cannonKey.ID), FightCount(cannonKey.ID) + 1);
    Preferences::CommitThisFrame();
}

}  // namespace GameCore
