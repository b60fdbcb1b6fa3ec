#pragma once

#include <vector>

#include "engine/tween/Tween.h"

namespace Engine::Detail {

/// What a `Tween` handle names: a timeline that can be set to any time, forwards or backwards.
class TweenState : public Wait {
public:
    TweenState(const Ref<Receiver>& target, float duration, std::function<TweenStep()> begin);

    /// Moves on by this frame's time, unless a sequence drives it.
    void Advance();
    void Complete();
    /// Ends it and its children for good.
    void Retire();
    /// Frees what the callbacks of an ended tween hold. None of them may be running.
    void Release();

    /// Takes over a child that starts at `start` seconds into each loop.
    void Adopt(float start, const std::shared_ptr<TweenState>& child);

    Ref<Receiver> Target() const;
    bool IsRetired() const { return _retired || !_target.IsAlive(); }
    bool IsPlaying() const { return !IsRetired() && !_atEnd; }
    bool IsComplete() const { return _atEnd; }
    bool KeepWaiting() override { return IsPlaying(); }

    float duration;             ///< s, of one loop
    float delay = 0.0f;         ///< s
    float lastAppended = 0.0f;  ///< s; where a sequence's `Join` starts
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    LifeToken completionReceiver;
    std::function<void()> onComplete;

private:
    struct Child {
        float start;  ///< s
        std::shared_ptr<TweenState> tween;
    };

    /// Seconds from its making to its end.
    float Length() const;

    /// `time` counts from its making. A negative one, or one inside the delay, undoes what it has shown.
    void Seek(double time);
    void ShowLoop(int loop, float progress);
    void Show(float progress);
    void ShowChildren(float time);
    void Finish();

    LifeToken _target;
    std::function<TweenStep()> _begin;
    TweenStep _step;
    std::vector<Child> _children;  ///< in order of start
    double _elapsed = 0.0;         ///< s
    float _childTime = -1.0f;      ///< s, as last shown
    int _loop = 0;
    bool _begun = false;  ///< whether it is past its delay
    bool _atEnd = false;
    bool _retired = false;
    bool _nested = false;
};

}  // namespace Engine::Detail
