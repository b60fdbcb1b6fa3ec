/*
 * Shows one campaign page at a time, sets up its mission points and puts the matching panel beside
 * them. Every change of page goes through SetCampaignIndex, and UpdateView then redraws: a locked
 * page gets the locked panel, an open one has its points set up and one of them selected.
 * Selecting a point raises OnSelectMission, whose handler opens either the completed notice or the
 * quests panel, which builds a view model for the mode. Pages are indexed from 0 while campaign
 * ids start at 1. The daily timer refreshes the daily point's text while the map is enabled and
 * redraws the whole view when it finishes.
 */
#include "screens/map/UIMap.h"

#include <stdexcept>

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/CampaignProgress.h"
#include "game/campaign/ProgressionController.h"
#include "game/flow/map/AdditionalMapStates.h"
#include "meta/daily/DailyManager.h"
#include "missions/tutorial/graph/TutorialProducer.h"
#include "screens/map/GameModeViewModels.h"
#include "screens/map/MapWidgets.h"
#include "screens/map/UIMapSidePanel.h"
#include "screens/map/UIMissionPoint.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "toolkit/routines/Runners.h"
#include "toolkit/text/Loc.h"
#include "toolkit/timers/Timer.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/bubbles/Bubble.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UICampaignElement, Component);
REGISTER_TYPE(UIMap, UIElement);
REGISTER_TYPE(UIQuestsPanel, Component);
REGISTER_TYPE(UIQuestsPanel_Locked, Component);

namespace {

std::string TwoDigitClock(TimeSpan span) { return span.ToString("hh\\:mm\\:ss"); }

bool IsComplete(int campaign, MissionMode mode) { return CampaignManager::IsComplete(campaign, mode); }

}  // namespace

void UICampaignElement::Describe(Fields<UICampaignElement>& fields) {
    fields.Required("campaignName", &UICampaignElement::campaignName)
        .Add("campaignBackground", &UICampaignElement::campaignBackground)
        .Add("campaignFlag", &UICampaignElement::campaignFlag)
        .Required("missionPoints", &UICampaignElement::missionPoints);
}

// The required fields are used without a null check throughout the map; the optional widgets are
// tested before each use, so a layout may leave them out.
void UIMap::Describe(Fields<UIMap>& fields) {
    fields.Required("campaignList", &UIMap::campaignList)
        .Required("questsPanel", &UIMap::questsPanel)
        .Required("questsPanelLocked", &UIMap::questsPanelLocked)
        .Add("background", &UIMap::background)
        .Add("campaignFlag", &UIMap::campaignFlag)
        .Add("campaignName", &UIMap::campaignName)
        .Required("leftCampaignButton", &UIMap::leftCampaignButton)
        .Required("rightCampaignButton", &UIMap::rightCampaignButton)
        .Add("rankHintText", &UIMap::rankHintText)
        .Add("lockedCampaignText", &UIMap::lockedCampaignText)
        .Add("selectLastCampaignOnEnable", &UIMap::selectLastCampaignOnEnable)
        .Operation("ChangeCampaign", &UIMap::ChangeCampaign);
}

void UIMap::OnCreated() { StartRoutine(RefreshNextFrame()); }

Routine UIMap::RefreshNextFrame() {
    co_await NextFrame;
    UpdateView();
}

void UIMap::OnEnabled() {
    FirebaseController::Log("Opening UIMap.");
    // Subscribed before UpdateView below, because the automatic selection there reports through
    // this event.
    UIMissionPoint::OnSelectMission->Subscribe(this, &UIMap::OnSelectMissionHandler);
    ActionTimer& dayTimer = DailyManager::Instance()->DailyTimer();
    dayTimer.OnUpdate.Subscribe(this, &UIMap::UpdateDailyTimerText);
    dayTimer.OnFinish.Subscribe(this, &UIMap::UpdateView);
    // Works once: the flag is cleared after use, so later enables return to the page the player
    // left. Setting the same index again still matters, as it refreshes the rank hint and the
    // panel's campaign.
    if (selectLastCampaignOnEnable) {
        SelectLastCampaign();
        selectLastCampaignOnEnable = false;
    } else {
        SetCampaignIndex(campaignIndex);
    }
    UpdateView();
    // The points are enabled after the map: only then does selecting one tell the side panel.
    StartRoutine(RefreshNextFrame());
    if (CampaignManager::IsLastColdStart()) StartRoutine(StartTutorialNextFrame());
}

