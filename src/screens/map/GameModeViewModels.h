#pragma once

#include <optional>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Receiver.h"
#include "engine/routine/Routine.h"
#include "game/campaign/MissionKey.h"
#include "game/configs/EconomyConfigs.h"
#include "meta/upgrades/GradeRecommendationHelper.h"

namespace Template::Tools {
class IRunCoroutines;
}

namespace GameCore {

struct DeliveryData;
class UIMapSidePanel;

/// Fills the map's side panel for one mode and starts its missions. Disposing twice is harmless.
class IGameModeViewModel {
public:
    virtual ~IGameModeViewModel() = default;

    virtual void SetCampaign(int campaignId) = 0;
    virtual void Dispose() = 0;
};

/// The campaign modes: the current mission, its reward and what the gun lacks for it.
class GameModeViewModel_Missions : public IGameModeViewModel, public Engine::Receiver {
public:
    GameModeViewModel_Missions(Template::Tools::IRunCoroutines* runner, Engine::Ref<UIMapSidePanel> panel,
                               int campaignId, MissionMode mode, Engine::Sprite bottomImage);
    ~GameModeViewModel_Missions() override { Dispose(); }

    void Set(int campaignId, MissionMode mode);
    void SetCampaign(int campaignId) override;
    /// Browses the missions already reached.
    void ChangeMission(int offset);
    void ToBattle();
    void OnAutoWin();
    void UpdatePanelInfo(MissionMode missionType);
    void Dispose() override;

    const MissionKey& GetMissionKey() const { return _missionKey; }
    std::optional<MissionData> CurrentMissionData() const;
    /// 1 without mission data or cost.
    int CurrentEnergyCost() const;
    /// The energy a mission of this key costs to start: 1 when its data or its cost is missing.
    static int EnergyCostOf(const MissionKey& key);
    bool PassesRecommendations() const { return passType == RecommendationPassType::Passes; }

private:
    void SetBaseInfo();
    void ApplyHotSpotCustomisation();
    void UpdateRecommendations();
    bool IsAvailable() const;
    std::string ButtonMessage(bool cannonSuits) const;
    void DeliveryManager_OnComplete(DeliveryData data);
    Engine::Routine ShowAutoWinAd();

    Engine::Ref<UIMapSidePanel> _uiMapSidePanel;
    Engine::Sprite bottomImage;
    Template::Tools::IRunCoroutines* _coroutineRunner;
    RecommendationPassType passType = RecommendationPassType::Passes;
    Recommendation _recommendation;
    MissionKey _missionKey{1, MissionMode::Main, 1};
    bool _available = false;
    bool _showingAutoWin = false;
    bool _disposed = false;
};

/// The practice range: one mission a day, played for tiers of score; once the last tier is reached it waits for the
/// next day.
class GameModeViewModel_Daily : public IGameModeViewModel, public Engine::Receiver {
public:
    GameModeViewModel_Daily(Template::Tools::IRunCoroutines* runner, Engine::Ref<UIMapSidePanel> panel,
                            Engine::Sprite bottomImage, int campaignId);
    ~GameModeViewModel_Daily() override { Dispose(); }

    void Set();
    /// The range is the campaign's at the model's making.
    void SetCampaign(int campaignId) override {}
    void ToBattle();
    void Dispose() override;
    /// The locked description, when the mission is not available.
    void SetDescriptionText(bool isDailyAvailable, bool isMissionAvailable);

    const MissionKey& GetMissionKey() const { return missionKey; }

private:
    int EnergyCost() const;
    Engine::Routine LowerTimer();

    Template::Tools::IRunCoroutines* coroutineRunner;
    Engine::Sprite bottomImage;
    Engine::Ref<UIMapSidePanel> uiMapSidePanel;
    MissionKey missionKey;
    std::optional<MissionData> missionData;
    Engine::RoutineHandle lockedTimeTextRoutine;
    bool _disposed = false;
};

/// The duel against bots: its reward for first place, and the opponent search that starts it for 1 energy.
class GameModeViewModel_PVP : public IGameModeViewModel, public Engine::Receiver {
public:
    static constexpr int EnergyCost = 1;

    GameModeViewModel_PVP(Template::Tools::IRunCoroutines* runner, Engine::Ref<UIMapSidePanel> panel,
                          int selectedCampaignId, Engine::Sprite bottomImage);
    ~GameModeViewModel_PVP() override { Dispose(); }

    void Set();
    void SetCampaign(int campaignId) override;
    /// Not enough energy opens the energy popup instead.
    void StartBattleSearch();
    void Dispose() override;

private:
    Engine::Routine Search();

    Engine::Ref<UIMapSidePanel> _uiMapSidePanel;
    Template::Tools::IRunCoroutines* _coroutineRunner;
    Engine::RoutineHandle _searchCoroutine;
    int _currentCampaignId;
    Engine::Sprite _bottomImage;
    bool _disposed = false;
};

}  // namespace GameCore
