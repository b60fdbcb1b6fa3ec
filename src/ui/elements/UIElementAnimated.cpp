/*
 * Plays tweeners around the switching on and off of an element. `Show` activates the object first
 * and then animates it, while `Hide` animates first and leaves the deactivation to `FinishHiding`.
 * An element that is not active but still playing is on its way out; `CancelHiding` and
 * `OnDisabled` both rely on that pair of flags, so they have to change together.
 */
#include "ui/elements/UIElementAnimated.h"

#include "engine/canvas/Canvas.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

using SourceType = UIElementAnimated::AnimationSettings::SourceType;

REGISTER_TYPE(UIElementAnimated, UIElement);

void UIElementAnimated::AnimationSettings::Describe(Fields<AnimationSettings>& fields) {
    fields.Add("source", &AnimationSettings::source)
        .Add("presetName", &AnimationSettings::presetName)
        .Add("tweenerShow", &AnimationSettings::tweenerShow)
        .Add("tweenerHide", &AnimationSettings::tweenerHide)
        .Add("splitTweeners", &AnimationSettings::splitTweeners);
}

void UIElementAnimated::Describe(Fields<UIElementAnimated>& fields) {
    fields.Add("animationSettings", &UIElementAnimated::animationSettings);
}

void UIElementAnimated::Show() {
    // Has to precede `SetActive`, because it does nothing for an element that already counts as
    // active.
    HoldTapsUnlessOpenedByTap();
    CancelHiding();
    if (animationSettings.source == SourceType::NotAnimated) return SetActive(true);
    // The preset is built on the first show and again only after its name has changed.
    if (animationSettings.source == SourceType::Preset && animationSettings.PresetName() != activePresetName) {
        InstantiatePreset();
    }
    SetActive(true);

    const Ref<DunmarTweener> tweener = animationSettings.tweenerShow;
    if (!tweener) return;
    _isPlaying = true;
    tweener->Play(true, 0.0f);
    tweener->SetOnFinish(this, &UIElementAnimated::FinishShowing);
}

void UIElementAnimated::Hide() {
    const bool split = animationSettings.splitTweeners;
    const Ref<DunmarTweener> tweener = split ? animationSettings.tweenerHide : animationSettings.tweenerShow;
    // With nothing to play, or with the object already off, the element goes at once and
    // `ActionAfterHide` is not run.
    if (!tweener || !GetObject()->IsActiveSelf()) return SetActive(false);

    SetIsActive(false);
    _isPlaying = true;
    MuteInput(true);
    // A separate hide tweener runs forwards; otherwise the show tweener runs backwards.
    tweener->PlayDirectly(split ? 1 : -1, true);
    tweener->SetOnFinish(this, &UIElementAnimated::FinishHiding);
}

void UIElementAnimated::ShowImmediately() {
    std::vector<Ref<DunmarTweener>> tweeners = GetObject()->GetAllInChildren<DunmarTweener>();
    // The show tweener may sit outside this object's children. If it is in the list already, it is
    // merely set to its end twice.
    if (animationSettings.tweenerShow) tweeners.push_back(animationSettings.tweenerShow);
    for (const Ref<DunmarTweener>& tweener : tweeners) {
        // Loops and whatever is on its way out are not part of coming in.
        const bool isComingIn = tweener->AnimType() == DunmarTweener::AnimTypeEnum::One && tweener->Direction > 0;
        if (isComingIn) tweener->SetProgress(1.0f);
    }
}

void UIElementAnimated::OnDisabled() {
    // When a parent is switched off in the middle of hiding, the hide is completed here, so that
    // the element does not return with its parent. `FinishHiding` clears `_isPlaying` first and so
    // does not come through this branch.
    const bool wasHiding = !IsActive() && _isPlaying;
    if (wasHiding) SetActive(false);
}

void UIElementAnimated::InstantiatePreset() {
    const std::string name = animationSettings.PresetName();
    const auto preset = Resources::Load<DunmarTweener>("TweenerPresets/" + name);
    // On failure the previous preset and its name stay, so the next `Show` tries the load again.
    if (!preset) return Log::Error("Tweener preset \"Resources/TweenerPresets/{}\" is not exists", name);

    if (activePreset) Destroy(activePreset->GetObject());
    // Without a group, a fade would reach only the graphic of the element's own object.
    GetObject()->GetOrAdd<CanvasGroup>();
    activePresetName = name;
    activePreset = Instantiate(preset, GetTransform());
    activePreset->SetTarget(GetTransform());
    animationSettings.tweenerShow = activePreset;
    // A preset is a single tweener, so hiding has to play it backwards.
    animationSettings.splitTweeners = false;
}

void UIElementAnimated::CancelHiding() {
    // Done before the check, so input comes back even if no hide is under way.
    MuteInput(false);
    const bool isHiding = !IsActive() && _isPlaying;
    if (!isHiding) return;

    _isPlaying = false;
    const bool split = animationSettings.splitTweeners;
    const Ref<DunmarTweener> tweener = split ? animationSettings.tweenerHide : animationSettings.tweenerShow;
    if (!tweener) return;
    tweener->Stop();
    // Otherwise the old hide could still finish and switch off the element that is being shown
    // again.
    tweener->OnFinish().Clear();
    // Both values mean fully shown: the start of a separate hide tweener, or the end of the show
    // tweener.
    tweener->SetProgress(split ? 0.0f : 1.0f);
}

void UIElementAnimated::MuteInput(bool mute) {
    if (mute == _isInputMuted) return;
    const Ref<CanvasGroup> group = GetObject()->GetOrAdd<CanvasGroup>();
    // A group that never caught input is left alone and not marked as muted, so unmuting later
    // does not make it start catching taps.
    const bool neverTakesInput = mute && !group->CatchesInput();
    if (neverTakesInput) return;
    _isInputMuted = mute;
    group->SetCatchesInput(!mute);
}

void UIElementAnimated::FinishShowing() {
    _isPlaying = false;
    // A copy, because the action may replace itself.
    if (const auto action = ActionAfterShow) action();
}

void UIElementAnimated::FinishHiding() {
    // The state is settled before the action runs, so an action that calls `Show` again finds a
    // finished hide and is not undone by the lines above it.
    _isPlaying = false;
    MuteInput(false);
    SetActive(false);
    if (const auto action = ActionAfterHide) action();
}

}  // namespace GameCore
