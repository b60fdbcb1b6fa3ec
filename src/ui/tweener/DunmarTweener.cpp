/*
 * Moves one progress value between 0 and 1 frame by frame and hands it to a list of channels. The
 * play methods set `Direction` and enable the component; `OnFrame` waits out the delay, then steps
 * `Progress` through `SetProgress`, which applies the channels that are due; `ReachEnd` turns,
 * loops or finishes. `Direction` is the playing state that these methods share: at 0, `OnFrame`
 * idles even while the component is enabled.
 */
#include "ui/tweener/DunmarTweener.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(DunmarTweener, Component);

void DunmarTweener::Describe(Fields<DunmarTweener>& fields) {
    fields.Add("animType", &DunmarTweener::_animType)
        .Add("curve", &DunmarTweener::_curve)
        .Add("duration", &DunmarTweener::_duration)
        .Add("delay", &DunmarTweener::_delay)
        .Add("playOnEnable", &DunmarTweener::_playOnEnable)
        .Add("target", &DunmarTweener::_target)
        .Add("ignoreTimescale", &DunmarTweener::_ignoreTimescale)
        .Add("randomStart", &DunmarTweener::_randomStart)
        .Add("tweenDataList", &DunmarTweener::_tweenDataList)
        .Add("onFinish", &DunmarTweener::_onFinish)
        .Operation("Play", &DunmarTweener::PlayFromStart)
        .Operation("Stop", &DunmarTweener::Stop)
        .Operation("SetProgress", &DunmarTweener::SetProgress);
}

void DunmarTweener::Play(bool withReset, float startProgress) {
    if (withReset) SetProgress(startProgress);
    Start(1);
}

void DunmarTweener::PlayReverse(bool withReset, float startProgress) {
    if (withReset) SetProgress(startProgress);
    Start(-1);
}

void DunmarTweener::PlayDirectly(int dir, bool withReset) { dir < 0 ? PlayReverse(withReset) : Play(withReset); }

void DunmarTweener::Start(int direction) {
    _delayTimer = _delay;
    Direction = direction;
    SetEnabled(true);
}

void DunmarTweener::Stop() {
    // Cleared before disabling, so that `OnDisabled` sees a stopped tween and does not jump to an
    // end.
    Direction = 0;
    if (!_playOnEnable) SetEnabled(false);
}

void DunmarTweener::OnEnabled() {
    if (_playOnEnable) Play(true, _randomStart ? Random::Range(0.0f, 1.0f) : 0.0f);
}

void DunmarTweener::OnDisabled() {
    if (_animType != AnimTypeEnum::One || !IsPlaying()) return;
    SetProgress(Direction > 0 ? 1.0f : 0.0f);
    Stop();
}

void DunmarTweener::OnFrame() {
    const float seconds = Time::Delta(_ignoreTimescale);
    // A frame of zero seconds must not go on: a tween still at 0 would stay there and pass the end
    // test below. A zero duration would divide by zero.
    if (!IsPlaying() || RealDuration() == 0.0f || seconds == 0.0f) return;
    if (_delayTimer > 0.0f) {
        // Time left over from the delay is not carried on: with 0.1 s of delay and frames of 0.06
        // s, the third frame is the first to move.
        _delayTimer -= seconds;
        return;
    }
    // The clamp in `SetProgress` lands exactly on 0 or 1, which the comparison below relies on.
    SetProgress(Progress + seconds / RealDuration() * Direction);
    if (Progress == 0.0f || Progress == 1.0f) ReachEnd();
}

void DunmarTweener::ReachEnd() {
    if (_animType == AnimTypeEnum::PingPong) {
        Direction = -Direction;
    } else if (_animType == AnimTypeEnum::Loop) {
        _delayTimer = _delay;
        // Wraps to the other end: 1 - 1 = 0 forwards, 0 + 1 = 1 backwards. Written directly, so
        // the channels keep showing the end during the delay.
        Progress -= Direction;
    } else {
        // Before the events, so that it cannot cancel a run that a listener starts.
        Stop();
        // Taken first, so that a listener can start another run with a listener of its own.
        const TweenOnFinish listeners = std::move(_finished);
        _onFinish.Invoke();
        listeners.Raise();
    }
}

void DunmarTweener::SetProgress(float value) {
    Progress = Clamp01(value);
    for (std::size_t index = 0; index < _tweenDataList.size(); ++index) {
        if (IsInWindow(_tweenDataList[index]) || FillsGap(index)) Apply(_tweenDataList[index]);
    }
}

bool DunmarTweener::IsInWindow(const TweenData& channel) const {
    return Progress >= channel.leftEdge && Progress <= channel.rightEdge;
}

/// Of the channels of one kind and target, the last one stands in while none is in its window.
bool DunmarTweener::FillsGap(std::size_t index) const {
    const TweenData& channel = _tweenDataList[index];
    if (!channel.fillEmpty) return false;
    for (std::size_t otherIndex = 0; otherIndex < _tweenDataList.size(); ++otherIndex) {
        const TweenData& other = _tweenDataList[otherIndex];
        // Take windows 0 to 0.3 and 0.6 to 1 of one kind and target: at 0.45 only the second can
        // fill, and it holds its start. A later rival bars this channel even with its own
        // `fillEmpty` off.
        const bool isRival = other.type == channel.type && other.target == channel.target;
        if (isRival && (otherIndex > index || IsInWindow(other))) return false;
    }
    return true;
}

void DunmarTweener::Apply(const TweenData& channel) {
    const Ref<Transform>& chosen = channel.target ? channel.target : _target;
    const Curve& curve = channel.curve ? *channel.curve : _curve;
    const float value = curve.Evaluate(InverseLerp(channel.leftEdge, channel.rightEdge, Progress));
    TweensConfig::GetBehaviourInstance(channel.type).ApplyValue(chosen ? *chosen : *GetTransform(), channel, value);
}

TweenData& DunmarTweener::AddTween(TweenData data, bool setLast) {
    if (setLast) {
        if (_tweenDataList.empty()) throw std::out_of_range("The tweener has no channel to replace");
        _tweenDataList.pop_back();
    }
    return _tweenDataList.emplace_back(std::move(data));
}

TweenData* DunmarTweener::GetTween(std::string_view tag) {
    // The first match wins if a tag is used twice.
    const auto found = std::ranges::find(_tweenDataList, tag, &TweenData::tag);
    return found == _tweenDataList.end() ? nullptr : &*found;
}

TweenData* DunmarTweener::GetTween(int index) {
    return index >= 0 && index < std::ssize(_tweenDataList) ? &_tweenDataList[index] : nullptr;
}

}  // namespace GameCore
