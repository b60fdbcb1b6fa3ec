/*
 * Fills one reward row and fades it in. SetReward stores the pack and whether the row applies, and
 * PlayAnimation later reads that flag to choose the final opacity, so the reward must be set
 * first. Only the canvas group is required; setters for the other parts skip those that a layout
 * leaves out.
 */
#include "screens/mission/UIBountyContainer_Horizontal.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/economy/ResourceHelper.h"
#include "toolkit/text/Convert.h"
#include "ui/switchers/StateSwitcher.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(UIBountyContainer_Horizontal, Component);

void UIBountyContainer_Horizontal::Describe(Fields<UIBountyContainer_Horizontal>& fields) {
    fields.Required("canvasGroup", &UIBountyContainer_Horizontal::canvasGroup)
        .Add("titleText", &UIBountyContainer_Horizontal::titleText)
        .Add("silverRewardText", &UIBountyContainer_Horizontal::silverRewardText)
        .Add("expRewardText", &UIBountyContainer_Horizontal::expRewardText)
        .Add("badgeText", &UIBountyContainer_Horizontal::badgeText)
        .Add("stateSwitcher", &UIBountyContainer_Horizontal::stateSwitcher)
        .Add("iconImage", &UIBountyContainer_Horizontal::iconImage)
        .Add("rewardPrefix", &UIBountyContainer_Horizontal::rewardPrefix);
}

void UIBountyContainer_Horizontal::SetReward(const ResourcePack& resourcePack, bool isActive) {
    // The whole pack is kept, including resources that have no label in the row.
    RewardPack = resourcePack;
    IsActive = isActive;
    const auto amount = [&](ResourceType type) {
        return ResourceHelper::BBCode(type, 2) + " " + rewardPrefix +
               Utils::Convert::ToStringWithPostfix(static_cast<double>(resourcePack.Amount(type)));
    };
    if (expRewardText) expRewardText->SetText(amount(ResourceType::PlayerEXP));
    if (silverRewardText) silverRewardText->SetText(amount(ResourceType::SoftCurrency));
}

// Writes the same value that the fade drives, so it serves to set the starting point before
// PlayAnimation.
void UIBountyContainer_Horizontal::SetAlpha(float alpha) { canvasGroup->SetAlpha(alpha); }

void UIBountyContainer_Horizontal::SetTitle(std::string text) {
    if (titleText) titleText->SetText(std::move(text));
}

void UIBountyContainer_Horizontal::SetState(bool isWin) {
    if (stateSwitcher) stateSwitcher->Switch(isWin ? "Win" : "Lose");
}

// The value is already in percent: 25 reads as +25%. It is the label's parent that is switched, so
// whatever else sits under that parent appears and vanishes with the text.
void UIBountyContainer_Horizontal::SetBadge(float value) {
    if (!badgeText) return;
    badgeText->GetTransform()->Parent()->GetObject()->SetActive(value != 0);
    badgeText->SetText(Text::Format("+{0}%", value));
}

void UIBountyContainer_Horizontal::PlayAnimation(float delay) {
    const Ref<CanvasGroup> group = canvasGroup;
    // The target is fixed at this moment: 1 for an active row and 0.4 for an inactive one. A later
    // SetReward does not redirect a fade that has begun.
    BountyTween = TweenProperty(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, IsActive ? 1.0f : InactiveAlpha,
                                TweenDuration)
                      .SetEase(Ease::InOutElastic)
                      .SetDelay(delay)
                      .SetUnscaled();
}

// Acts on the tween stored by the latest PlayAnimation.
void UIBountyContainer_Horizontal::ForceAnimation() { BountyTween.Complete(); }

}  // namespace GameCore
