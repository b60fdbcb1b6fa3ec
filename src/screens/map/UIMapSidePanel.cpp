/*
 * Writes the texts, pictures and button states of the map's side panel as its caller passes them
 * in, and turns button presses into events. Most widgets are optional, and a setter leaves an
 * absent one alone. SetActiveButtons records which button layout is in use and styles the visible
 * play button through SetUpPlayButton; PlayBtns later reads that record to return the matching
 * button. The mission id is looked up from CampaignManager rather than passed in.
 */
#include "screens/map/UIMapSidePanel.h"

#include <stdexcept>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/GameManager.h"
#include "screens/map/MapWidgets.h"
#include "screens/mission/UIRecommendedSpecifications.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "screens/widgets/looks/MaterialToImages.h"
#include "toolkit/text/Loc.h"
#include "ui/bubbles/Bubble.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIMapSidePanel, Component);

// playButton is the one required field, and the code below uses it without a null check. Fields
// registered with Add may be left out, so code that touches one has to test it first.
void UIMapSidePanel::Describe(Fields<UIMapSidePanel>& fields) {
    fields.Add("headerText", &UIMapSidePanel::_headerText)
        .Add("missionTypeText", &UIMapSidePanel::_missionTypeText)
        .Add("leftButton", &UIMapSidePanel::_leftButton)
        .Add("rightButton", &UIMapSidePanel::_rightButton)
        .Add("uniqueMissionId", &UIMapSidePanel::_uniqueMissionId)
        .Add("titleText", &UIMapSidePanel::titleText)
        .Add("energyCostText", &UIMapSidePanel::energyCostText)
        .Add("descriptionText", &UIMapSidePanel::descriptionText)
        .Add("rewardText", &UIMapSidePanel::rewardText)
        .Add("rewardFrame", &UIMapSidePanel::_rewardFrame)
        .Add("hintText", &UIMapSidePanel::_hintText)
        .Add("lowerTimerText", &UIMapSidePanel::_lowerTimerText)
        .Add("recommendedSpecifications", &UIMapSidePanel::recommendedSpecifications)
        .Add("bottomImage", &UIMapSidePanel::_bottomImage)
        .Add("bottomImageGrayscaleMaterial", &UIMapSidePanel::_bottomImageGrayscaleMaterial)
        .Required("playButton", &UIMapSidePanel::playButton)
        .Add("playButtonShort", &UIMapSidePanel::playButtonShort)
        .Add("autoWinButton", &UIMapSidePanel::autoWinButton)
        .Operation("OnArrowPressed", &UIMapSidePanel::OnArrowPressed);
}

// The auto-win action is the same in each state, so it is wired once here. The play buttons get
// theirs again on each SetActiveButtons call, because their action depends on availability.
void UIMapSidePanel::OnCreated() {
    if (!autoWinButton) return;
    autoWinButton->SetClickAction([this] { AutoWinPressedEvent.Raise(); });
    autoWinButton->SetViewPreset(ButtonViewPreset::blue);
}

// A hidden label keeps its previous text, since text is written only when the label is shown.
void UIMapSidePanel::Show(const Ref<Label>& label, bool show, const std::string& text) {
    if (!label) return;
    label->GetObject()->SetActive(show);
    if (show) label->SetText(text);
}

void UIMapSidePanel::SetHeader(bool show, bool isMainMode, bool isHotSpot, const std::string& text) {
    Show(_headerText, show, text);
    if (!_uniqueMissionId) return;
    // The id does not depend on `show`: it can be visible while the header is hidden.
    const bool showId = (isMainMode || isHotSpot) && !GameManager::IsProduction();
    _uniqueMissionId->GetObject()->SetActive(showId);
    if (!showId) return;
    // Here at least one of the two flags is set, so "not Main" means Hot_Spot. If both are set,
    // Main wins.
    const MissionKey key =
        isMainMode ? CampaignManager::CurrentMissionKey() : CampaignManager::CurrentCampaignHotSpotMissionKey();
    _uniqueMissionId->SetText(Text::Format("ID: {0}", key.id));
}

void UIMapSidePanel::SetSubTitle(bool show, const std::string& text) { Show(titleText, show, text); }

void UIMapSidePanel::SetDescription(const std::string& text) {
    if (descriptionText) descriptionText->SetText(text);
}

void UIMapSidePanel::SetHeaderButtonsInteractable(bool left, bool right) {
    if (_leftButton) _leftButton->Enable(left);
    if (_rightButton) _rightButton->Enable(right);
}

