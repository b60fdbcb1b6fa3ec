/*
 * Fills and runs the windows that announce a new campaign, gun, mission mode or player level. The
 * caller hands over the content through `Set`, `SetVisual` or `ShowReward`, while the enable and
 * disable hooks handle delays, subscriptions and clean-up. The gun, mode and level windows close
 * the top state of the main layer themselves; the campaign window leaves that to the action it is
 * given. The level window is one coroutine that lists the reward, waits for OK, lets the resources
 * fly and then closes.
 */
#include "screens/map/UnlockPopups.h"

#include "battle/cannon/records/CannonCollection.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/MissionHelper.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/states/State_Menu.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "screens/header/UIHeader.h"
#include "screens/map/MapWidgets.h"
#include "screens/mission/ResourcesFly.h"
#include "screens/notifications/NotificationsManager.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "shop/screens/UIPurchaseRewardItem.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/switchers/StateSwitcher.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIIconHolder, Component);
REGISTER_TYPE(UICampaignUnlocked, UIElement);
REGISTER_TYPE(UICannonUnlocked, UIElement);
REGISTER_TYPE(UIMissionUnlocked, UIElement);
REGISTER_TYPE(UILevelUpRewardScreen, UIElement);

void UIIconHolder::Describe(Fields<UIIconHolder>& fields) { fields.Required("icon", &UIIconHolder::icon); }

void UICampaignUnlocked::Describe(Fields<UICampaignUnlocked>& fields) {
    fields.Required("campaignName", &UICampaignUnlocked::campaignName)
        .Add("flagSwitcher", &UICampaignUnlocked::flagSwitcher)
        .Required("button", &UICampaignUnlocked::button)
        .Required("CannonsLayout", &UICampaignUnlocked::CannonsLayout)
        .Required("iconHolder", &UICampaignUnlocked::iconHolder);
}

// The button receives `action` as it is: no closing is added here, so whoever opens the window
// decides in `action` how it goes away.
void UICampaignUnlocked::Set(int newCampaign, std::function<void()> action) {
    // Two lines in one label: the heading, then the campaign's own name in white. Campaign 3, for
    // example, looks up the term "Campaign3.Name".
    campaignName->SetText(Loc::Localized("UI/CampaignUnlocked") + "\n<color=#fff>" +
                          Loc::Localized(Text::Format("Campaign{0}.Name", newCampaign)));
    if (flagSwitcher) flagSwitcher->Switch(CampaignManager::GetCampaignName(newCampaign));
    button->SetClickAction(std::move(action));
    for (const CannonData& row :
         CannonsConfig::Instance()->GetDataUnlockedToCampaign(CannonType::Artillery, newCampaign)) {
        // `iconHolder` serves as the template: one copy goes under `CannonsLayout` for each
        // artillery gun that the campaign unlocks. With no such guns the loop adds nothing.
        const Ref<UIIconHolder> holder = Instantiate(iconHolder, CannonsLayout);
        holder->Icon()->SetSprite(CannonCollection::Get()->GetCannonInfo(CannonType::Artillery, row.ID()).Ico());
        // Switched on explicitly, so that a copy shows even where its template is kept hidden.
        holder->GetObject()->SetActive(true);
    }
    if (newCampaign == 2) GameMetricsTutorial::SendUnlockCampaignEvent();
}

void UICannonUnlocked::Describe(Fields<UICannonUnlocked>& fields) {
    fields.Add("headerText", &UICannonUnlocked::headerText)
        .Required("cannonNameText", &UICannonUnlocked::cannonNameText)
        .Add("continueText", &UICannonUnlocked::continueText)
        .Required("cannonIcon", &UICannonUnlocked::cannonIcon)
        .Required("continueButton", &UICannonUnlocked::continueButton)
        .Add("canCloseDelay", &UICannonUnlocked::canCloseDelay);
}

// Runs at each enabling, so every showing starts with a locked button and waits the full delay
// again.
void UICannonUnlocked::OnEnabled() {
    continueButton->SetInteractable(false);
    StartRoutine(AllowClosing());
}

Routine UICannonUnlocked::AllowClosing() {
    co_await RealSeconds(canCloseDelay);
    continueButton->SetInteractable(true);
}

// An empty name clears the label instead of looking up an empty term. The header and the continue
// text are optional parts of the layout, hence their checks.
void UICannonUnlocked::Set(const std::string& cannonName, Sprite cannonSprite) {
    if (headerText) headerText->SetTerm("UI/Vuroza.New");
    cannonNameText->SetText(cannonName.empty() ? std::string() : Loc::Localized(cannonName));
    if (continueText) continueText->SetTerm("UI/Common.Continue");
    cannonIcon->SetSprite(std::move(cannonSprite));
    continueButton->SetClickAction([this] { Continue(); });
}

// Reached from the button and also from `OnPointerClick` on the window itself, which knows nothing
// of the button's lock. The test here is what makes both wait for `AllowClosing`.
void UICannonUnlocked::Continue() {
    if (continueButton->Interactable()) UIManager::MainLayer()->CloseTopState();
}

void UIMissionUnlocked::Describe(Fields<UIMissionUnlocked>& fields) {
    fields.Required("typeMissionTMP", &UIMissionUnlocked::typeMissionTMP)
        .Add("splitterText", &UIMissionUnlocked::splitterText)
        .Add("missionIcon", &UIMissionUnlocked::missionIcon)
        .Required("continueBtn", &UIMissionUnlocked::continueBtn);
}

