/*
 * Runs a mission point on the map and the icon parts that show its state. Selecting a point raises
 * OnSelectMission with its mode, and the subscribed points answer in OnChangeMissionHandler: the
 * one with that mode plays its selection tween, while the others go back and re-arm their click
 * sound. Selection is therefore changed by the event, not directly by the click. Lock state,
 * progress bars and timer are set from outside and do not affect selection.
 */
#include "screens/map/UIMissionPoint.h"

#include <stdexcept>

#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/tween/TransformTweens.h"
#include "screens/widgets/bars/ProgressBars.h"
#include "screens/widgets/looks/MaterialToImages.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/switchers/StateSwitcher.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIMissionPoint, Button);
REGISTER_TYPE(MissionElementPart, Component);
REGISTER_TYPE(MissionElementIcon, MissionElementPart);
REGISTER_TYPE(MissionElementPoint, MissionElementPart);

// stateSwitcher and selectionTween are required and used unchecked below. The other fields may be
// absent, and the progress bar list may also contain empty entries.
void UIMissionPoint::Describe(Fields<UIMissionPoint>& fields) {
    fields.Add("lockedState", &UIMissionPoint::lockedState)
        .Add("openedState", &UIMissionPoint::openedState)
        .Required("stateSwitcher", &UIMissionPoint::stateSwitcher)
        .Required("selectionTween", &UIMissionPoint::selectionTween)
        .Add("progressBar", &UIMissionPoint::progressBar)
        .Add("timerText", &UIMissionPoint::timerText)
        .Add("progressBars", &UIMissionPoint::_progressBars)
        .Add("shineTween", &UIMissionPoint::_shineTween)
        .Add("grayscaleState", &UIMissionPoint::_grayscaleState)
        .Add("missionType", &UIMissionPoint::_missionType);
}

void UIMissionPoint::OnCreated() {
    Button::OnCreated();
    OnSelectMission->Subscribe(this, &UIMissionPoint::OnChangeMissionHandler);
    RefreshContentSizeFitter();
}

// Undoes the subscription made in OnCreated, so that the event does not call a point that no
// longer exists.
void UIMissionPoint::OnDestroyed() {
    OnSelectMission->Unsubscribe(this, &UIMissionPoint::OnChangeMissionHandler);
    Button::OnDestroyed();
}

// When this object already is the current selection, the event is raised directly, so choosing the
// same point again still reaches the subscribers. Otherwise it comes through OnSelect; either path
// raises it once.
void UIMissionPoint::Select() {
    if (EventSystem::Selected() == GetObject()) {
        OnSelectMission->Raise(_missionType);
    } else {
        Button::Select();  // the canvas tells it, and that raises the event
    }
}

void UIMissionPoint::OnSelect() {
    Button::OnSelect();
    OnSelectMission->Raise(_missionType);
}

// The sound plays on the first click and then stays silent until another mode is chosen, so
// repeated clicks on the same point make no noise.
void UIMissionPoint::OnPointerClick(const PointerEvent& event) {
    Button::OnPointerClick(event);
    if (!_canPlaySound) return;
    PlayInterfaceSound("FlagFlip");
    _canPlaySound = false;
}

void UIMissionPoint::OnChangeMissionHandler(MissionMode mode) {
    // A point on a hidden page ignores the change and keeps its selection and sound flags as they
    // were.
    if (!GetObject()->IsActiveInHierarchy()) return;
    if (mode == _missionType) {
        SetSelection(true);
    } else {
        SetSelection(false);
        _canPlaySound = true;
    }
}

// Four cases: newly selected plays the tween forward, selected again jumps straight to its end,
// deselected plays it in reverse, and a point that was not selected does nothing. The last matters
// because each change of mode reaches all active points.
void UIMissionPoint::SetSelection(bool state) {
    if (state && _isSelected) {
        selectionTween->Stop();
        selectionTween->SetProgress(1.0f);
    } else if (state) {
        selectionTween->Play(true, 0.0f);
    } else if (_isSelected) {
        selectionTween->PlayReverse(true, 1.0f);
    }
    _isSelected = state;
}

// Shows whether the point is open or locked; despite the name, it does not switch the object
// itself on or off.
void UIMissionPoint::SetActive(bool state) {
    stateSwitcher->Switch(state ? openedState : lockedState);
    if (!_grayscaleState) return;
    if (state) {
        _grayscaleState->Revert();
    } else {
        _grayscaleState->Apply();
    }
}

void UIMissionPoint::SetProgress(bool isShown, int progress, int maxProgress) {
    if (!progressBar) return;
    progressBar->GetObject()->SetActive(isShown);
    // Values are written even to a hidden bar, so it is up to date when shown.
    progressBar->SetProgress(progress, maxProgress);
}

// Uses only the first bar of the list and switches it on; the other bars are left alone, so
// HideAllBars has to run first if they should be gone.
void UIMissionPoint::SetProgressSingle(int progress, int maxProgress) {
    if (_progressBars.empty() || !_progressBars.front()) return;
    _progressBars.front()->SetState(true);
    _progressBars.front()->SetSingle(static_cast<float>(progress), static_cast<float>(maxProgress));
}

