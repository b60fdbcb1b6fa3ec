#pragma once

#include "engine/content/Enum.h"
#include "ui/elements/UIElement.h"

namespace GameCore {

class DunmarTweener;

/// An element that a tweener shows and hides: a shared preset, or its own: a window, a banner, a dialog. It takes no
/// input while it is hiding, nor for a moment after it has opened by itself (see `HoldTapsUnlessOpenedByTap`).
class UIElementAnimated : public UIElement {
public:
    struct AnimationSettings {
        enum class SourceType { NotAnimated, Preset, Tweener };

        static constexpr const char* presetNameDefault = "TweenerPreset_Default";

        static void Describe(Engine::Fields<AnimationSettings>& fields);

        std::string PresetName() const { return presetName.empty() ? presetNameDefault : presetName; }

        SourceType source = SourceType::Preset;
        std::string presetName;                  ///< a template of TweenerPresets/
        Engine::Ref<DunmarTweener> tweenerShow;  ///< with a preset: its instance, from the first `Show` on
        Engine::Ref<DunmarTweener> tweenerHide;
        bool splitTweeners = false;  ///< Hides with `tweenerHide` instead of playing `tweenerShow` backwards.
    };

    static void Describe(Engine::Fields<UIElementAnimated>& fields);

    void Show() override;
    /// The object stays active until the animation is over.
    void Hide() override;
    /// Puts the show that has just begun at its end, with the animations below it that showing started, so that the
    /// element stands whole from this frame on; the end of the show is still announced with the next frame.
    void ShowImmediately();

    /// Whether a show or hide animation is running.
    bool IsPlaying() const { return _isPlaying; }

    AnimationSettings animationSettings;
    /// Run at the end of an animation, and so never for an element without one.
    std::function<void()> ActionAfterShow;
    std::function<void()> ActionAfterHide;

protected:
    void OnDisabled() override;

private:
    void InstantiatePreset();
    void CancelHiding();
    void MuteInput(bool mute);
    void FinishShowing();
    void FinishHiding();

    std::string activePresetName;
    Engine::Ref<DunmarTweener> activePreset;
    bool _isPlaying = false;
    bool _isInputMuted = false;
};

ENUM_NAMES(UIElementAnimated::AnimationSettings::SourceType, NotAnimated, Preset, Tweener);

}  // namespace GameCore
