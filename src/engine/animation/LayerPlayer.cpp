/*
 * Runs one layer's state machine and lays its pose over that of the layers before. `_playing` goes
 * from oldest to newest: a transition appends a state that fades in over the earlier ones, which
 * are dropped once it has full weight. `Advance` moves the times, and `Apply` then blends.
 */
#include "engine/animation/LayerPlayer.h"

#include <algorithm>

namespace Engine {

namespace {

void Blend(std::vector<PartOffset>& pose, const std::vector<PartOffset>& other, float weight) {
    // A full weight copies everything, so it also gives an empty or stale pose its size and
    // values.
    if (weight >= 1.0f) {
        pose = other;
        return;
    }
    for (size_t i = 0; i < pose.size(); ++i) {
        pose[i] = {Lerp(pose[i].position, other[i].position, weight),
                   Slerp(pose[i].rotation, other[i].rotation, weight)};
    }
}

}  // namespace

LayerPlayer::LayerPlayer(const AnimationSet& set, const AnimationSet::Layer& layer)
    : weight(layer.weight), _set(&set), _layer(&layer) {
    Restart();
}

void LayerPlayer::Restart() { _playing = {Playing{}}; }

bool LayerPlayer::IsTrigger(const AnimationSet::Condition& condition) const {
    return _set->parameters[condition.parameter].type == AnimationSet::ParameterType::Trigger;
}

bool LayerPlayer::IsDue(const AnimationSet::Transition& transition, std::span<const float> values) const {
    const Playing& current = _playing.back();
    if (transition.from && transition.from != current.state) return false;
    // Playing times are not wrapped for a loop, so this is met once its first pass is over.
    if (transition.atEnd && current.time < CurrentState().length) return false;

    // Only a trigger restarts a state from "any state": a flag would do so every frame.
    const bool isTriggered =
        std::ranges::any_of(transition.conditions, [this](const auto& each) { return IsTrigger(each); });
    if (!transition.from && transition.to == current.state && !isTriggered) return false;

    return std::ranges::all_of(transition.conditions, [values](const AnimationSet::Condition& condition) {
        const float value = values[condition.parameter];
        // Both tests are strict: a value equal to the threshold meets neither.
        return condition.above ? value > condition.threshold : value < condition.threshold;
    });
}

void LayerPlayer::Advance(float seconds, std::span<float> values) {
    // At most one transition starts per call, the first in the list that is due.
    const auto due = std::ranges::find_if(_layer->transitions, [&](const auto& each) { return IsDue(each, values); });
    if (due != _layer->transitions.end()) {
        _playing.push_back({.state = due->to, .fadeTime = due->time});
        for (const AnimationSet::Condition& condition : due->conditions) {
            if (IsTrigger(condition)) values[condition.parameter] = 0.0f;
        }
    }

    for (Playing& playing : _playing) {
        const std::optional<size_t> speed = _layer->states[playing.state].speed;
        // The speed scales the clip but not the fade: at speed 2, 0.1 s adds 0.2 to `time` and 0.1
        // to `age`.
        playing.time += seconds * (speed ? values[*speed] : 1.0f);
        playing.age += seconds;
    }
    while (_playing.size() > 1 && _playing[1].Weight() >= 1.0f) _playing.erase(_playing.begin());
}

void LayerPlayer::Sample(const Playing& playing, std::vector<PartOffset>& pose) const {
    const AnimationSet::State& state = _layer->states[playing.state];
    for (const AnimationSet::Track& track : state.tracks) {
        if (!track.position.empty()) pose[track.part].position = state.Sample(track.position, playing.time);
        if (!track.rotation.empty()) pose[track.part].rotation = Euler(state.Sample(track.rotation, playing.time));
    }
}

void LayerPlayer::Apply(std::vector<PartOffset>& pose) {
    if (weight <= 0.0f) return;
    for (const Playing& playing : _playing) {
        // Each state is sampled over the incoming pose, so parts that it does not key keep what
        // earlier layers gave. With states at 10 and 20, the newer at weight 0.25, the mix is
        // 12.5, and a layer weight of 0.5 over 0 gives 6.25.
        _sampled = pose;
        Sample(playing, _sampled);
        Blend(_mixed, _sampled, playing.Weight());
    }
    Blend(pose, _mixed, weight);
}

}  // namespace Engine
