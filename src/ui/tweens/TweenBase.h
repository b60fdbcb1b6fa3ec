#pragma once

#include "engine/content/Bindings.h"
#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace Template::Tools {

/// An authored animation that cycles on the scaled clock, by itself or when told to.
class TweenBase : public Engine::Component {
public:
    static void Describe(Engine::Fields<TweenBase>& fields);

    /// Does nothing while it plays.
    void Play();
    /// Does nothing while it is idle; does not raise `OnCycleFinished`.
    void Stop(bool reset = true);
    /// Throws if it is playing, or is not a `PlayOnce` tween.
    Engine::Routine PlayOnceAndWait(std::function<bool()> stopCondition = {});
    bool IsPlaying() const { return _isPlaying; }

    void Reset() { ApplyProgress(0.0f); }
    /// Shows a progress as it is, without the curve or the fold.
    void Set(float progress01) { ApplyProgress(progress01); }

    bool PlayOnEnable = true;  ///< Such a tween is also reset when it is disabled.
    bool PlayOnce = false;
    float PeriodSec = 0.0f;
    bool IsPingPong = true;  ///< A cycle goes there and back.
    Engine::Curve Curve = Engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Bindings OnCycleStarted;
    Engine::Bindings OnCycleFinished;

protected:
    void OnEnabled() override;
    void OnDisabled() override { Stop(PlayOnEnable); }

    /// A curve may take the progress outside 0..1.
    virtual void ApplyProgress(float progress01) = 0;

private:
    Engine::Routine Impl(std::function<bool()> stopCondition);
    void ShowStep(float progress);

    Engine::RoutineHandle _routine;
    bool _isPlaying = false;
};

}  // namespace Template::Tools