void UIMapSidePanel::SetEnergyCostText(int energyAmount) {
    if (energyCostText) energyCostText->SetText(std::to_string(energyAmount));
}

// The frame is an object of its own, so hiding the label would not hide it; both are switched
// together.
void UIMapSidePanel::SetRewardText(bool show, const std::string& text) {
    Show(rewardText, show, text);
    if (_rewardFrame) _rewardFrame->SetActive(show);
}

void UIMapSidePanel::SetMissionTypeText(const std::string& text) {
    if (_missionTypeText) _missionTypeText->SetText(text);
}

void UIMapSidePanel::SetHintText(bool show, const std::string& text) { Show(_hintText, show, text); }

void UIMapSidePanel::SetLowerTimerVisibility(bool value) {
    if (_lowerTimerText) _lowerTimerText->GetObject()->SetActive(value);
}

void UIMapSidePanel::SetLowerTimerText(const std::string& text) {
    if (_lowerTimerText) _lowerTimerText->SetText(text);
}

// The sprite and the grey look are set even when the picture is hidden. Hiding it does not bring
// the recommendations back; they stay as they were until something activates them.
void UIMapSidePanel::SetBottomImage(bool show, const Sprite& sprite, bool isGrayscale) {
    if (!_bottomImage) return;
    _bottomImage->GetObject()->SetActive(show);
    _bottomImage->SetSprite(sprite);
    if (_bottomImageGrayscaleMaterial) {
        if (isGrayscale) {
            _bottomImageGrayscaleMaterial->Apply();
        } else {
            _bottomImageGrayscaleMaterial->Revert();
        }
    }
    if (show && recommendedSpecifications) recommendedSpecifications->GetObject()->SetActive(false);
}

void UIMapSidePanel::SetActiveButtons(AmountButtonsType type, bool isAvailable, int energyCost,
                                      const std::string& errorMessage) {
    // Stored before the switch because PlayBtns picks its button by it.
    _amountButtonType = type;
    switch (type) {
        case AmountButtonsType::OnlyPlayButton:
            if (playButtonShort) playButtonShort->GetObject()->SetActive(false);
            playButton->GetObject()->SetActive(true);
            SetUpPlayButton(playButton, isAvailable, energyCost, errorMessage);
            if (autoWinButton) autoWinButton->GetObject()->SetActive(false);
            return;
        case AmountButtonsType::BothButtons:
            playButton->GetObject()->SetActive(false);
            if (playButtonShort) {
                playButtonShort->GetObject()->SetActive(true);
                SetUpPlayButton(playButtonShort, isAvailable, energyCost, errorMessage);
            }
            // Auto-win appears only beside an available play button. With isAvailable false, this
            // layout shows the grey short button alone.
            if (autoWinButton) autoWinButton->GetObject()->SetActive(isAvailable);
            return;
    }
    // Both enum values return above, so only a value outside the enum gets here.
    throw std::out_of_range("_amountButtonType");
}

// Sets look, label and click action together for either state, so a button that changes between
// available and unavailable keeps nothing from the other. Only the available label carries the
// cost: with energyCost 5, the term receives "value" = 5.
void UIMapSidePanel::SetUpPlayButton(const Ref<UICommonButton>& button, bool isAvailable, int energyCost,
                                     const std::string& errorMessage) {
    button->SetViewPreset(isAvailable ? ButtonViewPreset::orange : ButtonViewPreset::gray);
    if (isAvailable) {
        button->SetText(Loc::Get("UI/Common.ToBattleValue", {{"value", energyCost}}));
        button->SetClickAction([this] { PlayPressedEvent.Raise(); });
        return;
    }
    button->SetTerm("UI/Common.ToBattle");
    // The message is captured by copy, as the click comes long after the caller's string may be
    // gone. An empty message makes the click do nothing; otherwise a bubble opens at the button's
    // top edge.
    button->SetClickAction([button, errorMessage] {
        if (errorMessage.empty()) return;
        BubbleSettings hint(RectTransformBubbleTarget(button, RectTransformBubbleTarget::RectSide::Top));
        hint.direction = Vector2(0, 1);
        hint.text = errorMessage;
        Bubble::Set(hint);
    });
}

// The short button is returned only when the last layout was BothButtons and the field is set; in
// other cases it is playButton, also before the first SetActiveButtons call.
Ref<RectTransform> UIMapSidePanel::PlayBtns() const {
    const Ref<UICommonButton>& button =
        _amountButtonType == AmountButtonsType::BothButtons && playButtonShort ? playButtonShort : playButton;
    return RectTransform::Of(button);
}

}  // namespace GameCore
