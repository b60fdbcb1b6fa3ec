#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls/Button.h"
#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "engine/tween/Tween.h"
#include "game/campaign/MissionKey.h"
#include "screens/widgets/looks/Selectable.h"

namespace Engine {
class ContentSizeFitter;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class DunmarTweener;
class MaterialToImages;
class ProgressBar;
class StateSwitcher;
class UIProgressBar_Colored;

/// The tappable flag of one mission mode on a campaign page of the map: open or locked, selected or not, with the
/// progress of the mode's missions.
class UIMissionPoint : public Engine::Button {
public:
    static void Describe(Engine::Fields<UIMissionPoint>& fields);

    /// Raised with the mode of whichever point was selected; every point and the map follow it.
    static inline Engine::Static<Engine::Event<MissionMode>> OnSelectMission;

    /// Makes it the canvas's selected control and raises `OnSelectMission`, even when it was selected already.
    void Select();
    void SetSelection(bool state);
    /// The open or the locked look; whether it can be tapped is set apart.
    void SetActive(bool state);

    void SetProgress(bool isShown, int progress, int maxProgress);
    void SetProgressSingle(int progress, int maxProgress);
    void SetProgressMultiple(bool isAvailable, int missionProgressCurrentLevel, int sequenceCount,
                             bool isMissionsComplete);
    void HideAllBars();
    /// An empty text hides the clock.
    void SetTimerText(const std::string& timeText);
    /// A pulse that announces the mode; nothing while the point is selected or its selection plays.
    void PlayUnlockAnimation();
    void RefreshContentSizeFitter();

    MissionMode MissionType() const { return _missionType; }
    bool IsSelected() const { return _isSelected; }

    void OnPointerClick(const Engine::PointerEvent& event) override;
    void OnSelect() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnChangeMissionHandler(MissionMode mode);

    std::string lockedState = "Locked";
    std::string openedState = "Opened";
    Engine::Ref<StateSwitcher> stateSwitcher;
    Engine::Ref<DunmarTweener> selectionTween;
    Engine::Ref<UIProgressBar_Colored> progressBar;
    Engine::Ref<Engine::Label> timerText;
    std::vector<Engine::Ref<ProgressBar>> _progressBars;
    Engine::Ref<DunmarTweener> _shineTween;
    Engine::Ref<MaterialToImages> _grayscaleState;
    MissionMode _missionType = MissionMode::Main;

    bool _isSelected = false;
    bool _canPlaySound = false;
    Engine::Ref<Engine::ContentSizeFitter> _textSizeFitter;
    Engine::Tween _unlockPulse;
};

/// A part of a mission point's look with an active, an inactive and a selected form.
class MissionElementPart : public Engine::Component {
public:
    virtual void SetVisual(SelectionState state) {}
    virtual void SetSelection(bool state) {}

    void Active() { SetVisual(SelectionState::Active); }
    void Inactive() { SetVisual(SelectionState::Inactive); }
};

/// Switches the image components of its icons.
class MissionElementIcon : public MissionElementPart {
public:
    static void Describe(Engine::Fields<MissionElementIcon>& fields);

    void SetVisual(SelectionState state) override;
    void SetSelection(bool state) override;

    void Selected() { SetSelection(true); }
    void Unselected() { SetSelection(false); }

private:
    Engine::Ref<Engine::Image> activeMissionIcon;
    Engine::Ref<Engine::Image> inactiveMissionIcon;
    Engine::Ref<Engine::Image> selectedMissionIcon;
};

/// Switches the objects of its icons.
class MissionElementPoint : public MissionElementPart {
public:
    static void Describe(Engine::Fields<MissionElementPoint>& fields);

    void SetVisual(SelectionState state) override;
    void SetSelection(bool state) override;

    void Selected() { SetVisual(SelectionState::Selected); }

private:
    Engine::Ref<Engine::Image> activePointIcon;
    Engine::Ref<Engine::Image> inactivePointIcon;
    Engine::Ref<Engine::Image> selectedPointIcon;
};

}  // namespace GameCore
