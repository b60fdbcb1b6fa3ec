#pragma once

#include <string>
#include <vector>

#include "battle/cannon/records/CannonKey.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/scene/Object.h"
#include "game/campaign/MissionKey.h"

namespace GameCore {

/// Keeps a mission shut until the player has won `Count` missions of `Mode` in its campaign.
struct LinearProgressionLock {
    static void Describe(Engine::Fields<LinearProgressionLock>& fields);

    MissionMode Mode = MissionMode::Main;
    int Count = 0;
};

/// The terms and the picture that present a mission.
class MissionInfo {
public:
    static void Describe(Engine::Fields<MissionInfo>& fields);

    std::string Title() const { return _infoLocalizeTag + ".Title"; }
    std::string SubTitle() const { return _infoLocalizeTag + ".SubTitle"; }
    std::string Description() const { return _infoLocalizeTag + ".Description"; }
    const Engine::Sprite& TargetIcon() const { return _targetIcon; }

private:
    std::string _infoLocalizeTag;
    Engine::Sprite _targetIcon;
};

/// One mission of the catalogue.
class MissionCollectionData {
public:
    static void Describe(Engine::Fields<MissionCollectionData>& fields);

    int MissionID() const { return _missionID; }
    /// Left out of the mode's later cycles.
    bool DontRepeat() const { return _dontRepeat; }
    bool HasProgressionRequirements() const { return _hasProgressionRequirements; }
    const std::vector<LinearProgressionLock>& RequirementData() const { return _requirementData; }
    const MissionInfo& Info() const { return _info; }
    CannonType GetCannonType() const { return _cannonType; }
    /// The level, and the scene that is loaded on top of it.
    const std::string& SceneName() const { return _sceneName; }
    const std::string& MissionSceneName() const { return _missionSceneName; }

    GameCore::MissionKey MissionKey;  ///< set by the catalogue

private:
    int _missionID = 0;
    bool _dontRepeat = false;
    bool _hasProgressionRequirements = false;
    std::vector<LinearProgressionLock> _requirementData;
    MissionInfo _info;
    CannonType _cannonType = CannonType::Artillery;
    std::string _sceneName;
    std::string _missionSceneName;
};

/// A mission outside the campaigns, which borrows the balance of another.
class MissionTestData : public MissionCollectionData {
public:
    static void Describe(Engine::Fields<MissionTestData>& fields);

    GameCore::MissionKey TestMissionKey;
};

/// The missions of one mode, in play order.
struct MissionModeCollectionData {
    static void Describe(Engine::Fields<MissionModeCollectionData>& fields);

    MissionMode missionMode = MissionMode::Main;
    bool cycle = false;    ///< starts again after the last mission
    bool shuffle = false;  ///< each later cycle
    std::vector<MissionCollectionData> missionsCollection;
};

/// The modes of one campaign.
struct CampaignCollectionData {
    static void Describe(Engine::Fields<CampaignCollectionData>& fields);

    int campaignID = 0;
    std::vector<MissionModeCollectionData> missions;
};

/// The catalogue of missions. In the registry.
class MissionsCollection : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<MissionsCollection>& fields);
    static Engine::Ref<MissionsCollection> Get();

    void OnLoaded() override;

    const std::vector<CampaignCollectionData>& Campaigns() const { return _campaigns; }
    const std::vector<MissionTestData>& TestMissions() const { return _testMissions; }
    int MaxCampaignCount() const { return static_cast<int>(_campaigns.size()); }
    int RateUsWindow() const { return _rateUsWindow; }
    int ColdStartMissionCount() const { return _coldStartMissionCount; }
    int FirstDoubleRewardMission() const { return _firstDoubleRewardMission; }

    /// These log an error and give nothing for what the catalogue lacks.
    const MissionCollectionData* GetMission(const MissionKey& key) const;
    const MissionModeCollectionData* GetMissionModeCollectionData(int campaign, MissionMode mode) const;
    const std::vector<MissionCollectionData>* GetMissionCollection(int campaign, MissionMode mode) const;
    /// In catalogue order, followed by `PVP`.
    std::vector<MissionMode> GetAllMissionsModeInCampaign(int campaign) const;

    /// These are silent about what the catalogue lacks.
    const MissionModeCollectionData* FindMode(int campaign, MissionMode mode) const;
    int GetLevelsCount(int campaign, MissionMode mode) const;

private:
    const CampaignCollectionData* GetCampaign(int campaign) const;

    std::vector<CampaignCollectionData> _campaigns;
    std::vector<MissionTestData> _testMissions;
    int _rateUsWindow = 9;              ///< the mission id from which the player is asked for a rating
    int _coldStartMissionCount = 0;     ///< the first missions, played without seeing the lobby
    int _firstDoubleRewardMission = 0;  ///< the first missions, which offer no reward for an ad
};

}  // namespace GameCore
