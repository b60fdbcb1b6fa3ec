/*
 * Shows a cannon's upgradable parts as pooled select buttons, along with one shared button that
 * buys a level or hurries its delivery. Set rebuilds the pool; each part button works out from its
 * own data whether it can be upgraded, awaits a delivery or is at its last level, then clears its
 * view and switches on what that state needs. Subclasses add a stat bar or a price by overriding
 * those steps. While enabled, part buttons and panel listen to the same delivery timer and pick
 * out the delivery they hold. Taps on the shared button pass through TapOnce, which drops quick
 * repeats.
 */
#include "screens/hangar/UICannonUpgradeSelect.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/ResourceHelper.h"
#include "game/profile/Player.h"
#include "screens/widgets/animations/UIAnimation.h"
#include "screens/widgets/bars/UIBar.h"
#include "screens/widgets/buttons/UIButtonAnimator.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "toolkit/text/Loc.h"
#include "toolkit/text/StringUtils.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UpgradeSelectButtonBase, Selectable);
REGISTER_TYPE(UpgradeSelectButtonBar, UpgradeSelectButtonBase);
REGISTER_TYPE(UpgradeSelectButtonCurrency, UpgradeSelectButtonBase);
REGISTER_TYPE(UICannonUpgradeSelect, UIElement);

namespace {

// Dims the part's icon while its upgrade is on the way; ResetView puts it back to full white.
constexpr float DeliveryIconAlpha = 0.3f;
/// A level bought turns the button into its arrival for gold in place, and an arrival into the next level's purchase:
/// a finger's second tap as quick as this would pay for that too.
constexpr double RepeatTapGuard = 0.35;  ///< real s

// Accepts an empty reference, so optional fields can be shown or hidden without a check at the
// call.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(const Ref<Label>& label, bool shown) {
    if (label) label->GetObject()->SetActive(shown);
}

// An empty pack means a free purchase. The test counts entries, not amounts, so a pack holding an
// entry of 0 still has a price.
bool HasAny(const ResourcePack& pack) { return pack.begin() != pack.end(); }

}  // namespace

void UpgradeSelectButtonBase::Describe(Fields<UpgradeSelectButtonBase>& fields) {
    fields.Required("parameterName", &UpgradeSelectButtonBase::parameterName)
        .Required("levelLabel", &UpgradeSelectButtonBase::levelLabel)
        .Add("parameterIco", &UpgradeSelectButtonBase::parameterIco)
        .Required("upgradeIco", &UpgradeSelectButtonBase::upgradeIco)
        .Required("selected", &UpgradeSelectButtonBase::selected)
        .Add("plusMark", &UpgradeSelectButtonBase::plusMark)
        .Required("deliveryTimer", &UpgradeSelectButtonBase::deliveryTimer)
        .Add("deliveryLabel", &UpgradeSelectButtonBase::deliveryLabel)
        .Required("max", &UpgradeSelectButtonBase::max)
        .Add("upgradeAnimation", &UpgradeSelectButtonBase::upgradeAnimation);
}

// `next` must not be null. The order matters: SetInternal reads `data` and `_installedData` and
// picks the main stat, SetState chooses the view, and Deselect comes after them because the bar
// button's version writes the footer from that stat.
void UpgradeSelectButtonBase::Set(const std::shared_ptr<UpgradeData>& next,
                                  const std::shared_ptr<UpgradeData>& installed,
                                  std::optional<DeliveryData> deliveryData, bool showMark) {
    SelectButton::Set(next);
    // A part with nothing installed falls back to the next level's data, so the code below can use
    // `_installedData` without a null check.
    _installedData = installed ? installed : next;
    _deliveryData = std::move(deliveryData);
    _upgradeType = next->UpgradeType;
    _showMark = showMark;
    SetInternal();
    SetState();
    Deselect();
    if (upgradeAnimation) upgradeAnimation->ResetAnimation();
}

// Level 3 of a part with 10 levels reads "3/10".
void UpgradeSelectButtonBase::ShowLevel(int level) { levelLabel->SetText(fmt::format("{}/{}", level, data->MaxLevel)); }

void UpgradeSelectButtonBase::SetInternal() {
    upgradeIco->SetSprite(data->ViewData.Ico);
    // The first parameter of the installed level stands for the whole part: the name, the icon and
    // the bar button's footer describe this one stat.
    if (!_installedData->Parameters.empty()) _mainParameterData = _installedData->Parameters.begin()->second;
    parameterName->SetTerm(_mainParameterData.Name);
    if (parameterIco) parameterIco->SetSprite(_mainParameterData.Ico);
    ShowLevel(_installedData->Level);
}

