/*
 * Lets a backdrop report that it was hidden, and lets a tap on a dimmer close the state on top of
 * its layer.
 */
#include "screens/widgets/backdrops/UIBackground.h"

#include "engine/content/Fields.h"
#include "ui/elements/UILayer.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIBackground, UIElementAnimated);
REGISTER_TYPE(UIFade, UIElementAnimated);

void UIBackground::Set(float tweenerDuration, std::function<void()> onHide) {
    animationSettings.tweenerShow->SetDuration(tweenerDuration);
    // Replaces the earlier callback; an empty one clears it.
    _onRevert = std::move(onHide);
}

void UIBackground::Hide() {
    UIElementAnimated::Hide();
    // Runs after the base has begun hiding, and stays set for the next time.
    if (_onRevert) _onRevert();
}

void UIFade::Describe(Fields<UIFade>& fields) { fields.Operation("OnClick", &UIFade::OnClick); }

void UIFade::OnClick() {
    const Ref<UILayer> parentLayer = GetInParents<UILayer>();
    const UIStatePtr top = parentLayer->GetTopState();
    if (top && top->IsEasyToClose) parentLayer->CloseTopState();
}

}  // namespace GameCore