Routine UIMap::StartTutorialNextFrame() {
    co_await NextFrame;
    StartHangarTutorial("GoToBattleTutorial");
}

void UIMap::OnDisabled() {
    UIMissionPoint::OnSelectMission->Unsubscribe(this, &UIMap::OnSelectMissionHandler);
    if (const auto daily = DailyManager::Instance()) {
        daily->DailyTimer().OnUpdate.Unsubscribe(this, &UIMap::UpdateDailyTimerText);
        daily->DailyTimer().OnFinish.Unsubscribe(this, &UIMap::UpdateView);
    }
    // The cached point belongs to one page. It is dropped here and on a change of page, so that a
    // timer update looks it up again on the page then shown.
    _dailyPoint = {};
}

// On an inactive map this just stores the page; OnEnabled draws it later.
void UIMap::SetCampaign(int campaign) {
    _dailyPoint = {};
    SelectCampaign(campaign);
    if (GetObject()->IsActiveInHierarchy()) UpdateView();
}

void UIMap::SelectLastCampaign() { SelectCampaign(CampaignManager::CurrentCampaign()); }

void UIMap::SelectCampaign(int campaign) {
    FirebaseController::Log(Text::Format("UIMap set campaign {0}.", campaign));
    SetCampaignIndex(campaign - 1);
}

void UIMap::ChangeCampaign(int offset) {
    SetCampaignIndex(campaignIndex + offset);
    _dailyPoint = {};
    UpdateView();
}

// Out-of-range values stop at the ends: with 5 pages, stepping by 1 from index 4 asks for 5 and
// stays at 4. With no pages the upper bound is held at 0, which keeps the clamp valid, and Page()
// then returns null. This doesn't touch the mission points, so callers follow it with UpdateView
// when the map is visible.
void UIMap::SetCampaignIndex(int value) {
    const int pages = static_cast<int>(campaignList.size());
    campaignIndex = std::clamp(value, 0, std::max(pages - 1, 0));
    questsPanel->SetCampaign(campaignIndex + 1);
    for (int i = 0; i < pages; ++i) campaignList[i]->GetObject()->SetActive(i == campaignIndex);
    if (const UICampaignElement* page = Page()) {
        if (campaignName) campaignName->SetTerm(page->CampaignName());
        if (background) background->SetSprite(page->CampaignBackground());
        if (campaignFlag) campaignFlag->SetSprite(page->CampaignFlag());
    }
    if (rankHintText) {
        // The hint's parent is switched rather than the label, so the frame disappears along with
        // the text when the gun suits the campaign. The rank shown equals the campaign id: index 2
        // asks for rank 3.
        const bool suits = CampaignManager::CheckCannonRankMatchesCampaign(campaignIndex + 1);
        if (const auto frame = rankHintText->GetTransform()->Parent()) frame->GetObject()->SetActive(!suits);
        rankHintText->SetText(Loc::Get("UI/Map.RankRequired", {{"value", campaignIndex + 1}}));
    }
}

const UICampaignElement* UIMap::Page() const {
    if (campaignIndex < 0 || campaignIndex >= static_cast<int>(campaignList.size())) return nullptr;
    return campaignList[campaignIndex].Get();
}

// The campaign being played counts as open: with campaign 2 current, 1 and 2 are open and 3 is
// locked.
bool UIMap::IsSelectedCampaignLocked() const { return CampaignManager::CurrentCampaign() < CampaignID(); }

// Finds the page's first daily point and remembers it, sparing a search on every timer update. A
// page without one gives a null reference, and the search is repeated next time.
Ref<UIMissionPoint> UIMap::DailyPoint() {
    if (_dailyPoint) return _dailyPoint;
    if (const UICampaignElement* page = Page()) {
        for (const auto& point : page->MissionPoints()) {
            if (point && point->MissionType() == MissionMode::Daily) return _dailyPoint = point;
        }
    }
    return {};
}

