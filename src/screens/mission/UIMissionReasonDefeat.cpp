/*
 * Fills and runs the two panels that tell the player why a mission was lost. The plain one is
 * driven by a routine that starts whenever it is enabled, first letting taps through and then
 * closing it, while IsFinished reports the end. The one with a restart has no timer: it hands
 * presses to the callbacks given to Set. Both take their picture from ConditionIcon.
 */
#include "screens/mission/UIMissionReasonDefeat.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/content/Types.h"
#include "game/configs/ArtCollection.h"
#include "game/configs/ColorCollection.h"
#include "game/economy/ResourceHelper.h"
#include "missions/conditions/Condition.h"
#include "missions/conditions/RestartConditionConfig.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float LargeIconScale = 1.2f;
constexpr float IconScale = 0.95f;

}  // namespace

Sprite ConditionIcon(const Condition& condition) {
    if (condition.ReasonDefeatIcon()) return condition.ReasonDefeatIcon();
    // The lookup key is the class name of the condition, so renaming a condition class also
    // changes which art is asked for.
    return ConfigsProvider::GetConfig<ArtCollection>()->GetConditionSprite(PlainTypeName(typeid(condition)));
}

// Without a second chance

REGISTER_TYPE(UIMissionReasonDefeat, UIElementAnimated);

void UIMissionReasonDefeat::Describe(Fields<UIMissionReasonDefeat>& fields) {
    fields.Add("reasonIcon", &UIMissionReasonDefeat::reasonIcon)
        .Add("reasonTextTMP", &UIMissionReasonDefeat::reasonTextTMP)
        .Add("delayBeforeClickable", &UIMissionReasonDefeat::delayBeforeClickable)
        .Add("delayBeforeEnd", &UIMissionReasonDefeat::delayBeforeEnd);
}

void UIMissionReasonDefeat::Set(const Ref<Condition>& condition) {
    if (!condition) return;
    if (reasonTextTMP) {
        reasonTextTMP->SetTerm(condition->CompleteMessage());
        reasonTextTMP->SetFontMaterial(ConfigsProvider::GetConfig<ColorCollection>()->TextMaterials().BlackShadow());
    }
    if (!reasonIcon) return;
    // Without an icon the sprite already in place stays, and the scale below is then judged by
    // that one.
    if (const Sprite icon = ConditionIcon(*condition)) reasonIcon->SetSprite(icon);
    const bool isLarge = reasonIcon->GetSprite().Name().ends_with(LargeIconName);
    // Set on both branches, so a panel used again does not keep the larger scale of an earlier
    // defeat.
    reasonIcon->GetTransform()->SetLocalScale(Vector3(isLarge ? LargeIconScale : IconScale));
}

void UIMissionReasonDefeat::OnEnabled() {
    UIElementAnimated::OnEnabled();
    _isFinished = false;
    StartRoutine(Closing());
}

// With the default delays, taps are ignored for the first second, close the panel from 1 s to 3 s,
// and at 3 s it closes by itself.
Routine UIMissionReasonDefeat::Closing() {
    _isClosable = false;
    co_await RealSeconds(delayBeforeClickable);
    _isClosable = true;
    co_await RealSeconds(delayBeforeEnd);
    Close();
}

void UIMissionReasonDefeat::OnPointerClick(const PointerEvent&) {
    if (_isClosable) Close();
}

void UIMissionReasonDefeat::Close() {
    // Cleared before hiding, so that another tap during the hide animation does not close it
    // again.
    _isClosable = false;
    _isFinished = true;
    Hide();
}

// With a second chance

REGISTER_TYPE(UIMissionReasonDefeatWithRestart, UIElementAnimated);

void UIMissionReasonDefeatWithRestart::Describe(Fields<UIMissionReasonDefeatWithRestart>& fields) {
    fields.Add("reasonIcon", &UIMissionReasonDefeatWithRestart::reasonIcon)
        .Add("reasonTitle", &UIMissionReasonDefeatWithRestart::reasonTitle)
        .Add("reasonSubtitle", &UIMissionReasonDefeatWithRestart::reasonSubtitle)
        .Required("restartButton", &UIMissionReasonDefeatWithRestart::restartButton)
        .Operation("OnClose", &UIMissionReasonDefeatWithRestart::OnClose);
}

// The button and texts are filled before the check of the condition, so a missing condition costs
// only the icon.
void UIMissionReasonDefeatWithRestart::Set(const Ref<Condition>& condition, const RestartConditionData& restartData,
                                           std::function<void()> restartAction, std::function<void()> close) {
    closeAction = std::move(close);
    restartButton->SetViewPreset(ButtonViewPreset::green);
    restartButton->SetClickAction(std::move(restartAction));
    restartButton->SetText(restartData.ButtonText() + " " +
                           ResourcePackHelper::GetBBTextOutlined(restartData.Cost(), 2));
    if (reasonTitle) reasonTitle->SetText(restartData.Title());
    if (reasonSubtitle) reasonSubtitle->SetText(restartData.SubTitle());
    if (!condition || !reasonIcon) return;
    if (const Sprite icon = ConditionIcon(*condition)) reasonIcon->SetSprite(icon);
}

void UIMissionReasonDefeatWithRestart::OnClose() {
    // Calling an empty std::function throws, so a panel without a close callback does nothing
    // here.
    if (closeAction) closeAction();
}

}  // namespace GameCore