// Worked out afresh on each call. The last level wins over a delivery, and a delivery that has
// completed counts as none, so the answer can change from Delivery to CanUpgrade with time, while
// the view follows only at the next SetState.
UpgradeSelectButtonBase::State UpgradeSelectButtonBase::CurrentState() const {
    if (IsMaxLevel()) return State::MaxLevel;
    if (_deliveryData && !_deliveryData->IsComplete()) return State::Delivery;
    return State::CanUpgrade;
}

// The common starting point of the three states. The state methods mostly switch things on, so
// whatever a subclass adds must be hidden in its own ResetView, or it would linger from the state
// before.
void UpgradeSelectButtonBase::ResetView() {
    upgradeIco->SetColor(Color::White);
    Show(deliveryTimer, false);
    Show(deliveryLabel, false);
    Show(max, false);
}

void UpgradeSelectButtonBase::SetState() {
    ResetView();
    switch (CurrentState()) {
        case State::CanUpgrade: SetCanUpgradeState(); break;
        case State::MaxLevel: SetMaxLevelState(); break;
        case State::Delivery: SetDeliveryState(); break;
    }
}

void UpgradeSelectButtonBase::SetMaxLevelState() { Show(max, true); }

void UpgradeSelectButtonBase::SetDeliveryState() {
    Show(deliveryTimer, true);
    Show(deliveryLabel, true);
    upgradeIco->SetColor(Color::White.WithAlpha(DeliveryIconAlpha));
    // Writes the remaining time at once; otherwise the timer would keep its old text until the
    // next tick.
    if (_deliveryData) OnTimerUpdate(*_deliveryData, _deliveryData->SecondsLeft());
}

void UpgradeSelectButtonBase::SetRecommended(bool active) { Show(plusMark, active); }

void UpgradeSelectButtonBase::Select() {
    Show(selected, true);
    // Relies on the order of the enum: values after Passes earn the mark. Select and Deselect work
    // it out alike, so selection does not change it, and a part at its last level never has it.
    SetRecommended(data->RecommendationPass > RecommendationPassType::Passes && !IsMaxLevel());
}

void UpgradeSelectButtonBase::Deselect() {
    Show(selected, false);
    SetRecommended(data->RecommendationPass > RecommendationPassType::Passes && !IsMaxLevel());
}

// The click is handled in each state; only the sound is kept for a part that can be upgraded now.
void UpgradeSelectButtonBase::OnPointerClick(const PointerEvent& event) {
    SelectButton::OnPointerClick(event);
    if (CurrentState() == State::CanUpgrade) PlayInterfaceSound("FlagFlip");
}

void UpgradeSelectButtonBase::PlayUpgradeAnimation() {
    if (upgradeAnimation) upgradeAnimation->PlayAnimation();
}

// Paired with OnDisabled, so a hidden button gets no ticks. An override has to call this one too,
// or its delivery timer stands still.
void UpgradeSelectButtonBase::OnEnabled() {
    DeliveryManager::OnTimerUpdate->Subscribe(this, &UpgradeSelectButtonBase::OnTimerUpdate);
}

void UpgradeSelectButtonBase::OnDisabled() {
    DeliveryManager::OnTimerUpdate->Unsubscribe(this, &UpgradeSelectButtonBase::OnTimerUpdate);
}

void UpgradeSelectButtonBase::OnTimerUpdate(DeliveryData delivery, int secondsLeft) {
    // The event carries the deliveries of other parts as well, so a tick counts only if it equals
    // the delivery held here and that one is still running.
    if (!_deliveryData || _deliveryData->IsComplete() || !(*_deliveryData == delivery)) return;
    deliveryTimer->SetText("<sprite=\"ClockIcon\" index=0> " + StringUtils::SecondsToCooldown(secondsLeft, ":", "00"));
}

void UpgradeSelectButtonBar::Describe(Fields<UpgradeSelectButtonBar>& fields) {
    fields.Required("parameterCurrentValue", &UpgradeSelectButtonBar::parameterCurrentValue)
        .Required("parameterDeltaValue", &UpgradeSelectButtonBar::parameterDeltaValue)
        .Required("bar", &UpgradeSelectButtonBar::bar);
}

