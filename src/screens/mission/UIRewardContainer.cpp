/*
 * Keeps the earned total of one resource and counts the shown number up to it. `_resourceAmount`
 * is the true total and changes at once, while `_animationAmount` is the number that the tweens
 * have reached. `ForceAnimation` brings the two together early, and `Reset` sets both to 0. The
 * flight to the header takes its amount from the pack it is given, not from these totals.
 */
#include "screens/mission/UIRewardContainer.h"

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/economy/ResourceHelper.h"
#include "game/profile/Player.h"
#include "screens/mission/ResourcesFly.h"
#include "ui/switchers/StateSwitcher.h"

namespace GameCore {

using namespace Engine;

namespace {

const ResourcesFlySettings CounterFlight{0.4f, 1.0f, 0.5f};

}  // namespace

REGISTER_TYPE(UIRewardContainer, Component);

void UIRewardContainer::Describe(Fields<UIRewardContainer>& fields) {
    fields.Add("titleText", &UIRewardContainer::titleText)
        .Required("amountText", &UIRewardContainer::amountText)
        .Add("stateSwitcher", &UIRewardContainer::stateSwitcher)
        .Add("resourceType", &UIRewardContainer::resourceType);
}

void UIRewardContainer::Set() {
    if (titleText) titleText->SetText(ResourceHelper::GetResourceName(resourceType, true, 1));
    ShowAmount(_resourceAmount);
}

void UIRewardContainer::SetState(bool isWin) {
    if (stateSwitcher) stateSwitcher->Switch(isWin ? "Win" : "Lose");
}

void UIRewardContainer::Reset() {
    // The tweens are stopped before the totals are zeroed, since a running one writes
    // `_animationAmount` and the text and would bring the old count back.
    for (const Tween& tween : _tweens) tween.Kill();
    _tweens.clear();
    _resourceAmount = 0;
    _animationAmount = 0;
}

void UIRewardContainer::AddAmountWithAnimation(const ResourcePack& resourcePack, float duration) {
    AddAmountWithAnimation(resourcePack.Amount(resourceType), duration);
}

void UIRewardContainer::AddAmountWithAnimation(int64_t amount, float duration) {
    // With 100 shown and 50 added, the total is 150 at once and the text counts from 100 to 150.
    // `Amount` therefore never lags behind the animation.
    _resourceAmount += amount;
    const int64_t total = _resourceAmount;
    RewardTween = TweenValue(this, _animationAmount, total, duration,
                             [this](int64_t value) {
                                 _animationAmount = value;
                                 ShowAmount(value);
                             })
                      .SetEase(Ease::InSine)
                      .SetUnscaled()
                      .OnComplete(this, [this] { ShowAmount(_resourceAmount); });
    // Finished tweens are dropped at each new one, so the list holds just those that `Reset` and
    // `ForceAnimation` may still have to end.
    std::erase_if(_tweens, [](const Tween& tween) { return !tween.IsPlaying(); });
    _tweens.push_back(RewardTween);
}

void UIRewardContainer::PlayEffect(const ResourcePack& resourcePack) {
    // The pack is cut down to this container's resource, so its other resources don't fly from
    // here.
    const ResourcePack own{Resource(resourceType, resourcePack.Amount(resourceType))};
    const auto flight = std::make_shared<Sq_ResourcesFly>(own, GetTransform(), CounterFlight);
    // A new level's pay stays out of the header, as the result's header left it: its own window counts it in.
    flight->LeaveOut(Player::Instance()->LevelRewardOutOfHeader());
    StartRoutine(flight->Routine());
}

void UIRewardContainer::ForceAnimation() {
    // Walks over a copy, so that a completion callback that touched `_tweens` could not upset the
    // loop. The amount is then set outright, which also covers the case of no tween at all.
    for (const Tween& tween : std::vector(_tweens)) tween.Complete();
    _tweens.clear();
    _animationAmount = _resourceAmount;
    ShowAmount(_resourceAmount);
}

void UIRewardContainer::ShowAmount(int64_t amount) { amountText->SetText(Text::Format("{0}", amount)); }

}  // namespace GameCore
