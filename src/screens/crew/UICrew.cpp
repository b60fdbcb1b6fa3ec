/*
 * Builds the crew screen out of pooled member rows, each with pooled ability buttons, beside a
 * panel for the selected ability and the two upgrade buttons. Callbacks given to the screen are
 * passed down through the rows to the buttons, and a click there also makes the panel's bar fill
 * again. An upgrade is shown in two steps: the new data is stored and the animation starts at
 * once, then `UpdateStats`, exposed as an operation, rewrites the numbers. Lookups by ability type
 * walk the pools that `Set` fills, so `Set` has to come first.
 */
#include "screens/crew/UICrew.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/ResourceHelper.h"
#include "game/profile/Player.h"
#include "screens/widgets/animations/Delays.h"
#include "screens/widgets/animations/UIAnimation.h"
#include "screens/widgets/bars/UIBar.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(CrewAbilityButton, Selectable);
REGISTER_TYPE(UICrewMember, Component);
REGISTER_TYPE(UICrewAbilityUpgrade, Component);
REGISTER_TYPE(UICrew, UIElement);

namespace {

// Accepts a null object, which is what lets a marker added as optional, such as `canUpgrade`, be
// absent.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Fields registered with `Add` are null-tested where they are used, while several `Required` ones
// are dereferenced directly. Moving such a field from `Required` to `Add` therefore needs a test
// at each use.
void CrewAbilityButton::Describe(Fields<CrewAbilityButton>& fields) {
    fields.Required("abilityLevel", &CrewAbilityButton::abilityLevel)
        .Required("abilityIco", &CrewAbilityButton::abilityIco)
        .Required("selected", &CrewAbilityButton::selected)
        .Add("canUpgrade", &CrewAbilityButton::canUpgrade)
        .Add("updateAnimation", &CrewAbilityButton::updateAnimation)
        .Required("locked", &CrewAbilityButton::locked)
        .Required("abilityText", &CrewAbilityButton::abilityText)
        .Required("adsMarker", &CrewAbilityButton::adsMarker)
        .Operation("UpdateStats", &CrewAbilityButton::UpdateStats);
}

void CrewAbilityButton::Set(const CrewAbility& ability, CrewAbilityCheck isCanUpgrade,
                            std::optional<CrewAbilityType> abilityTypeForAds, std::function<void()> crewButtonClicked) {
    // The base takes the ability first, because `UpdateStats` and `UpdateCanUpgrade` below read it
    // from `data` and not from the argument.
    SelectButton::Set(ability);
    IsCanUpgrade = std::move(isCanUpgrade);
    _crewButtonClicked = std::move(crewButtonClicked);
    Show(locked, ability.info.IsLocked());
    abilityIco->SetSprite(ability.info.Ico());
    abilityText->SetText(StringUtils::GetEffectName(ability.info.AbilityType(), true));
    if (updateAnimation) updateAnimation->ResetAnimation();
    UpdateStats();
    UpdateCanUpgrade();
    Deselect();
    // An empty optional means that no ability is on offer for an ad, and the marker is hidden.
    Show(adsMarker, abilityTypeForAds && *abilityTypeForAds == ability.info.AbilityType());
}

// Leaves the callbacks, the selection and the ad marker as they are. After an upgrade from level 4
// to 5, `data` already holds 5 while the label still reads 4 until `UpdateStats` runs.
void CrewAbilityButton::SetAnimate(const CrewAbility& ability) {
    SelectButton::Set(ability);
    Show(locked, ability.info.IsLocked());
    abilityIco->SetSprite(ability.info.Ico());
    if (updateAnimation) {
        updateAnimation->ResetAnimation();
        updateAnimation->PlayAnimation();
    }
    UpdateCanUpgrade();
}

void CrewAbilityButton::UpdateStats() {
    abilityLevel->SetText(fmt::format("{} {}", data.data.level, Loc::Localized("UI/Lvl")));
}

// A button is activated, and may already be listening to the wallet, before `Set` gives it a
// check. The test for an empty function keeps the marker hidden in that gap.
void CrewAbilityButton::UpdateCanUpgrade() { Show(canUpgrade, IsCanUpgrade && IsCanUpgrade(AbilityType())); }

// Stricter than the test in `Set`: the type must match and an upgrade by ad must also be possible
// at the moment.
void CrewAbilityButton::UpdateAdsIcon(std::optional<CrewAbilityType> adsAbilityType, bool canUpgradeByAds) {
    Show(adsMarker, canUpgradeByAds && adsAbilityType && *adsAbilityType == AbilityType());
}

void CrewAbilityButton::Select() { Show(selected, true); }

void CrewAbilityButton::Deselect() { Show(selected, false); }

// The panel's bar is asked to refill last, after the base class has dealt with the click.
void CrewAbilityButton::OnPointerClick(const PointerEvent& event) {
    SelectButton::OnPointerClick(event);
    PlayTapSound();
    if (_crewButtonClicked) _crewButtonClicked();
}

// The wallet is followed only while the button is enabled, so that a change in resources refreshes
// the upgrade marker. `OnDisabled` has to unsubscribe the same object and method, or the wallet
// would go on calling a disabled button.
void CrewAbilityButton::OnEnabled() {
    Player::Resources().OnChanged.Subscribe(this, &CrewAbilityButton::OnWalletChanged);
}

void CrewAbilityButton::OnDisabled() {
    Player::Resources().OnChanged.Unsubscribe(this, &CrewAbilityButton::OnWalletChanged);
}

void UICrewMember::Describe(Fields<UICrewMember>& fields) {
    fields.Required("avatar", &UICrewMember::avatar)
        .Required("memberName", &UICrewMember::memberName)
        .Required("perksTitle", &UICrewMember::perksTitle)
        .Required("abilityTemplate", &UICrewMember::abilityTemplate)
        .Required("abilitiesHolder", &UICrewMember::abilitiesHolder);
}

void UICrewMember::Set(const CrewMemberInfo& member, const CrewAbilities& abilities,
                       std::function<void(const CrewAbility&)> onSelectAbility, CrewAbilityCheck isCanUpgrade,
                       std::optional<CrewAbilityType> abilityTypeForAds, std::function<void()> crewButtonClicked) {
    Log::Info("Crew member setup started: {}", member.MemberType());
    avatar->SetSprite(member.Avatar());
    memberName->SetText(StringUtils::GetName(member.MemberType(), true));
    perksTitle->SetTerm(member.AbilitiesTitleKey());
    // The buttons are rebuilt from nothing, so a second `Set` replaces the earlier ones and does
    // not add to them.
    abilitiesPool.Clear();
    int number = 1;
    for (const auto& [type, ability] : abilities) {
        const Ref<CrewAbilityButton> button = abilitiesPool.Add(abilityTemplate, abilitiesHolder);
        // Switches the button on whatever the template's own state is.
        button->GetObject()->SetActive(true);
        // The callbacks are copied here and not moved, since the next buttons of the loop need
        // them too.
        button->Set(ability, isCanUpgrade, abilityTypeForAds, crewButtonClicked);
        button->OnSelect = onSelectAbility;
        button->GetObject()->SetName(fmt::format("{}{}", abilityTemplate->GetObject()->Name(), number++));
    }
    Log::Info("Crew member setup finished: {}", member.MemberType());
}

// Selects and deselects in one pass, so a row that lacks `type` ends with nothing selected. This
// lets the screen send the same type to every row and clear the previous choice wherever it was.
void UICrewMember::UpdateAbilityButtonsView(CrewAbilityType type) {
    for (const Ref<CrewAbilityButton>& button : abilitiesPool) {
        if (button->AbilityType() == type) {
            button->Select();
        } else {
            button->Deselect();
        }
    }
}

void UICrewMember::UpdateAdsIcon(std::optional<CrewAbilityType> typeForAds, bool canUpgradeByAds) {
    for (const Ref<CrewAbilityButton>& button : abilitiesPool) button->UpdateAdsIcon(typeForAds, canUpgradeByAds);
}

// The delta tweener is stopped before it is put back to 0, so that a running play cannot move it
// on again. `bar` is used untested because both panels require it.
void CrewAbilityLook::Reset() const {
    if (updateAnimation) updateAnimation->ResetAnimation();
    bar->StopAnimation();
    if (deltaTweener) {
        deltaTweener->Stop();
        deltaTweener->SetProgress(0);
    }
}

void CrewAbilityLook::Animate(float current, float gain) const {
    PlayInterfaceSound("DeliveryNotification");
    if (updateAnimation) updateAnimation->PlayAnimation();
    bar->AnimateFill(current, gain);
    if (deltaTweener) deltaTweener->Play(true);
}

// When the gain is hidden, the bar is given 0 in its place. With a value of 30 and a gain of 5 it
// receives 30 and 5, but 30 and 0 at the highest level. The delta text is written either way and
// only its object is switched off.
void CrewAbilityLook::Show(CrewAbilityType type, float current, float gain, bool showDelta, Scope scope) const {
    value->SetText(CrewHelper::GetValueString(type, current));
    delta->SetText(CrewHelper::GetValueString(type, gain));
    delta->GetObject()->SetActive(showDelta);
    if (deltaIco) deltaIco->GetObject()->SetActive(showDelta);
    bar->Set(scope, current, showDelta ? gain : 0);
}

void UICrewAbilityUpgrade::Describe(Fields<UICrewAbilityUpgrade>& fields) {
    fields.Required("titleText", &UICrewAbilityUpgrade::titleText)
        .Required("abilityName", &UICrewAbilityUpgrade::abilityName)
        .Required("level", &UICrewAbilityUpgrade::level)
        .Required("type", &UICrewAbilityUpgrade::type)
        .Required("value", &UICrewAbilityUpgrade::value)
        .Required("delta", &UICrewAbilityUpgrade::delta)
        .Add("titleIco", &UICrewAbilityUpgrade::titleIco)
        .Required("ico", &UICrewAbilityUpgrade::ico)
        .Add("deltaIco", &UICrewAbilityUpgrade::deltaIco)
        .Required("bar", &UICrewAbilityUpgrade::bar)
        .Add("deltaTweener", &UICrewAbilityUpgrade::deltaTweener)
        .Add("updateAnimation", &UICrewAbilityUpgrade::updateAnimation)
        .Add("barFillAnimation", &UICrewAbilityUpgrade::_barFillAnimation)
        .Operation("UpdateStats", &UICrewAbilityUpgrade::UpdateStats);
}

void UICrewAbilityUpgrade::Set(const CrewMemberInfo& member, const CrewAbility& ability,
                               const CrewAbilityData& nextLevelAbilityData, CrewAbilityCheck isMaxLevel, int levels,
                               Scope abilityScope, bool animateUpdate) {
    // Everything is stored before anything is drawn, because `DeltaValue`, `ShowDelta` and a later
    // `UpdateStats` take no arguments and read these fields.
    CurrentAbility = ability;
    NextLevelAbilityData = nextLevelAbilityData;
    isMaxLevelCheck = std::move(isMaxLevel);
    AbilityScope = abilityScope;
    maxLevel = levels;

    // The localisation key is composed from the member's type, so a new type needs an entry of its
    // own under this pattern.
    titleText->SetTerm(fmt::format("UI/Crew.Member.{0}.Skill", member.MemberType()));
    if (titleIco) titleIco->SetSprite(member.Rank());
    ico->SetSprite(ability.info.Ico());
    abilityName->SetText(StringUtils::GetName(ability.info.AbilityType(), true));
    type->SetText(StringUtils::GetEffectName(ability.info.AbilityType(), true));

    // Done on both paths: an upgrade still playing for the ability shown before must not run on
    // over the new one.
    Look().Reset();
    if (animateUpdate) {
        // The level, value and gain labels keep their old contents here until the animation calls
        // `UpdateStats`. The titles, names and icons above are already the new ones.
        Look().Animate(CurrentAbility.data.value, DeltaValue());
    } else {
        UpdateStats();
    }
}

// At level 3 of 10, with a value of 12 now and 15 next, the level reads 3/10 and the gain is 3.
// The gain is hidden when there is no check for the highest level or when that check says it is
// reached.
void UICrewAbilityUpgrade::UpdateStats() {
    const CrewAbilityType ability = CurrentAbility.info.AbilityType();
    level->SetText(fmt::format("{}/{}", CurrentAbility.data.level, maxLevel));
    Look().Show(ability, CurrentAbility.data.value, DeltaValue(), ShowDelta(), AbilityScope);
}

void UICrewAbilityUpgrade::UpdateBar() {
    if (_barFillAnimation) _barFillAnimation->Play(true);
}

void UICrew::Describe(Fields<UICrew>& fields) {
    fields.Required("crewMemberTemplate", &UICrew::crewMemberTemplate)
        .Required("crewMembersHolder", &UICrew::crewMembersHolder)
        .Required("selectedAbilityInfo", &UICrew::selectedAbilityInfo)
        .Required("buyButton", &UICrew::buyButton)
        .Required("buyButtonUpdate", &UICrew::buyButtonUpdate)
        .Add("updateButtonDelay", &UICrew::updateButtonDelay)
        .Required("upgradeForAdsButton", &UICrew::upgradeForAdsButton)
        .Required("adsButtonText", &UICrew::adsButtonText);
}

void UICrew::OnCreated() {
    UIElement::OnCreated();
    // The icon is part of the text, as a sprite tag in front of the localised word. Nothing in it
    // depends on the ability, so it is written once here and not in `Set`.
    adsButtonText->SetText("<sprite=\"AdsIcon\" index=0 tint=1> " + Loc::Localized("UI/Upgrade"));
}

// Fills the rows and marks the selected button only. The panel and the two upgrade buttons are
// filled by their own calls.
void UICrew::Set(const CrewMap& data, std::function<void(const CrewAbility&)> onSelectAbility,
                 CrewAbilityType selectedCrewAbilityType, CrewAbilityCheck isCanUpgrade,
                 std::optional<CrewAbilityType> abilityTypeForAds) {
    Log::Info("UICrew setup started");
    crewMembersPool.Clear();
    int number = 1;
    for (const auto& [member, abilities] : data) {
        const Ref<UICrewMember> row = crewMembersPool.Add(crewMemberTemplate, crewMembersHolder);
        row->GetObject()->SetActive(true);
        // The lambda holds a plain `this`, which relies on the rows not outliving the screen whose
        // pool holds them.
        row->Set(member, abilities, onSelectAbility, isCanUpgrade, abilityTypeForAds,
                 [this] { OnCrewButtonClicked(); });
        row->GetObject()->SetName(fmt::format("{}{}", crewMemberTemplate->GetObject()->Name(), number++));
    }
    Log::Info("UICrew setup finished");
    Log::Info("UICrew update ability started");
    // Must follow the loop, because each button's own `Set` ends by deselecting it.
    UpdateAbilityButtonsView(selectedCrewAbilityType);
    Log::Info("UICrew update ability finished");
}

void UICrew::OnCrewButtonClicked() {
    if (selectedAbilityInfo) selectedAbilityInfo->UpdateBar();
}

void UICrew::UpdateAbilityButtonsView(CrewAbilityType type) {
    for (const Ref<UICrewMember>& row : crewMembersPool) row->UpdateAbilityButtonsView(type);
}

void UICrew::SetAbilityInfo(const CrewMemberInfo& member, const CrewAbility& ability,
                            const CrewAbilityData& nextLevelAbilityData, CrewAbilityCheck isMaxLevelCheck, int maxLevel,
                            Scope abilityScope, bool animateUpdate) {
    selectedAbilityInfo->Set(member, ability, nextLevelAbilityData, std::move(isMaxLevelCheck), maxLevel, abilityScope,
                             animateUpdate);
}

// Changes the text and the colour alone. The click action is set apart from this, in
// `SetBuyButton`, as this method may run later than the action is replaced.
void UICrew::ShowBuyButton(const CrewAbilityData& abilityToBuy, bool isMaxLevel) {
    buyButton->SetText(
        isMaxLevel ? Text::ToUpper(Loc::Localized("UI/Max"))
                   : Loc::Localized("UI/Upgrade") + " " +
                         ResourcePackHelper::GetBBTextOutlined(abilityToBuy.GetCostData().GetResourcePack(), 0));
    buyButton->SetViewPreset(isMaxLevel ? ButtonViewPreset::gray : ButtonViewPreset::green);
}

void UICrew::SetBuyButton(const CrewAbilityData& abilityToBuy, std::function<void(const CrewAbilityData&)> buyAction,
                          bool isMaxLevel, bool animateUpdate) {
    // Cancels a change still waiting from an earlier call. With a delay of 0.5 s, an upgrade at 0
    // s followed by another ability chosen at 0.3 s would otherwise get the first ability's price
    // back at 0.5 s.
    buyButtonUpdate->Stop();
    if (animateUpdate) {
        // The delayed call may come when the screen is gone, so it carries a reference it can
        // test, which a bare `this` would not allow.
        const Ref<UICrew> self = this;
        buyButtonUpdate->Execute(
            [self, abilityToBuy, isMaxLevel] {
                if (self) self->ShowBuyButton(abilityToBuy, isMaxLevel);
            },
            updateButtonDelay);
    } else {
        ShowBuyButton(abilityToBuy, isMaxLevel);
    }
    // The action is replaced at once even if the label waits, so a press during the delay already
    // acts on the new data. The data is copied into the lambda, and the caller's object need not
    // last. `buyAction` must not be empty, as it is called untested.
    buyButton->SetClickAction([buyAction, abilityToBuy] { buyAction(abilityToBuy); }, true);
}

// Refreshes the button alone, not the panel or the buy button. A type with no button is ignored.
void UICrew::UpdateAbility(const CrewAbility& ability) {
    const Ref<CrewAbilityButton> button = GetCrewAbilityElement(ability.info.AbilityType());
    if (!button) return;
    button->SetAnimate(ability);
    Log::Info("Crew ability updated: {}", ability.info.AbilityType());
}

// Returns the first match in row order, so an ability type is expected to belong to one member
// only. The result is null before `Set` or for a type that is not shown.
Ref<CrewAbilityButton> UICrew::GetCrewAbilityElement(CrewAbilityType type) const {
    for (const Ref<UICrewMember>& row : crewMembersPool)
        for (const Ref<CrewAbilityButton>& button : row->CrewAbilityButtons())
            if (button->AbilityType() == type) return button;
    return nullptr;
}

void UICrew::UpdateUpgradeForAdsButton(bool isVisible, const CrewAbilityData& abilityData,
                                       std::function<void(const CrewAbilityData&)> upgradeAction) {
    upgradeForAdsButton->GetObject()->SetActive(isVisible);
    // Without the clear each update would add one more handler, and after three updates a click
    // would run three upgrades. It drops handlers added from elsewhere as well, so other code
    // should not subscribe to this button.
    upgradeForAdsButton->OnClick.Clear();
    upgradeForAdsButton->OnClick.SubscribeStatic([upgradeAction, abilityData] { upgradeAction(abilityData); });
}

void UICrew::UpdateAdsIcon(std::optional<CrewAbilityType> typeForAds, bool canUpgradeByAds) {
    for (const Ref<UICrewMember>& row : crewMembersPool) row->UpdateAdsIcon(typeForAds, canUpgradeByAds);
}

Ref<RectTransform> UICrew::BuyButtonTransform() const { return RectTransform::Of(buyButton); }

Ref<RectTransform> UICrew::UpgradeForAdsButtonTransform() const { return RectTransform::Of(upgradeForAdsButton); }

}  // namespace GameCore
