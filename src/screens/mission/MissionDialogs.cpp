/*
 * Fills and runs three windows of a mission: the intro with its task and ammunition, the card that
 * presents a unit, and the pause menu. Each gets its content and callbacks through `Set`, and its
 * buttons later run those callbacks. The intro and the pause menu's continue button run the
 * callback first and then close the top state of the main layer. The unit card and the quit button
 * close nothing themselves and rely on their callbacks.
 */
#include "screens/mission/MissionDialogs.h"

#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/configs/UnitConfigs.h"
#include "game/economy/ResourceHelper.h"
#include "missions/Mission.h"
#include "missions/conditions/IsAmmoEmpty.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

namespace {

// Marks a missing limit on shots. Being negative, it cannot be mistaken for a real count, and it
// also fails the `bonus > 0` test that shows the bonus.
constexpr int Unlimited = -1;

// Tolerates a label that the layout leaves out, and clears the text for an empty term instead of
// looking that term up.
void SetText(const Ref<Label>& label, std::string_view term) {
    if (label) label->SetText(term.empty() ? std::string() : Loc::Localized(term));
}

}  // namespace

// The intro

REGISTER_TYPE(UIMissionIntro, UIElement);

void UIMissionIntro::Describe(Fields<UIMissionIntro>& fields) {
    fields.Add("titleTMP", &UIMissionIntro::titleTMP)
        .Add("descriptionTMP", &UIMissionIntro::descriptionTMP)
        .Add("taskTMP", &UIMissionIntro::taskTMP)
        .Add("ammunitionTMP", &UIMissionIntro::ammunitionTMP)
        .Add("ammunitionBonusTMP", &UIMissionIntro::ammunitionBonusTMP)
        .Add("ammunitionElement", &UIMissionIntro::ammunitionElement)
        .Add("ammunitionBonusElement", &UIMissionIntro::ammunitionBonusElement)
        .Add("targetIcon", &UIMissionIntro::targetIcon)
        .Operation("OnContinue", &UIMissionIntro::OnContinue)
        .Operation("OnClose", &UIMissionIntro::OnClose);
}

// The form for a real mission. It keeps the key, so that `OnContinue` can report the start, and
// reads texts and icon from the mission's info.
void UIMissionIntro::Set(const MissionCollectionData& missionData, const Ref<Mission>& mission,
                         const Ref<CannonBase>& cannonBase, std::function<void()> complete, bool showAmmunition) {
    _missionKey = missionData.MissionKey;
    // Has to be set before `SetAmmunition`, which reads it to show or hide both ammunition
    // elements.
    _showAmmunition = showAmmunition;
    const MissionInfo& info = missionData.Info();
    SetText(titleTMP, info.Title());
    SetText(taskTMP, info.SubTitle());
    SetText(descriptionTMP, info.Description());
    SetTargetIcon(info.TargetIcon());
    SetAmmunition(mission, cannonBase);
    onComplete = std::move(complete);
}

// The form without a mission. It drops the key, so `OnContinue` reports no start, and hides the
// ammunition elements that an earlier call may have left visible.
void UIMissionIntro::Set(const std::string& title, const std::string& description, const std::string& taskText,
                         const Sprite& taskIcon, std::function<void()> complete) {
    _missionKey.reset();
    if (titleTMP) titleTMP->SetText(title.empty() ? "" : Loc::Localized(title));
    if (taskTMP) taskTMP->SetText(taskText.empty() ? "" : Loc::Localized(taskText));
    if (descriptionTMP) descriptionTMP->SetText(description.empty() ? "" : Loc::Localized(description));
    SetTargetIcon(taskIcon);
    _showAmmunition = false;
    if (ammunitionElement) ammunitionElement->SetActive(false);
    if (ammunitionBonusElement) ammunitionBonusElement->SetActive(false);
    onComplete = std::move(complete);
}

