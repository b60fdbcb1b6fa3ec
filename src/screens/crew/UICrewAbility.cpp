/*
 * Shows one ability in a compact panel, and its levels as a column that turns until the current
 * level lies under a fixed selection mark. The panel stores its data, resets the shared look and
 * then either animates or writes the texts. The column makes an element for each level, and a
 * coroutine moves the scroll content when the level changes. After each move the elements are
 * blended between their inactive and active looks by their distance from the mark. The position
 * formulas rely on elements of equal height, evenly spaced and numbered from 1.
 */
#include "screens/crew/UICrewAbility.h"

#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/ResourceHelper.h"
#include "screens/widgets/animations/UIAnimation.h"
#include "screens/widgets/bars/UIBar.h"
#include "toolkit/text/Loc.h"
#include "toolkit/text/StringUtils.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UICrewAbility, Component);
REGISTER_TYPE(UICrewAbilityScroll_Element, Component);
REGISTER_TYPE(UICrewAbilityScroll, Component);

void UICrewAbility::Describe(Fields<UICrewAbility>& fields) {
    fields.Required("title", &UICrewAbility::title)
        .Required("level", &UICrewAbility::level)
        .Required("type", &UICrewAbility::type)
        .Required("value", &UICrewAbility::value)
        .Required("delta", &UICrewAbility::delta)
        .Required("ico", &UICrewAbility::ico)
        .Add("deltaIco", &UICrewAbility::deltaIco)
        .Add("deltaTweener", &UICrewAbility::deltaTweener)
        .Add("updateAnimation", &UICrewAbility::updateAnimation)
        .Required("bar", &UICrewAbility::bar)
        .Operation("UpdateStats", &UICrewAbility::UpdateStats);
}

void UICrewAbility::Set(const CrewAbility& ability, const CrewAbilityData& nextLevelAbilityData,
                        CrewAbilityCheck isMaxLevel, Scope abilityScope, bool animateUpdate) {
    CurrentAbility = ability;
    NextLevelAbilityData = nextLevelAbilityData;
    isMaxLevelCheck = std::move(isMaxLevel);
    AbilityScope = abilityScope;

    title->SetText(StringUtils::GetName(ability.info.AbilityType(), true));
    type->SetText(StringUtils::GetEffectName(ability.info.AbilityType(), true));
    ico->SetSprite(ability.info.Ico());

    // Only a bundle of this panel's references, made on the spot, so it keeps no state between
    // calls.
    const CrewAbilityLook look{value, delta, deltaIco, bar, deltaTweener, updateAnimation};
    look.Reset();
    if (animateUpdate) {
        // The level, value and gain labels stay as they were until `UpdateStats` is called as an
        // operation.
        look.Animate(CurrentAbility.data.value, DeltaValue());
    } else {
        UpdateStats();
    }
}

void UICrewAbility::UpdateStats() {
    level->SetText(fmt::format("{}{}", Loc::Localized("UI/Lvl"), CurrentAbility.data.level));
    const CrewAbilityLook look{value, delta, deltaIco, bar, deltaTweener, updateAnimation};
    look.Show(CurrentAbility.info.AbilityType(), CurrentAbility.data.value, DeltaValue(), ShowDelta(), AbilityScope);
}

void UICrewAbilityScroll_Element::Describe(Fields<UICrewAbilityScroll_Element>& fields) {
    fields.Required("level", &UICrewAbilityScroll_Element::level)
        .Required("value", &UICrewAbilityScroll_Element::value)
        .Required("cost", &UICrewAbilityScroll_Element::cost)
        .Add("activeValueColor", &UICrewAbilityScroll_Element::activeValueColor)
        .Add("activeColor", &UICrewAbilityScroll_Element::activeColor)
        .Add("inactiveColor", &UICrewAbilityScroll_Element::inactiveColor)
        .Add("activeSize", &UICrewAbilityScroll_Element::activeSize)
        .Add("inactiveSize", &UICrewAbilityScroll_Element::inactiveSize)
        .Add("acitveAlpha", &UICrewAbilityScroll_Element::acitveAlpha)
        .Add("inactiveAlpha", &UICrewAbilityScroll_Element::inactiveAlpha)
        .Add("colorCurve", &UICrewAbilityScroll_Element::colorCurve)
        .Add("sizeCurve", &UICrewAbilityScroll_Element::sizeCurve)
        .Add("alphaCurve", &UICrewAbilityScroll_Element::alphaCurve)
        .Required("group", &UICrewAbilityScroll_Element::group)
        .Required("rect", &UICrewAbilityScroll_Element::rect);
}