void UIMap::UpdateView() {
    leftCampaignButton->Enable(campaignIndex > 0);
    rightCampaignButton->Enable(campaignIndex < static_cast<int>(campaignList.size()) - 1);
    const UICampaignElement* page = Page();
    if (!page) return;
    const bool locked = IsSelectedCampaignLocked();
    questsPanelLocked->GetObject()->SetActive(locked);
    if (lockedCampaignText) lockedCampaignText->GetObject()->SetActive(locked);
    questsPanel->GetObject()->SetActive(!locked);
    if (locked) {
        // A campaign beyond the last one the game has is announced as in development; any other
        // locked one can still be reached by playing.
        const auto state = CampaignID() > CampaignManager::MaxCampaign() ? UIQuestsPanel_Locked::State::InDevelopment
                                                                         : UIQuestsPanel_Locked::State::Locked;
        questsPanelLocked->Set(state, CampaignManager::CurrentMissionKey().missionMode);
        ResetPoints(*page);
        return;
    }
    // The order of these three steps matters. All points are shown first, since SetUpPoints may
    // hide the daily one again, and the selection comes last because it reads the availability
    // list and visibility that SetUpPoints leaves behind.
    for (const auto& point : page->MissionPoints()) point->GetObject()->SetActive(true);
    SetUpPoints(*page);
    SelectAutomatically(*page);
}

// Clears selection and progress as well as hiding the points, so that nothing from an earlier open
// view remains on a locked page.
void UIMap::ResetPoints(const UICampaignElement& page) {
    for (const auto& point : page.MissionPoints()) point->GetObject()->SetActive(false);
    for (const auto& point : page.MissionPoints()) {
        point->SetInteractable(false);
        point->SetSelection(false);
        point->SetActive(false);
        point->SetProgress(false, 0, 1);
        point->SetTimerText({});
    }
}

// Sets each point up by its mode and rebuilds _modeAvailability, the list SelectAutomatically
// chooses from. Two kinds of activity are in play: point->SetActive is the point's own state,
// while GetObject()->SetActive shows or hides its scene object.
void UIMap::SetUpPoints(const UICampaignElement& page) {
    const int campaign = CampaignID();
    const auto progression = ProgressionController::Instance();
    const auto daily = DailyManager::Instance();
    _modeAvailability.clear();
    for (const auto& point : page.MissionPoints()) {
        const MissionMode mode = point->MissionType();
        const MissionsProgress* progress = nullptr;
        // Without a progression controller the mode counts as unavailable and progress stays null,
        // so the progress bars below are not set.
        const bool available = progression && progression->IsMissionModeAvailable(campaign, mode, &progress);
        const bool complete = IsComplete(campaign, mode);
        switch (mode) {
            case MissionMode::Main:
                point->SetInteractable(true);
                point->SetActive(available && !complete);
                if (progress)
                    point->SetProgressSingle(progress->CurrentLevel(), static_cast<int>(progress->Sequence.size()));
                break;
            case MissionMode::Spec_Ops:
                point->SetInteractable(true);
                point->SetActive(available && !complete);
                if (progress) {
                    point->SetProgressMultiple(true, progress->CurrentLevel(),
                                               static_cast<int>(progress->Sequence.size()), complete);
                }
                break;
            case MissionMode::Hot_Spot:
            case MissionMode::PVP:
                point->SetInteractable(true);
                point->SetActive(available);
                break;
            case MissionMode::Daily:
                point->SetActive(available && daily && !daily->IsDailyMissionProgressMax());
                // The daily point is visible on the current campaign's page alone; earlier
                // campaigns that are still open do not show it.
                point->GetObject()->SetActive(campaign == CampaignManager::CurrentCampaign());
                point->SetTimerText(DailyTimerText());
                point->HideAllBars();
                break;
            case MissionMode::Spy_Hunt:
            case MissionMode::Aviation_Threat:
            case MissionMode::Seabattle:
                point->SetInteractable(true);
                point->SetActive(available && !complete);
                point->HideAllBars();
                break;
        }
        // One entry per mode: when several points share a mode, the first one's result stands. A
        // completed mode is recorded as unavailable, so the automatic choice passes over it.
        const bool counted =
            std::ranges::any_of(_modeAvailability, [mode](const auto& entry) { return entry.first == mode; });
        if (!counted) _modeAvailability.emplace_back(mode, available && !complete);
    }
}