void UpgradeSelectButtonBar::Select() {
    UpgradeSelectButtonBase::Select();
    // The change is previewed only on a selected part that can be upgraded now. Passing no
    // upgrades makes SetFooter write the current value with an empty change, which is also how
    // Deselect removes the preview.
    if (CurrentState() == State::CanUpgrade) {
        SetFooter(_mainParameterData, _installedData, data);
    } else {
        SetFooter(_mainParameterData, nullptr, nullptr);
    }
}

void UpgradeSelectButtonBar::Deselect() {
    UpgradeSelectButtonBase::Deselect();
    SetFooter(_mainParameterData, nullptr, nullptr);
}

void UpgradeSelectButtonBar::ResetView() {
    UpgradeSelectButtonBase::ResetView();
    Show(bar->GetObject(), false);
    Show(parameterDeltaValue, false);
}

void UpgradeSelectButtonBar::SetCanUpgradeState() {
    Show(bar->GetObject(), true);
    Show(parameterDeltaValue, true);
}

void UpgradeSelectButtonBar::SetMaxLevelState() {
    UpgradeSelectButtonBase::SetMaxLevelState();
    // The delta label stays hidden, as ResetView left it, because no further level exists to
    // compare with.
    Show(bar->GetObject(), true);
}

// Take a change of -2 on a reverse stat: it is no loss, so the colour is the bar's positive one,
// the sign is "-", and the number's own minus is cut off so that it does not appear twice. Without
// `next` the delta is 0 and both the label and the bar show no change.
void UpgradeSelectButtonBar::SetFooter(const ParameterData& parameter, const std::shared_ptr<UpgradeData>& installed,
                                       const std::shared_ptr<UpgradeData>& next) {
    const float delta = next ? next->GetParameter(parameter.Type).ValueDeltaByUpgrades : 0.0f;
    const bool showDelta = installed && !installed->IsMaxLevel() && delta != 0;
    const bool loss = (delta > 0 && parameter.IsReverse()) || (delta < 0 && !parameter.IsReverse());
    // The sign is written apart from the number, which is therefore shown without one of its own.
    const char* sign = delta < 0 ? "-" : "+";
    std::string amount = ParametersHelper::GetValueString(parameter, delta, true, true);
    if (amount.starts_with('-')) amount.erase(0, 1);

    // A base of 80 with 15 from upgrades gives 95, placed on the bar within the stat's own range.
    const float current = parameter.BaseValue + parameter.ValueDeltaByUpgrades;
    parameterCurrentValue->SetText(ParametersHelper::GetValueString(parameter, current, true, false));
    parameterDeltaValue->SetText(showDelta ? "<color=#" + ToHexRgb(loss ? bar->NegativeColor() : bar->PositiveColor()) +
                                                 ">" + sign + " " + amount
                                           : std::string());
    bar->Set(Scope(parameter.Range.min, parameter.Range.max), current, delta);
}

void UpgradeSelectButtonCurrency::Describe(Fields<UpgradeSelectButtonCurrency>& fields) {
    fields.Required("currencyLabel", &UpgradeSelectButtonCurrency::currencyLabel)
        .Add("positiveColor", &UpgradeSelectButtonCurrency::positiveColor)
        .Add("negativeColor", &UpgradeSelectButtonCurrency::negativeColor)
        .Operation("OnAnimationEvent", &UpgradeSelectButtonCurrency::OnAnimationEvent);
}

// Adds the wallet to the base's timer subscription, since the colour of the price depends on what
// the player holds.
void UpgradeSelectButtonCurrency::OnEnabled() {
    UpgradeSelectButtonBase::OnEnabled();
    Player::Resources().OnChanged.Subscribe(this, &UpgradeSelectButtonCurrency::OnWalletChanged);
}

void UpgradeSelectButtonCurrency::OnDisabled() {
    UpgradeSelectButtonBase::OnDisabled();
    Player::Resources().OnChanged.Unsubscribe(this, &UpgradeSelectButtonCurrency::OnWalletChanged);
}

void UpgradeSelectButtonCurrency::SetInternal() {
    UpgradeSelectButtonBase::SetInternal();
    SetCurrencyLabel();
}

void UpgradeSelectButtonCurrency::SetCurrencyLabel() {
    // Without an upgrade there is no price to read, so the label keeps its text.
    if (!data) return;
    const ResourcePack price = data->Cost();
    bool covered = false;
    for (const Resource& resource : price) covered = covered || Player::Resources().CheckPrice(resource);
    currencyLabel->SetText((covered ? PositiveColor() : NegativeColor()) +
                           ResourcePackHelper::GetBBTextOutlined(price, 0));
}

