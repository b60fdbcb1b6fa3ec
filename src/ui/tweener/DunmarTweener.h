#pragma once

#include "engine/content/Bindings.h"
#include "ui/tweener/TweenData.h"

namespace GameCore {

/// An authored animation: one progress from 0 to 1 that drives a list of channels.
///
/// Disabling a `One` tween on its way puts it at its end, without the finish event.
class DunmarTweener : public Engine::Component {
public:
    enum class AnimTypeEnum { One, Loop, PingPong };
    using TweenOnFinish = Engine::Event<>;

    static void Describe(Engine::Fields<DunmarTweener>& fields);

    /// These enable the component, and one that plays on enable then starts from its own beginning.
    void Play(bool withReset = true, float startProgress = 0.0f);
    void PlayReverse(bool withReset = true, float startProgress = 1.0f);
    /// Backwards for a negative `dir`; a reset goes to the end that it starts from.
    void PlayDirectly(int dir, bool withReset = true);
    /// Also disables the component, unless it plays on enable.
    void Stop();
    bool IsPlaying() const { return Direction != 0; }

    /// Clamps the progress and applies the channels at once, playing or not.
    void SetProgress(float value);

    /// Raised when a `One` tween ends, after the authored bindings. Each listener is called once and then dropped.
    TweenOnFinish& OnFinish() { return _finished; }
    /// These take what `Event::Subscribe` takes.
    void AddOnFinish(auto* receiver, auto action) { _finished.Subscribe(receiver, action); }
    void SetOnFinish(auto* receiver, auto action) {
        _finished.Clear();
        AddOnFinish(receiver, action);
    }
    void ClearOnFinish() { _finished.Clear(); }

    /// Appends the channel or, with `setLast`, replaces the last one. What these give is valid until the list changes.
    TweenData& AddTween(TweenData data, bool setLast = false);
    TweenData* GetTween(std::string_view tag);
    TweenData* GetTween(int index);
    std::vector<TweenData>& TweenDataList() { return _tweenDataList; }

    AnimTypeEnum AnimType() const { return _animType; }
    void SetAnimType(AnimTypeEnum type) { _animType = type; }
    const Engine::Curve& GetCurve() const { return _curve; }
    void SetCurve(Engine::Curve curve) { _curve = std::move(curve); }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    float RealDuration() const { return _duration / SpeedMultiplier; }
    float Delay() const { return _delay; }
    void SetDelay(float seconds) { _delay = seconds; }
    bool PlayOnEnable() const { return _playOnEnable; }
    void SetPlayOnEnable(bool plays) { _playOnEnable = plays; }
    bool IgnoreTimeScale() const { return _ignoreTimescale; }
    void SetIgnoreTimeScale(bool ignores) { _ignoreTimescale = ignores; }
    bool IsRandomStart() const { return _randomStart; }
    void SetIsRandomStart(bool isRandom) { _randomStart = isRandom; }
    const Engine::Ref<Engine::Transform>& Target() const { return _target; }
    void SetTarget(Engine::Ref<Engine::Transform> target) { _target = std::move(target); }

    float Progress = 0.0f;  ///< Writing it applies nothing.
    int Direction = 0;      ///< 1 forwards, -1 backwards, 0 stopped
    float SpeedMultiplier = 1.0f;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnFrame() override;
    void PlayFromStart() { Play(); }
    void Start(int direction);
    void ReachEnd();
    bool IsInWindow(const TweenData& channel) const;
    bool FillsGap(std::size_t index) const;
    void Apply(const TweenData& channel);

    AnimTypeEnum _animType = AnimTypeEnum::One;
    Engine::Curve _curve = Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _duration = 1.0f;  ///< s; at 0 it never advances
    float _delay = 0.0f;     ///< s before each play and each loop
    bool _playOnEnable = true;
    Engine::Ref<Engine::Transform> _target;  ///< the own object if none
    bool _ignoreTimescale = false;
    bool _randomStart = false;
    std::vector<TweenData> _tweenDataList;
    Engine::Bindings _onFinish;

    TweenOnFinish _finished;
    float _delayTimer = 0.0f;  ///< s left
};

ENUM_NAMES(DunmarTweener::AnimTypeEnum, One, Loop, PingPong);

}  // namespace GameCore