// Keeps the player's selection if it is still visible, available and interactable. Otherwise it
// takes the first available of Main, Spec_Ops and Hot_Spot: with Main complete and Spec_Ops open,
// Spec_Ops is chosen. Daily and PVP are never picked unless already selected.
void UIMap::SelectAutomatically(const UICampaignElement& page) {
    const auto isAvailable = [this](MissionMode mode) {
        const auto found =
            std::ranges::find_if(_modeAvailability, [mode](const auto& entry) { return entry.first == mode; });
        return found != _modeAvailability.end() && found->second;
    };
    const auto firstOf = [&page](MissionMode mode) -> Ref<UIMissionPoint> {
        for (const auto& point : page.MissionPoints()) {
            if (point->MissionType() == mode) return point;
        }
        return {};
    };
    for (const auto& point : page.MissionPoints()) {
        if (point->IsSelected() && point->GetObject()->IsActiveInHierarchy() && isAvailable(point->MissionType()) &&
            point->Interactable()) {
            // Selected again although it already is, so that the side panel is told and filled
            // anew.
            return point->Select();
        }
    }
    for (const MissionMode mode : {MissionMode::Main, MissionMode::Spec_Ops, MissionMode::Hot_Spot}) {
        if (const auto point = firstOf(mode); point && isAvailable(mode)) return point->Select();
    }
    // With none of the three available, Main is selected anyway. If it is complete,
    // OnSelectMissionHandler answers with the completed notice, so the panel area isn't left
    // without content.
    if (const auto main = firstOf(MissionMode::Main)) main->Select();
}

// Selects the first point of the mode without checking availability, and does nothing when the
// page has none.
void UIMap::TrySelectMissionPoint(MissionMode mode) {
    const UICampaignElement* page = Page();
    if (!page) return;
    for (const auto& point : page->MissionPoints()) {
        if (point->MissionType() == mode) return point->Select();
    }
}

void UIMap::OnSelectMissionHandler(MissionMode mode) {
    // Both panels go off first, so at most one ends up visible. Switching off an active quests
    // panel also disposes its view model through OnDisabled; SetMissionPanel then builds a fresh
    // one, even for the same mode.
    questsPanel->GetObject()->SetActive(false);
    questsPanelLocked->GetObject()->SetActive(false);
    if (IsComplete(CampaignID(), mode)) {
        questsPanelLocked->GetObject()->SetActive(true);
        questsPanelLocked->Set(UIQuestsPanel_Locked::State::Completed, mode);
        return;
    }
    questsPanel->GetObject()->SetActive(true);
    questsPanel->SetMissionPanel(mode);
}

// Gives text just when the day's progress is full and the mission is waiting for its refresh. In
// every other case it is empty, which clears an earlier countdown from the point.
std::string UIMap::DailyTimerText() const {
    const auto daily = DailyManager::Instance();
    if (!daily || !daily->IsDailyMissionWaitingForRefresh() || !daily->IsDailyMissionProgressMax()) return {};
    return "<sprite=\"ClockIcon\" index=0 color=#A29E91> " + TwoDigitClock(daily->DailyTimeRemaining());
}

// Runs on every update of the daily timer, so it leaves early for a hidden point, a locked
// campaign or a daily mode that isn't available yet.
void UIMap::UpdateDailyTimerText() {
    const Ref<UIMissionPoint> point = DailyPoint();
    if (!point || !point->GetObject()->IsActiveInHierarchy()) return;
    if (CampaignID() > CampaignManager::CurrentCampaign()) return;
    const auto progression = ProgressionController::Instance();
    if (!progression || !progression->IsMissionModeAvailable(CampaignID(), MissionMode::Daily)) return;
    point->SetTimerText(DailyTimerText());
}

void UIMap::ShowUnlockedModes() { StartRoutine(ShowAdditionalStates()); }

Routine UIMap::ShowAdditionalStates() {
    co_await AdditionalMapStates::Instance().TryShowAdditionalUIStates();
    // Listening starts after the additional states have finished showing, and ends with the first
    // close event.
    UIMapMediator::UnlockedModeCloseClicked->Subscribe(this, &UIMap::OnUnlockedModeCloseClicked);
}

void UIMap::OnUnlockedModeCloseClicked(MissionMode mode) {
    // Unsubscribes before the page check, so the handler runs once per showing even if there is no
    // page to animate.
    UIMapMediator::UnlockedModeCloseClicked->Unsubscribe(this, &UIMap::OnUnlockedModeCloseClicked);
    const UICampaignElement* page = Page();
    if (!page) return;
    // Unlike the selection methods, this goes through all points and animates each one of the
    // mode.
    for (const auto& point : page->MissionPoints()) {
        if (point->MissionType() == mode) point->PlayUnlockAnimation();
    }
}

void UIQuestsPanel::Describe(Fields<UIQuestsPanel>& fields) {
    fields.Required("uiMapSidePanel", &UIQuestsPanel::_uiMapSidePanel)
        .Add("pvpImage", &UIQuestsPanel::_pvpImage)
        .Add("dailyImage", &UIQuestsPanel::_dailyImage);
}