std::string UpgradeSelectButtonCurrency::PositiveColor() const { return "<color=#" + ToHexRgb(positiveColor) + ">"; }

std::string UpgradeSelectButtonCurrency::NegativeColor() const { return "<color=#" + ToHexRgb(negativeColor) + ">"; }

void UpgradeSelectButtonCurrency::ResetView() {
    UpgradeSelectButtonBase::ResetView();
    Show(currencyLabel, false);
}

void UpgradeSelectButtonCurrency::SetCanUpgradeState() { Show(currencyLabel, true); }

// Adds a second condition to the base's: the mark also needs the flag passed to Set. Set stores
// that flag before it calls Deselect, which ends up here.
void UpgradeSelectButtonCurrency::SetRecommended(bool active) {
    UpgradeSelectButtonBase::SetRecommended(_showMark && active);
}

// Expects Set to have stored the bought level already. After buying level 4 the label goes back to
// 3 as the animation starts, and OnAnimationEvent brings up the 4.
void UpgradeSelectButtonCurrency::PlayUpgradeAnimation() {
    UpgradeSelectButtonBase::PlayUpgradeAnimation();
    ShowLevel(_installedData->Level - 1);
}

// Reached by name through the operation registered in Describe. If the animation does not raise
// it, the label stays one level behind until the next Set.
void UpgradeSelectButtonCurrency::OnAnimationEvent() { ShowLevel(_installedData->Level); }

void UICannonUpgradeSelect::Describe(Fields<UICannonUpgradeSelect>& fields) {
    fields.Required("template", &UICannonUpgradeSelect::template_)
        .Required("contentHolder", &UICannonUpgradeSelect::contentHolder)
        .Add("dunmarTweener", &UICannonUpgradeSelect::_dunmarTweener)
        .Required("upgradeButton", &UICannonUpgradeSelect::upgradeButton)
        .Add("upgradeButtonTweenerSwitch", &UICannonUpgradeSelect::upgradeButtonTweenerSwitch)
        .Add("speedUpButton", &UICannonUpgradeSelect::speedUpButton);
}

void UICannonUpgradeSelect::Set(const CannonData& cannonData, const UpgradeDataList& upgradesData,
                                const UpgradeDataList& installedUpgradesData,
                                const std::vector<DeliveryData>& deliveriesData,
                                std::function<void(const std::shared_ptr<UpgradeData>&)> onSelect,
                                bool showRecommendationUpgrade) {
    _cannonData = cannonData;
    _upgradesData = upgradesData;
    _installedUpgradesData = installedUpgradesData;
    _deliveriesData = deliveriesData;
    // Detaches the shared button from the previous delivery, so timer ticks stop rewriting its
    // text until SetUpgradeButton names a new one.
    _deliveryData.reset();
    buttonsPool.Clear();
    for (const auto& next : upgradesData) {
        const std::shared_ptr<UpgradeData> installed =
            UpgradeHelper::FindUpgrade(installedUpgradesData, next->UpgradeType);
        std::optional<DeliveryData> delivery;
        // The first delivery for the part is taken; a part without one gets an empty optional and
        // cannot enter the Delivery state.
        for (const DeliveryData& entry : deliveriesData)
            if (entry.upgradeType == next->UpgradeType) {
                delivery = entry;
                break;
            }
        const Ref<UpgradeSelectButtonBase> button = buttonsPool.Add(template_, contentHolder);
        button->GetObject()->SetActive(true);
        button->Set(next, installed, delivery, showRecommendationUpgrade);
        button->OnSelect = onSelect;
    }
}

// Deselects the other buttons in the same pass, so one part's preview disappears as another's
// appears. A type without a button leaves nothing selected.
void UICannonUpgradeSelect::UpdateButtonsView(UpgradeType type) {
    for (const Ref<UpgradeSelectButtonBase>& button : buttonsPool) {
        if (button->GetUpgradeType() == type) {
            button->Select();
        } else {
            button->Deselect();
        }
    }
}

void UICannonUpgradeSelect::DeselectAll() {
    for (const Ref<UpgradeSelectButtonBase>& button : buttonsPool) button->Deselect();
}

