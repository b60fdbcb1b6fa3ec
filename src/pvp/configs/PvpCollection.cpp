/*
 * Holds the PvP settings and answers two questions from them: which template a bot gun is built
 * from, and whether the mode is unlocked. The availability status and the lock message both rest
 * on the same search for the first unmet requirement, so with unchanged progress they agree.
 */
#include "pvp/configs/PvpCollection.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/campaign/ProgressionController.h"
#include "pvp/configs/PvpBotPowerConfig.h"
#include "pvp/configs/PvpPlayerNamesConfig.h"
#include "pvp/configs/PvpRewardConfig.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpCollection, GameSingleton<PvpCollection>);
REGISTER_TYPE(InfoTutorial_PVP, InfoTutorial);

void PvpBotCannonTemplateReferences::Describe(Fields<PvpBotCannonTemplateReferences>& fields) {
    fields.Add("templates", &PvpBotCannonTemplateReferences::_templates);
}

// Reads the whole list instead of stopping at a match, because it also counts duplicates and finds
// the greatest id for the fallback. With templates for ids 1, 2 and 5, id 2 gets its own and id 3
// gets that of id 5.
Ref<SceneObject> PvpBotCannonTemplateReferences::GetCannonTemplateReference(int cannonId) const {
    int matches = 0;
    const Template::Tools::KeyDataPair<int, Ref<SceneObject>>* greatest = nullptr;
    Ref<SceneObject> found;
    for (const auto& entry : _templates) {
        if (entry.Key == cannonId) {
            found = entry.Value;
            ++matches;
        }
        if (!greatest || entry.Key > greatest->Key) greatest = &entry;
    }
    // Only the requested id is checked, so a duplicate of another id goes unnoticed until that one
    // is asked for.
    if (matches > 1) throw std::logic_error(fmt::format("Two bot cannon templates for cannon id {0}", cannonId));
    if (matches == 1) return found;
    if (!greatest) throw std::logic_error("No bot cannon templates");
    Log::Error("No bot cannon template for cannon id {0}; the one of cannon id {1} is used instead", cannonId,
               greatest->Key);
    return greatest->Value;
}

void PvpCollection::Describe(Fields<PvpCollection>& fields) {
    fields.Add("line1Creeps", &PvpCollection::_line1Creeps)
        .Add("line2Creeps", &PvpCollection::_line2Creeps)
        .Add("line3Creeps", &PvpCollection::_line3Creeps)
        .Add("progressionRequirementsToUnlockPvp", &PvpCollection::_progressionRequirementsToUnlockPvp)
        .Required("pvpRewardConfig", &PvpCollection::_pvpRewardConfig)
        .Required("pvpPlayerNames", &PvpCollection::_pvpPlayerNames)
        .Required("botPowerConfig", &PvpCollection::_botPowerConfig)
        .Add("botCannonTemplateReferences", &PvpCollection::_botCannonTemplateReferences)
        .Add("cannonComponentsTemplates", &PvpCollection::_cannonComponentsTemplates)
        .Add("playerSearchTimeMinSec", &PvpCollection::_playerSearchTimeMinSec)
        .Add("playerSearchTimeMaxSec", &PvpCollection::_playerSearchTimeMaxSec);
}

// The order of the list decides which requirement is reported. The pointer refers to an element of
// that list, and null means that all are met, which includes an empty list.
const LinearProgressionLock* PvpCollection::FirstUnmetRequirement() const {
    const auto progression = ProgressionController::Instance();
    for (const LinearProgressionLock& requirement : _progressionRequirementsToUnlockPvp) {
        // Reaching the count is enough: for a count of 5, a progress of 4 is unmet and 5 is met.
        if (progression->GetMissionProgression(requirement.Mode, 1) < requirement.Count) return &requirement;
    }
    return nullptr;
}

CampaignManager::MissionModeAvailabilityStatus PvpCollection::CheckMissionModeAvailable() const {
    using enum CampaignManager::MissionModeAvailabilityStatus;
    return FirstUnmetRequirement() ? LockedByProgression : Available;
}

std::optional<std::string> PvpCollection::GetMissionModeLockMessageLocalized() const {
    const LinearProgressionLock* requirement = FirstUnmetRequirement();
    // No message means that the mode is not locked by progression.
    if (!requirement) return std::nullopt;
    return ProgressionController::GetMissionsLockLocalisedString(requirement->Mode, requirement->Count);
}

}  // namespace GameCore