// Paired with `OnDisabled`: without the unsubscribing there, a window shown a second time would
// run `Continue` twice for one tap and close two states.
void UIMissionUnlocked::OnEnabled() {
    continueBtn->OnClick.Subscribe(this, &UIMissionUnlocked::Continue);
    PlayInterfaceSound("FlagFlip");
}

void UIMissionUnlocked::OnDisabled() { continueBtn->OnClick.Unsubscribe(this, &UIMissionUnlocked::Continue); }

// Stores the mode for `Continue`, which passes it on at closing, so this must run before the
// player can tap. The unlock metric goes out with every call, not with the showing of the window.
void UIMissionUnlocked::SetVisual(MissionMode missionMode) {
    typeMissionTMP->SetText(MissionModeHelper::Localized(missionMode));
    if (missionIcon) missionIcon->SetSprite(MissionModeHelper::GetIcon(missionMode));
    if (splitterText) splitterText->SetTerm("UI/MissionUnlocked");
    _missionMode = missionMode;
    GameMetricsTutorial::SendMissionModeUnlockEvent(missionMode);
}

void UIMissionUnlocked::Continue() {
    PlayInterfaceSound("TapCommon");
    // Raised before the closing, so listeners learn of the mode while this window has not yet been
    // taken down.
    if (UIMapMediator::UnlockedModeCloseClicked->HasSubscribers()) {
        UIMapMediator::UnlockedModeCloseClicked->Raise(_missionMode);
    }
    UIManager::MainLayer()->CloseTopState();
}

namespace {

// May give null, so both users test the result before touching the pause reasons.
Ref<NotificationsManager> Toasts() { return UIManager::NotificationLayer()->GetElement<NotificationsManager>(); }

}  // namespace

void UILevelUpRewardScreen::Describe(Fields<UILevelUpRewardScreen>& fields) {
    fields.Required("itemViewPrefab", &UILevelUpRewardScreen::_itemViewPrefab)
        .Required("itemsContainer", &UILevelUpRewardScreen::_itemsContainer)
        .Add("bannerLightTweener", &UILevelUpRewardScreen::_bannerLightTweener)
        .Required("levelNumberText", &UILevelUpRewardScreen::levelNumberText)
        .Operation("OnOkPressed", &UILevelUpRewardScreen::OnOkPressed);
}

// The pack comes by value because the coroutine's body may outlive the caller's own copy. The
// screen must be enabled when this runs, and the last step closes it, so the caller has nothing to
// close.
Routine UILevelUpRewardScreen::ShowReward(ResourcePack resourcePack, int levelNum) {
    levelNumberText->SetText(std::to_string(levelNum));
    if (_bannerLightTweener) _bannerLightTweener->Play(true, 0.0f);
    // Must be reset before the wait below: a true left by an earlier showing would end that wait
    // at once and close the window without a tap.
    _isOkPressed = false;
    ClearRows();
    for (const Resource& resource : resourcePack) {
        const auto row = Instantiate(_itemViewPrefab, _itemsContainer);
        row->GetObject()->SetActive(true);
        row->SetResource(resource.Key(), resource.Value());
        // Each resource becomes a pack of its own, tied to its row, so that it flies from where it
        // is listed. A pack of two resources gives two rows and two flights.
        _flyResources.emplace_back(ResourcePack{resource}, row->GetTransform());
    }
    Layout::RebuildNow(RectTransform::Of(_itemsContainer));
    // The screen itself is the reason's key; `OnDisabled` takes back the same key, and toasts
    // would stay held if it did not.
    if (const auto toasts = Toasts()) toasts->AddPauseReason(this);
    // The lobby's header already leaves out what of the level's pay it has not shown, which is what flies in: a pay
    // shown in the hangar as the level was reached is not taken out of it again.
    if (State_Menu::IsLevelWindowAhead()) {
        State_Menu::LeaveLevelPayOutOfHeader();
    } else if (const auto header = UIManager::MainLayer()->GetElement<UIHeader>()) {
        header->SubtractItemPackFromView(resourcePack);
    }
    PlayInterfaceSound("RewardPurchase");
    co_await Until([this] { return _isOkPressed; });
    // The flights start side by side and none is awaited. The pause after the loop gives them 1.2
    // real seconds before the closing, since `OnDisabled` destroys the rows they start from.
    for (const auto& [pack, from] : _flyResources) {
        StartRoutine(std::make_shared<Sq_ResourcesFly>(pack, from)->Routine());
    }
    co_await RealSeconds(1.2f);
    UIManager::MainLayer()->CloseTopState();
}

// Called before filling and again on disabling, so rows of an earlier reward never mix with new
// ones. The list goes first because it refers to the rows about to be destroyed.
void UILevelUpRewardScreen::ClearRows() {
    _flyResources.clear();
    for (const auto& child : _itemsContainer->Children()) {
        // The template may itself lie in the container; destroying it would leave the next
        // `ShowReward` with nothing to copy.
        if (child != _itemViewPrefab->GetTransform()) Destroy(child->GetObject());
    }
}

// Clean-up sits here rather than at the end of `ShowReward`, so it also happens when the screen
// goes away before OK was pressed.
void UILevelUpRewardScreen::OnDisabled() {
    if (const auto toasts = Toasts()) toasts->RemovePauseReason(this);
    ClearRows();
}

}  // namespace GameCore