// Works out two numbers: the shots that the mission allows, and how many more the gun's ammo box
// would give. Without a mission, or without an ammo condition in force, the first stays unlimited
// and is written as the infinity sign.
void UIMissionIntro::SetAmmunition(const Ref<Mission>& mission, const Ref<CannonBase>& cannonBase) {
    int base = Unlimited;
    if (mission) {
        for (const auto& condition : mission->loseConditions) {
            const auto limit = condition.As<IsAmmoEmpty>();
            // Only a condition whose object is active in the hierarchy counts, and the first such
            // one decides; later ones are not looked at.
            if (limit && limit->GetObject()->IsActiveInHierarchy()) {
                base = limit->ammoCount;
                break;
            }
        }
    }
    int bonus = Unlimited;
    // A cannon of another kind, or one whose fire data is not there, leaves the bonus at -1 and so
    // hidden.
    if (const auto gun = cannonBase.As<CannonController>();
        gun && gun->FireBehaviour() && gun->FireBehaviour()->Data()) {
        const int perBox = gun->FireBehaviour()->Ammunition().ammoBoxData.AmmoCount();
        // With 10 shots allowed, a box of 15 gives +5, while a box of 8 gives 0 rather than -2.
        // Where the mission sets no limit, the whole box of 15 counts as the bonus.
        bonus = base == Unlimited ? perBox : std::max(perBox - base, 0);
    }
    if (ammunitionTMP) ammunitionTMP->SetText(base == Unlimited ? std::string(INFINITY_SYMBOL) : std::to_string(base));
    if (ammunitionBonusTMP) ammunitionBonusTMP->SetText("+" + std::to_string(bonus));
    if (ammunitionElement) ammunitionElement->SetActive(_showAmmunition);
    // The bonus needs more than the caller's consent: both 0 and the -1 kept for missing gun data
    // hide it, so the odd text written for them is not seen.
    if (ammunitionBonusElement) ammunitionBonusElement->SetActive(_showAmmunition && bonus > 0);
}

// An empty sprite hides the icon's object and leaves the old picture in it; the next valid sprite
// shows the object again.
void UIMissionIntro::SetTargetIcon(const Sprite& sprite) {
    if (!targetIcon) return;
    targetIcon->GetObject()->SetActive(static_cast<bool>(sprite));
    if (sprite) targetIcon->SetSprite(sprite);
}

void UIMissionIntro::OnContinue() {
    PlayTapSound();
    if (_missionKey) GameMetricsTutorial::SendButtonStartEvent(*_missionKey);
    OnConfirm();
}

// Closing also runs the completion callback, so the callback cannot tell it from continuing. The
// two differ only in the sound and in the start metric.
void UIMissionIntro::OnClose() {
    PlayInterfaceSound("CloseWindow");
    OnConfirm();
}

void UIMissionIntro::OnConfirm() {
    // Runs before the closing, which takes whatever is then on top of the main layer. A callback
    // that leaves another state on top there would have that state closed instead of the intro.
    if (onComplete) onComplete();
    UIManager::MainLayer()->CloseTopState();
}

void UIMissionIntro::OnEnabled() {
    UIElement::OnEnabled();
    PlayInterfaceSound("OpenIntroWindow");
}

// The unit card

REGISTER_TYPE(UIUnitPresentation, UIElement);

void UIUnitPresentation::Describe(Fields<UIUnitPresentation>& fields) {
    fields.Add("unitHeader", &UIUnitPresentation::unitHeader)
        .Add("unitName", &UIUnitPresentation::unitName)
        .Add("unitType", &UIUnitPresentation::unitType)
        .Add("unitDescription", &UIUnitPresentation::unitDescription)
        .Add("background", &UIUnitPresentation::background)
        .Add("unitImage", &UIUnitPresentation::unitImage)
        .Required("button", &UIUnitPresentation::button)
        .Add("canCloseDelay", &UIUnitPresentation::canCloseDelay);
}