// `selectedUpgradeData` is needed even at the last level, because its type goes to TapOnce. The
// buy action is bound in that case too, so the caller's action is what decides about a tap on the
// grey button.
void UICannonUpgradeSelect::SetUpgradeButton(const std::shared_ptr<UpgradeData>& selectedUpgradeData, bool isMaxLevel,
                                             std::function<void(const std::shared_ptr<UpgradeData>&)> buyAction) {
    // Must be forgotten here, or the next timer tick would replace the purchase text with the
    // price of a delivery.
    _deliveryData.reset();
    if (upgradeButtonTweenerSwitch) upgradeButtonTweenerSwitch->SetClickTweener(isMaxLevel ? 1 : 0);
    HideSpeedUpButton();
    ShowUpgradeButton();
    upgradeButton->SetViewPreset(isMaxLevel ? ButtonViewPreset::gray : ButtonViewPreset::green);
    upgradeButton->SetText(isMaxLevel ? Loc::Localized("UI/MaxLevel")
                                      : Loc::Localized("UI/Upgrade") + " " +
                                            ResourcePackHelper::GetBBTextOutlined(selectedUpgradeData->Cost(), 1));
    upgradeButton->SetClickAction(
        TapOnce(selectedUpgradeData->UpgradeType, [buyAction, selectedUpgradeData] { buyAction(selectedUpgradeData); }),
        true);
}

// Keeps the delivery so that OnTimerUpdate can refresh the text. The label starts from the initial
// cost and changes to the current cost with the first matching tick. The ad button is left alone;
// UpdateSpeedUpButton looks after it.
void UICannonUpgradeSelect::SetUpgradeButton(const DeliveryData& deliveryData,
                                             std::function<void(const DeliveryData&)> buyAction) {
    _deliveryData = deliveryData;
    ShowUpgradeButton();
    upgradeButton->SetViewPreset(ButtonViewPreset::green);
    upgradeButton->SetText(Loc::Localized("UI/Upgrade.SpeedUp") + " " +
                           ResourcePackHelper::GetBBTextOutlined(deliveryData.InitialCost(), 1));
    upgradeButton->SetClickAction(
        TapOnce(deliveryData.upgradeType, [buyAction, deliveryData] { buyAction(deliveryData); }), true);
}

// The gesture is remembered in the panel, not in the returned function. Buying a level and
// hurrying its delivery bind different functions to the same button, and this shared memory lets a
// tap on the first hold back the second. A tap for another part passes at once.
std::function<void()> UICannonUpgradeSelect::TapOnce(UpgradeType part, std::function<void()> action) {
    return [this, part, action = std::move(action)] {
        // Input is read as a frame starts, so a tap that arrives now may have been made as early as the last frame's
        // start: it counts only if the change had been on screen for the guard's length by then. A finger that keeps
        // tapping is still making the gesture that spent, however long it goes on, so it must also have rested for the
        // guard's length since its last tap.
        const double now = Time::PreciseNow(true);
        const double madeAfter = now - Time::UnscaledDelta();
        // Say a tap is accepted at 10.00 and its change is on screen at 10.02, with frames of
        // 0.02. A tap at 10.30 counts as made at 10.28, before 10.37, and is dropped. One at 10.60
        // is past that but within 0.35 of the tap at 10.30, so it is dropped too. One at 11.00
        // counts as 10.98, past 10.95, and acts.
        const bool sameGesture =
            _tappedPart == part && (!_changeShownAt || madeAfter < *_changeShownAt + RepeatTapGuard ||
                                    madeAfter < _lastTapAt + RepeatTapGuard);
        // Stored before the return, so a dropped tap also restarts the rest the finger has to
        // take.
        _lastTapAt = now;
        if (sameGesture) return;
        _tappedPart = part;
        _tappedFrame = Time::Frame();
        // While this is empty, further taps for the part are dropped whatever the time. It is
        // cleared before the action runs, so the guard is already in place for whatever the action
        // changes.
        _changeShownAt.reset();
        StartRoutine(NoteWhenChangeIsShown(_tappedFrame));
        action();
    };
}

Routine UICannonUpgradeSelect::NoteWhenChangeIsShown(int tapFrame) {
    // What the tap changed is drawn at the end of its frame, however long that frame takes, and is on screen from the
    // next one's start; a tap queued meanwhile arrives before this resumes.
    co_await NextFrame;
    // If a tap for another part was accepted in a later frame, `_tappedFrame` has moved on and
    // this routine must not supply the time for that newer change.
    if (_tappedFrame == tapFrame) _changeShownAt = Time::PreciseNow(true);
}

