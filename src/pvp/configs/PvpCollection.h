#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/units/UnitData.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/MissionsCollection.h"
#include "missions/tutorial/InfoTutorial.h"
#include "pvp/run/PvpRunImpl.h"
#include "toolkit/collections/KeyPairs.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

class PvpBotPowerConfig;
class PvpPlayerNamesConfig;
class PvpRewardConfig;

/// The bot guns' templates by cannon id.
class PvpBotCannonTemplateReferences {
public:
    static void Describe(Engine::Fields<PvpBotCannonTemplateReferences>& fields);

    /// An id without a template falls back, with an error, to the template of the greatest id. Throws when there are
    /// no templates or two share the id.
    Engine::Ref<Engine::SceneObject> GetCannonTemplateReference(int cannonId) const;

private:
    std::vector<Template::Tools::KeyDataPair<int, Engine::Ref<Engine::SceneObject>>> _templates;
};

/// The card that explains a match, before the first one.
class InfoTutorial_PVP : public InfoTutorial {
public:
    std::string Name() const override { return "PVP"; }
    bool ShouldShow(const std::optional<MissionKey>&) const override { return true; }
};

/// Where the rest of the game finds what PvP is configured with: the sheets, the bot guns, the unlock requirements
/// and the length of the opponent search.
class PvpCollection : public GameSingleton<PvpCollection> {
public:
    static void Describe(Engine::Fields<PvpCollection>& fields);

    const std::vector<UnitData>& Line1Creeps() const { return _line1Creeps; }
    const std::vector<UnitData>& Line2Creeps() const { return _line2Creeps; }
    const std::vector<UnitData>& Line3Creeps() const { return _line3Creeps; }
    const Engine::Ref<PvpRewardConfig>& RewardConfig() const { return _pvpRewardConfig; }
    const Engine::Ref<PvpPlayerNamesConfig>& PlayerNames() const { return _pvpPlayerNames; }
    const Engine::Ref<PvpBotPowerConfig>& BotPowerConfig() const { return _botPowerConfig; }
    const PvpBotCannonTemplateReferences& BotCannonTemplateReferences() const { return _botCannonTemplateReferences; }
    const PvpRunImpl::CannonComponentsTemplates& CannonComponentsTemplates() const {
        return _cannonComponentsTemplates;
    }
    float PlayerSearchTimeMinSec() const { return _playerSearchTimeMinSec; }  ///< s
    float PlayerSearchTimeMaxSec() const { return _playerSearchTimeMaxSec; }  ///< s

    /// Locked while a requirement counts more wins of its mode in campaign 1 than there are.
    CampaignManager::MissionModeAvailabilityStatus CheckMissionModeAvailable() const;
    /// What the first unmet requirement asks for; none when all are met.
    std::optional<std::string> GetMissionModeLockMessageLocalized() const;

private:
    const LinearProgressionLock* FirstUnmetRequirement() const;

    std::vector<UnitData> _line1Creeps;
    std::vector<UnitData> _line2Creeps;
    std::vector<UnitData> _line3Creeps;
    std::vector<LinearProgressionLock> _progressionRequirementsToUnlockPvp;
    Engine::Ref<PvpRewardConfig> _pvpRewardConfig;
    Engine::Ref<PvpPlayerNamesConfig> _pvpPlayerNames;
    Engine::Ref<PvpBotPowerConfig> _botPowerConfig;
    PvpBotCannonTemplateReferences _botCannonTemplateReferences;
    PvpRunImpl::CannonComponentsTemplates _cannonComponentsTemplates;
    float _playerSearchTimeMinSec = 2;  ///< s
    float _playerSearchTimeMaxSec = 7;  ///< s
};

}  // namespace GameCore