// Can be called again for another unit: every part that is present is rewritten, and an empty
// picture hides the image's object. The config's texts are used as they come, with no lookup here.
void UIUnitPresentation::Set(const UnitPresentationConfig& config, std::function<void()> onClose) {
    if (unitHeader) unitHeader->SetText(config.Header());
    if (unitName) unitName->SetText(config.Name());
    if (unitType) unitType->SetText(config.Type());
    if (unitDescription) unitDescription->SetText(config.Description());
    if (unitImage) {
        unitImage->GetObject()->SetActive(static_cast<bool>(config.Image()));
        if (config.Image()) unitImage->SetSprite(config.Image());
    }
    if (background) {
        if (config.CustomBackground()) {
            // The layout's own background is saved once, before the first replacement. If unit A
            // has a custom one and B has none, B gets the saved one back; saving at every custom
            // background would keep A's picture instead.
            if (!_hasDefaultBackground) _defaultBackground = background->GetSprite();
            _hasDefaultBackground = true;
            background->SetSprite(config.CustomBackground());
        } else if (_hasDefaultBackground) {
            background->SetSprite(_defaultBackground);
        }
    }
    button->SetViewPreset(ButtonViewPreset::orange);
    // The tap runs `onClose` alone, so taking the card down is the callback's task.
    button->SetClickAction(std::move(onClose));
}

// Locks the button at each enabling until `AllowClosing` has waited `canCloseDelay` real seconds,
// so a quick tap cannot dismiss the card unread.
void UIUnitPresentation::OnEnabled() {
    UIElement::OnEnabled();
    button->SetInteractable(false);
    StartRoutine(AllowClosing());
}

Routine UIUnitPresentation::AllowClosing() {
    co_await RealSeconds(canCloseDelay);
    button->SetInteractable(true);
}

// The pause menu

REGISTER_TYPE(UIPauseMenu, UIElement);

void UIPauseMenu::Describe(Fields<UIPauseMenu>& fields) {
    fields.Required("quitButton", &UIPauseMenu::quitButton)
        .Required("replayButton", &UIPauseMenu::replayButton)
        .Operation("OnContinue", &UIPauseMenu::OnContinue)
        .Operation("OnQuit", &UIPauseMenu::OnQuit);
}

// Puts the menu back to its plain form, with quit shown and replay hidden. `ShowQuitButton(false)`
// and `SetReplayButton` must therefore come after it, or their effect is lost.
void UIPauseMenu::Set(std::function<void()> close, std::function<void()> quit) {
    ShowQuitButton(true);
    replayButton->GetObject()->SetActive(false);
    onClose = std::move(close);
    _onQuit = std::move(quit);
}

void UIPauseMenu::ShowQuitButton(bool show) { quitButton->GetObject()->SetActive(show); }

void UIPauseMenu::SetReplayButton(const std::optional<MissionData>& missionData, std::function<void()> onReplay) {
    replayButton->GetObject()->SetActive(true);
    const std::string word = Loc::Localized("UI/Common.Replay");
    // No mission data counts as a cost of 0, and then the button carries the bare word. A cost of
    // 5 adds the energy sign and "5" after it.
    const int cost = missionData ? missionData->CostData.EnergyCost : 0;
    replayButton->SetText(
        cost > 0 ? Text::Format("{0}  {1} {2}", word, ResourceHelper::BBCode(ResourceType::EnergyCurrency, 1), cost)
                 : word);
    // Wrapped so that a tap with an empty `onReplay` does nothing; calling an empty function would
    // throw.
    replayButton->SetClickAction([onReplay] {
        if (onReplay) onReplay();
    });
}

void UIPauseMenu::OnContinue() {
    PlayInterfaceSound("CloseWindow");
    if (onClose) onClose();
    UIManager::MainLayer()->CloseTopState();
}

// Runs the closing callback first and the quitting one after it, with each allowed to be empty.
// Unlike `OnContinue`, it does not close the top state itself.
void UIPauseMenu::OnQuit() {
    PlayInterfaceSound("TapWarning");
    if (onClose) onClose();
    if (_onQuit) _onQuit();
}

}  // namespace GameCore