void UICrewAbilityScroll_Element::Set(const CrewAbilityData& row) {
    _data = row;
    level->SetText(fmt::format("{}{}", Loc::Localized("UI/Lvl"), row.level));
    value->SetText(CrewHelper::GetValueString(row.crewAbilityType, row.value));
    cost->SetText(ResourcePackHelper::GetBBTextOutlined(row.GetCostData().GetResourcePack(), 0));
    // Starts inactive; the column sets the real look once its content is in place.
    LerpVisual(0);
}

float UICrewAbilityScroll_Element::Height() const { return rect->Size().y; }

// 0 is the inactive look and 1 the active one, each property following its own curve. The curve
// results are clamped, so an overshooting curve cannot pass either end. With alphas of 0.4 and 1
// and a curve result of 0.5, the group gets 0.7.
void UICrewAbilityScroll_Element::LerpVisual(float progress) {
    group->SetAlpha(inactiveAlpha + (acitveAlpha - inactiveAlpha) * Clamp01(alphaCurve.Evaluate(progress)));
    const float colorShare = Clamp01(colorCurve.Evaluate(progress));
    level->SetColor(Lerp(inactiveColor, activeColor, colorShare));
    cost->SetColor(Lerp(inactiveColor, activeColor, colorShare));
    value->SetColor(Lerp(inactiveColor, activeValueColor, colorShare));
    const Vector3 size = Lerp(inactiveSize, activeSize, Clamp01(sizeCurve.Evaluate(progress)));
    // The labels are scaled and not the element, so `Height` stays the same and the positions
    // computed from it still hold.
    for (const Ref<Label>& label : {level, value, cost}) label->GetTransform()->SetLocalScale(size);
}

void UICrewAbilityScroll::Describe(Fields<UICrewAbilityScroll>& fields) {
    fields.Required("scrollElementTemplate", &UICrewAbilityScroll::scrollElementTemplate)
        .Required("scrollElementsHolder", &UICrewAbilityScroll::scrollElementsHolder)
        .Required("scrollView", &UICrewAbilityScroll::scrollView)
        .Required("selection", &UICrewAbilityScroll::selection)
        .Add("selectionTweener", &UICrewAbilityScroll::selectionTweener)
        .Add("curve", &UICrewAbilityScroll::curve)
        .Add("duration", &UICrewAbilityScroll::duration)
        .Add("isReverse", &UICrewAbilityScroll::isReverse);
}

void UICrewAbilityScroll::OnCreated() {
    // The column turns only when told to.
    scrollView->SetEnabled(false);
}

void UICrewAbilityScroll::Set(const CrewAbilityData& current, const std::vector<CrewAbilityData>& abilitiesData) {
    // A turn still under way would go on moving the content while the elements are replaced.
    StopAllRoutines();
    elementsPool.Clear();
    _selectedElement = nullptr;
    // Sorts a copy, leaving the caller's list in its own order.
    std::vector<CrewAbilityData> rows = abilitiesData;
    std::ranges::stable_sort(rows, [this](const CrewAbilityData& a, const CrewAbilityData& b) {
        return isReverse ? a.level > b.level : a.level < b.level;
    });
    for (const CrewAbilityData& row : rows) {
        const Ref<UICrewAbilityScroll_Element> element =
            elementsPool.Add(scrollElementTemplate, scrollElementsHolder->GetTransform());
        element->GetObject()->SetActive(true);
        element->Set(row);
        if (row.level == current.level) _selectedElement = element;
    }
    if (selectionTweener) {
        selectionTweener->Stop();
        selectionTweener->SetProgress(0);
    }
    // Jumps straight to the current level without a turn. If no row has that level, the content
    // stays where it was.
    if (_selectedElement) scrollView->Content()->SetAnchoredPosition(TargetOf(*_selectedElement));
    // Comes after the placing, since the look depends on where the content stands.
    UpdateElementsLook();
}

