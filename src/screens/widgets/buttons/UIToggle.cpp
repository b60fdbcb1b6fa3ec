/*
 * Keeps an on/off state and leaves showing it to the subclasses through `SetView`. A click goes
 * through `SetState` with animation and then raises the event, while code that calls `SetState`
 * directly changes the toggle without telling listeners. The variants switch icons, drive a
 * tweener between its two ends, or do both.
 */
#include "screens/widgets/buttons/UIToggle.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

namespace {

// Without animation the tweener is stopped first, so that a run under way cannot move it off the
// end set here: 1 for on, 0 for off.
void MoveToState(DunmarTweener& tweener, bool state, bool animate) {
    if (animate) return tweener.PlayDirectly(state ? 1 : -1, false);
    tweener.Stop();
    tweener.SetProgress(state ? 1.0f : 0.0f);
}

}  // namespace

REGISTER_TYPE(UIToggle, Component);
REGISTER_TYPE(UIToggle_Common, UIToggle);
REGISTER_TYPE(UIToggle_CommonAnimate, UIToggle_Common);
REGISTER_TYPE(UIToggle_CommonSingleIcon, UIToggle);
REGISTER_TYPE(UIToggle_CommonSingleIconAnimate, UIToggle_CommonSingleIcon);

void UIToggle::Describe(Fields<UIToggle>& fields) { fields.Operation("OnClick", &UIToggle::OnClick); }

void UIToggle::OnClick() {
    SetState(!State, true);
    // Raised last, so a listener finds the state already changed and the view told of it.
    OnToggle.Raise(State);
}

void UIToggle::SetState(bool state, bool animate) {
    State = state;
    SetView(animate);
}

void UIToggle_Common::Describe(Fields<UIToggle_Common>& fields) {
    fields.Required("OnIco", &UIToggle_Common::OnIco).Required("OffIco", &UIToggle_Common::OffIco);
}

void UIToggle_Common::SetView(bool) {
    OnIco->GetObject()->SetActive(State);
    OffIco->GetObject()->SetActive(!State);
}

void UIToggle_CommonAnimate::Describe(Fields<UIToggle_CommonAnimate>& fields) {
    fields.Required("tweener", &UIToggle_CommonAnimate::tweener);
}

void UIToggle_CommonAnimate::SetView(bool animate) {
    if (animate) {
        // The callback reads `State` when it runs, not now, so the icons show whatever state holds
        // by then.
        tweener->SetOnFinish(this, [this] { UIToggle_Common::SetView(false); });
    } else {
        UIToggle_Common::SetView(false);
    }
    MoveToState(*tweener, State, animate);
}

void UIToggle_CommonSingleIcon::Describe(Fields<UIToggle_CommonSingleIcon>& fields) {
    fields.Required("Icon", &UIToggle_CommonSingleIcon::Icon);
}

void UIToggle_CommonSingleIcon::SetView(bool) { Icon->GetObject()->SetActive(State); }

void UIToggle_CommonSingleIconAnimate::Describe(Fields<UIToggle_CommonSingleIconAnimate>& fields) {
    fields.Required("tweener", &UIToggle_CommonSingleIconAnimate::tweener);
}

// The base version is not called, so the icon's object is not switched on or off here.
void UIToggle_CommonSingleIconAnimate::SetView(bool animate) { MoveToState(*tweener, State, animate); }

}  // namespace GameCore