// Changes the text and may hide the ad button; the click action stays as SetUpgradeButton bound
// it. Ticks of other deliveries are ignored, as are those that come while the button offers a
// purchase.
void UICannonUpgradeSelect::OnTimerUpdate(DeliveryData delivery, int) {
    if (!_deliveryData || !(*_deliveryData == delivery)) return;
    const ResourcePack price = delivery.CurrentCost();
    // An arrival that costs nothing is not worth an ad.
    if (!HasAny(price)) HideSpeedUpButton();
    upgradeButton->SetText(HasAny(price) ? Loc::Localized("UI/Upgrade.SpeedUp") + " " +
                                               ResourcePackHelper::GetBBTextOutlined(price, 1)
                                         : Loc::Localized("UI/Common.Free"));
}

void UICannonUpgradeSelect::UpdateSpeedUpButton(const DeliveryData& deliveryData,
                                                std::function<void(const DeliveryData&)> speedUpForAds) {
    if (!speedUpButton) return;
    // Dropped before the cost is checked, so a button that ends up hidden does not keep the action
    // of an earlier delivery.
    speedUpButton->SetClickAction({}, false);
    if (!HasAny(deliveryData.CurrentCost())) {
        HideSpeedUpButton();
        return;
    }
    speedUpButton->GetObject()->SetActive(true);
    speedUpButton->SetClickAction([speedUpForAds, deliveryData] { speedUpForAds(deliveryData); }, true);
}

void UICannonUpgradeSelect::HideSpeedUpButton() {
    if (speedUpButton) speedUpButton->GetObject()->SetActive(false);
}

// Without `forgetDelivery` the delivery stays and ticks go on updating the hidden button, so
// ShowUpgradeButton can bring it back with a current price.
void UICannonUpgradeSelect::HideUpgradeButton(bool forgetDelivery) {
    upgradeButton->GetObject()->SetActive(false);
    if (!forgetDelivery) return;
    _deliveryData.reset();
    HideSpeedUpButton();
}

void UICannonUpgradeSelect::ShowUpgradeButton() { upgradeButton->GetObject()->SetActive(true); }

bool UICannonUpgradeSelect::IsUpgradeButtonActive() const { return upgradeButton->GetObject()->IsActiveSelf(); }

void UICannonUpgradeSelect::TryImitateClick(UpgradeType type) {
    // Takes the same path as a real click, sound included, with a default event. A part without a
    // button is skipped.
    if (const Ref<UpgradeSelectButtonBase> button = GetButtonElement(type)) button->OnPointerClick({});
}

Ref<UpgradeSelectButtonBase> UICannonUpgradeSelect::GetButtonElement(UpgradeType type) const {
    for (const Ref<UpgradeSelectButtonBase>& button : buttonsPool)
        if (button->GetUpgradeType() == type) return button;
    return nullptr;
}

// `elementNumber` counts from 1, so the third button gives 3, and 0 goes with a null result. The
// data is compared by pointer: a separate copy with equal contents is not found.
Ref<UpgradeSelectButtonBase> UICannonUpgradeSelect::GetButtonElement(const std::shared_ptr<UpgradeData>& data,
                                                                     int& elementNumber) const {
    elementNumber = 0;
    if (!data) return nullptr;
    for (int index = 0; index < buttonsPool.Count(); index++) {
        if (buttonsPool[index]->Data() != data) continue;
        elementNumber = index + 1;
        return buttonsPool[index];
    }
    return nullptr;
}

Ref<RectTransform> UICannonUpgradeSelect::UpgradeButtonTransform() const { return RectTransform::Of(upgradeButton); }

Ref<RectTransform> UICannonUpgradeSelect::SpeedUpButtonTransform() const { return RectTransform::Of(speedUpButton); }

void UICannonUpgradeSelect::OnEnabled() {
    DeliveryManager::OnTimerUpdate->Subscribe(this, &UICannonUpgradeSelect::OnTimerUpdate);
    // The tweener is played only when the player's upgrades have a save.
    if (_dunmarTweener && Player::Instance()->UpgradesData.HasSave()) _dunmarTweener->Play(true);
}

void UICannonUpgradeSelect::OnDisabled() {
    DeliveryManager::OnTimerUpdate->Unsubscribe(this, &UICannonUpgradeSelect::OnTimerUpdate);
    // Its routines end here; the screen shown again is a new gesture.
    _tappedPart.reset();
}

}  // namespace GameCore
