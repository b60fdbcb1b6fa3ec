#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/content/Enum.h"
#include "game/campaign/MissionKey.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Template::Tools {
class ComponentRoutineRunner;
}

namespace GameCore {

class ArrowButton;
class IGameModeViewModel;
class UIMissionPoint;
class UIQuestsPanel;
class UIQuestsPanel_Locked;

/// One campaign's page of the map: its name, pictures and mission points.
class UICampaignElement : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICampaignElement>& fields);

    const std::string& CampaignName() const { return campaignName; }
    const Engine::Sprite& CampaignBackground() const { return campaignBackground; }
    const Engine::Sprite& CampaignFlag() const { return campaignFlag; }
    /// A page always has a Main point; the first point of a mode counts for the automatic choice.
    const std::vector<Engine::Ref<UIMissionPoint>>& MissionPoints() const { return missionPoints; }

private:
    std::string campaignName;  ///< a term
    Engine::Sprite campaignBackground;
    Engine::Sprite campaignFlag;
    std::vector<Engine::Ref<UIMissionPoint>> missionPoints;
};

/// The campaign map: one page a campaign, a point for each mode, and beside them the side panel of the chosen mode or
/// the panel that says why it cannot be played.
class UIMap : public UIElement {
public:
    static void Describe(Engine::Fields<UIMap>& fields);

    /// Also when the map is hidden; it is redrawn only while shown.
    void SetCampaign(int campaign);
    /// Shows the windows that earlier missions left for the map. Called each time its state is added.
    void ShowUnlockedModes();
    /// Moves by whole pages, stopping at the first and the last.
    void ChangeCampaign(int offset);
    void SelectLastCampaign();
    void ForceViewUpdate() { UpdateView(); }
    void TrySelectMissionPoint(MissionMode mode);

    int CampaignIndex() const { return campaignIndex; }
    /// Clamped to the pages.
    void SetCampaignIndex(int value);
    int CampaignID() const { return campaignIndex + 1; }
    bool IsSelectedCampaignLocked() const;
    /// None when the page has no Daily point.
    Engine::Ref<UIMissionPoint> DailyPoint();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SelectCampaign(int campaign);
    void UpdateView();
    void SetUpPoints(const UICampaignElement& page);
    void ResetPoints(const UICampaignElement& page);
    void SelectAutomatically(const UICampaignElement& page);
    void OnSelectMissionHandler(MissionMode mode);
    void UpdateDailyTimerText();
    std::string DailyTimerText() const;
    void OnUnlockedModeCloseClicked(MissionMode mode);
    const UICampaignElement* Page() const;

    Engine::Routine RefreshNextFrame();
    Engine::Routine StartTutorialNextFrame();
    Engine::Routine ShowAdditionalStates();

    std::vector<Engine::Ref<UICampaignElement>> campaignList;
    Engine::Ref<UIQuestsPanel> questsPanel;
    Engine::Ref<UIQuestsPanel_Locked> questsPanelLocked;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> campaignFlag;
    Engine::Ref<Engine::Label> campaignName;
    Engine::Ref<ArrowButton> leftCampaignButton;
    Engine::Ref<ArrowButton> rightCampaignButton;
    Engine::Ref<Engine::Label> rankHintText;
    Engine::Ref<Engine::Label> lockedCampaignText;
    bool selectLastCampaignOnEnable = true;
    int campaignIndex = 0;

    Engine::Ref<UIMissionPoint> _dailyPoint;
    /// The modes whose first point may be chosen automatically: open and not done.
    std::vector<std::pair<MissionMode, bool>> _modeAvailability;
};

/// Holds the view model of the chosen mode, which fills the side panel.
class UIQuestsPanel : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIQuestsPanel>& fields);

    void SetCampaign(int campaignId);
    void SetMissionPanel(MissionMode mode);

protected:
    void OnDisabled() override;

private:
    Engine::Ref<class UIMapSidePanel> _uiMapSidePanel;
    Engine::Sprite _pvpImage;
    Engine::Sprite _dailyImage;
    std::shared_ptr<IGameModeViewModel> _activeGameModeView;
    std::unique_ptr<Template::Tools::ComponentRoutineRunner> _runner;
    int _selectedCampaignId = 1;
    MissionMode _selectedMissionMode = MissionMode::Main;
};

/// Stands in for the side panel when the campaign is closed, not made yet, or its mode is done.
class UIQuestsPanel_Locked : public Engine::Component {
public:
    enum class State { Locked, Completed, InDevelopment };

    static void Describe(Engine::Fields<UIQuestsPanel_Locked>& fields);

    void Set(State state, MissionMode mode);
    State CurrentState() const { return _currentState; }
    void SetCurrentState(State state) { _currentState = state; }

private:
    void ToBattle();

    Engine::Ref<Engine::Label> title;
    Engine::Ref<Engine::Label> description;
    Engine::Ref<class UICommonButton> playButton;
    State _currentState = State::Locked;
    MissionMode missionMode = MissionMode::Main;
};
ENUM_NAMES(UIQuestsPanel_Locked::State, Locked, Completed, InDevelopment);

}  // namespace GameCore