// The id is remembered even with no view model, since the next SetMissionPanel passes it to the
// one it builds.
void UIQuestsPanel::SetCampaign(int campaignId) {
    _selectedCampaignId = campaignId;
    if (_activeGameModeView) _activeGameModeView->SetCampaign(campaignId);
}

void UIQuestsPanel::SetMissionPanel(MissionMode mode) {
    _selectedMissionMode = mode;
    // The old model must let go before the new one is built. Left to the assignment below, its
    // destructor would dispose it after the new model had already been constructed on the same
    // side panel.
    if (_activeGameModeView) _activeGameModeView->Dispose();
    // Made once and shared by the successive models. They hold it as a raw pointer, so it has to
    // outlive them.
    if (!_runner) _runner = std::make_unique<Template::Tools::ComponentRoutineRunner>(Ref<Component>(this));
    switch (mode) {
        case MissionMode::Main:
        case MissionMode::Spec_Ops:
        case MissionMode::Hot_Spot:
        case MissionMode::Seabattle:
            _activeGameModeView = std::make_shared<GameModeViewModel_Missions>(_runner.get(), _uiMapSidePanel,
                                                                               _selectedCampaignId, mode, Sprite());
            return;
        case MissionMode::Daily:
            _activeGameModeView = std::make_shared<GameModeViewModel_Daily>(_runner.get(), _uiMapSidePanel, _dailyImage,
                                                                            _selectedCampaignId);
            return;
        case MissionMode::PVP:
            _activeGameModeView =
                std::make_shared<GameModeViewModel_PVP>(_runner.get(), _uiMapSidePanel, _selectedCampaignId, _pvpImage);
            return;
        case MissionMode::Spy_Hunt:
        case MissionMode::Aviation_Threat:
            // Dropped before throwing, so later calls find no model rather than one already
            // disposed.
            _activeGameModeView = nullptr;
            throw std::logic_error(Text::Format("There is no panel for {0} missions", mode));
    }
}

// The disposed model stays in place until SetMissionPanel replaces it; that disposes it a second
// time, which does no harm.
void UIQuestsPanel::OnDisabled() {
    if (_activeGameModeView) _activeGameModeView->Dispose();
}

void UIQuestsPanel_Locked::Describe(Fields<UIQuestsPanel_Locked>& fields) {
    fields.Add("title", &UIQuestsPanel_Locked::title)
        .Required("description", &UIQuestsPanel_Locked::description)
        .Required("playButton", &UIQuestsPanel_Locked::playButton);
}

// Explains why there is no mission to start. The button is gray but keeps a click action, through
// which ToBattle shows a hint. The mode affects the texts of the Completed state alone.
void UIQuestsPanel_Locked::Set(State state, MissionMode mode) {
    _currentState = state;
    missionMode = mode;
    playButton->SetViewPreset(ButtonViewPreset::gray);
    playButton->SetTerm("UI/Common.ToBattle");
    playButton->SetClickAction([this] { ToBattle(); });
    switch (state) {
        case State::Locked: description->SetText(Loc::Localized("UI/Campaign.ToUnlock")); return;
        case State::InDevelopment: description->SetText(Loc::Localized("UI/Campaign.InDevelopment")); return;
        case State::Completed:
            description->SetText(
                Loc::Localized(mode == MissionMode::Spec_Ops ? "UI/SpecOps.AllCompleted" : "UI/Missions.AllCompleted"));
            return;
    }
    // Reached just when the value is none of the three states, since each case returns.
    throw std::out_of_range("state");
}

// Shows the reason in a bubble above the button instead of starting a battle. A campaign in
// development gets no bubble, its description being the whole answer.
void UIQuestsPanel_Locked::ToBattle() {
    if (_currentState == State::InDevelopment) return;
    // The locked text is the default; the completed state replaces it with one chosen by mode.
    std::string term = "Bubbles/Campaign.IsLocked";
    if (_currentState == State::Completed) {
        term = missionMode == MissionMode::Spec_Ops ? "Bubbles/SpecOps.Completed" : "Bubbles/Missions.Completed";
    }
    BubbleSettings hint(RectTransformBubbleTarget(playButton, RectTransformBubbleTarget::RectSide::Top));
    hint.width = 550;
    hint.direction = Vector2(0, 1);
    hint.text = "<color=#ADAEAE><align=\"center\">" + Loc::Localized(term);
    Bubble::Set(hint);
}

}  // namespace GameCore