// The current level counts from one, so the bars before it are the finished ones. With level 3,
// sequenceCount 5 and five bars, indices 0 and 1 become small; with level 1, none do. Completion
// makes all bars small, whatever isAvailable and sequenceCount say.
void UIMissionPoint::SetProgressMultiple(bool isAvailable, int missionProgressCurrentLevel, int sequenceCount,
                                         bool isMissionsComplete) {
    if (isMissionsComplete) {
        for (const auto& bar : _progressBars) {
            if (bar) bar->SetSmallBar();
        }
        return;
    }
    for (int i = 0; i < sequenceCount && i < static_cast<int>(_progressBars.size()); ++i) {
        if (i < missionProgressCurrentLevel - 1 && isAvailable && _progressBars[i]) _progressBars[i]->SetSmallBar();
    }
}

void UIMissionPoint::HideAllBars() {
    for (const auto& bar : _progressBars) {
        if (bar) bar->SetState(false);
    }
}

// An empty text hides the whole frame, the label's parent, rather than leaving an empty box.
void UIMissionPoint::SetTimerText(const std::string& timeText) {
    if (!timerText) return;
    if (const auto frame = timerText->GetTransform()->Parent()) frame->GetObject()->SetActive(!timeText.empty());
    timerText->SetText(timeText);
}

// The first call only finds the fitter on the timer's frame and caches it. Later calls switch it
// off and on to make it fit again. If none was found, the next call searches once more.
void UIMissionPoint::RefreshContentSizeFitter() {
    if (!_textSizeFitter) {
        if (!timerText) return;
        const auto frame = timerText->GetTransform()->Parent();
        if (frame) _textSizeFitter = frame->Get<ContentSizeFitter>();
        return;
    }
    _textSizeFitter->SetEnabled(false);
    _textSizeFitter->SetEnabled(true);
}

void UIMissionPoint::PlayUnlockAnimation() {
    // The pulse gives way to the selection: a selected point, or one whose selection tween is
    // still running, is left alone.
    if (_isSelected || selectionTween->IsPlaying()) return;
    // The previous pulse must be finished before the scale is read. Otherwise a restart at 1.1
    // times the size would take that as the resting scale and the point would stay enlarged.
    _unlockPulse.Complete();
    const Ref<Transform> transform = GetTransform();
    const Vector3 scale = transform->LocalScale();
    // From a scale of 1 the point goes to 1.1, then 0.95, then back to 1, in steps of 0.3, 0.4 and
    // 0.1.
    _unlockPulse = TweenSequence(this)
                       .Append(TweenScale(transform, scale * 1.1f, 0.3f).SetEase(Ease::Linear))
                       .Append(TweenScale(transform, scale * 0.95f, 0.4f).SetEase(Ease::Linear))
                       .Append(TweenScale(transform, scale, 0.1f).SetEase(Ease::Linear));
    if (_shineTween) _shineTween->Play(true, 0.0f);
}

void MissionElementIcon::Describe(Fields<MissionElementIcon>& fields) {
    fields.Add("activeMissionIcon", &MissionElementIcon::activeMissionIcon)
        .Add("inactiveMissionIcon", &MissionElementIcon::inactiveMissionIcon)
        .Add("selectedMissionIcon", &MissionElementIcon::selectedMissionIcon)
        .Operation("Active", &MissionElementIcon::Active)
        .Operation("Inactive", &MissionElementIcon::Inactive)
        .Operation("Selected", &MissionElementIcon::Selected)
        .Operation("Unselected", &MissionElementIcon::Unselected);
}

void MissionElementIcon::SetVisual(SelectionState state) {
    // Selected is ignored here, so the active or inactive icon stays visible under the selection
    // icon. MissionElementPoint hides both instead.
    if (state != SelectionState::Active && state != SelectionState::Inactive) return;
    if (activeMissionIcon) activeMissionIcon->SetEnabled(state == SelectionState::Active);
    if (inactiveMissionIcon) inactiveMissionIcon->SetEnabled(state == SelectionState::Inactive);
}

void MissionElementIcon::SetSelection(bool state) {
    if (selectedMissionIcon) selectedMissionIcon->SetEnabled(state);
}

void MissionElementPoint::Describe(Fields<MissionElementPoint>& fields) {
    fields.Add("activePointIcon", &MissionElementPoint::activePointIcon)
        .Add("inactivePointIcon", &MissionElementPoint::inactivePointIcon)
        .Add("selectedPointIcon", &MissionElementPoint::selectedPointIcon)
        .Operation("Active", &MissionElementPoint::Active)
        .Operation("Inactive", &MissionElementPoint::Inactive)
        .Operation("Selected", &MissionElementPoint::Selected);
}

void MissionElementPoint::SetVisual(SelectionState state) {
    const auto show = [](const Ref<Image>& icon, bool shown) {
        if (icon) icon->GetObject()->SetActive(shown);
    };
    // Active and Inactive show exactly one of the two icons. Selected clears both, leaving the
    // place to selectedPointIcon, which SetSelection controls.
    switch (state) {
        case SelectionState::Active:
        case SelectionState::Inactive:
            show(activePointIcon, state == SelectionState::Active);
            show(inactivePointIcon, state == SelectionState::Inactive);
            return;
        case SelectionState::Selected:
            show(activePointIcon, false);
            show(inactivePointIcon, false);
            return;
    }
    throw std::out_of_range("state");
}

void MissionElementPoint::SetSelection(bool state) {
    if (selectedPointIcon) selectedPointIcon->GetObject()->SetActive(state);
}

}  // namespace GameCore