// The distance from the column's start to the element's centre. With a spacing of 10 and a height
// of 100, slot 3 lies at 10 * 2 + 100 * 2.5 = 270. In reverse the slots are counted from the other
// end, so index 5 of 5 takes slot 1; this needs indices without gaps.
float UICrewAbilityScroll::ElementPosition(const UICrewAbilityScroll_Element& element) const {
    const float index = static_cast<float>(isReverse ? elementsPool.Count() - element.Index() + 1 : element.Index());
    return scrollElementsHolder->Spacing() * (index - 1) + element.Height() * (index - 0.5f);
}

// The mark's y counts as an offset up from the middle of the view: a view 600 high with the mark
// at 50 gives 250.
float UICrewAbilityScroll::ViewCentre() const {
    return RectTransform::Of(scrollView)->Size().y * 0.5f - selection->AnchoredPosition().y;
}

// Keeps x and shifts the column by the difference: an element at 270 with the mark at 250 needs an
// offset of 20. Early elements give a negative offset, which is not clamped here.
Vector2 UICrewAbilityScroll::TargetOf(const UICrewAbilityScroll_Element& element) const {
    return {scrollView->Content()->AnchoredPosition().x, ElementPosition(element) - ViewCentre()};
}

void UICrewAbilityScroll::UpdateElementsLook() {
    // The reverse of `TargetOf`: 250 plus an offset of 20 finds the point 270 of the column under
    // the mark.
    const float centre = ViewCentre() + scrollView->Content()->AnchoredPosition().y;
    for (const Ref<UICrewAbilityScroll_Element>& element : elementsPool) {
        const float height = element->Height();
        const float distance = std::abs(centre - ElementPosition(*element));
        // The look fades out over two heights. For a height of 100, an element 110 away gets 0.45
        // and one 220 away gets 0. A height of zero would divide by zero, so it counts as
        // inactive.
        element->LerpVisual(height == 0 ? 0.0f : Clamp01(1.0f - distance / (2.0f * height)));
    }
}

Ref<UICrewAbilityScroll_Element> UICrewAbilityScroll::FindElement(int levelNumber) const {
    for (const Ref<UICrewAbilityScroll_Element>& element : elementsPool)
        if (element->Index() == levelNumber) return element;
    return nullptr;
}

void UICrewAbilityScroll::RotateToCurrentElement(const CrewAbilityData& current) {
    _selectedElement = FindElement(current.level);
    if (!_selectedElement) return;
    // Two turns at once would both write the position each frame. The new one starts from where
    // the content stands now, so an interrupted turn goes on without a jump.
    StopAllRoutines();
    StartRoutine(Rotate(scrollView->Content()->AnchoredPosition(), TargetOf(*_selectedElement)));
}

Routine UICrewAbilityScroll::Rotate(Vector2 from, Vector2 to) {
    const Ref<RectTransform> content = scrollView->Content();
    // Without a curve of its own the column eases in and out.
    const Curve easing = curve ? *curve : Curve::EaseInOut(0, 0, 1, 1);
    // Unscaled time keeps the column turning when game time is slowed or stopped. A duration of 0
    // skips the loop, and with it the division, and goes straight to the target.
    for (float elapsed = 0; elapsed < duration; elapsed += Time::UnscaledDelta()) {
        const float eased = easing.Evaluate(elapsed / duration);
        // Unclamped, so a curve that rises above 1 carries the column past the target and back.
        content->SetAnchoredPosition(LerpUnclamped(from, to, eased));
        const Vector3 position = content->GetTransform()->LocalPosition();
        // Reads the current z each frame, so the shrinking adds up: from 8, eased values of 0.5
        // and 0.75 give 4 and then 1.
        content->GetTransform()->SetLocalPosition({position.x, position.y, position.z * (1 - eased)});
        UpdateElementsLook();
        co_await NextFrame;
    }
    // The loop ends before its share reaches 1, so the exact target is set here.
    content->SetAnchoredPosition(to);
    UpdateElementsLook();
    // Plays on arrival only; a turn that was stopped never gets here.
    if (selectionTweener) selectionTweener->Play(true);
}

}  // namespace GameCore
