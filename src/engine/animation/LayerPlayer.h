#pragma once

#include <span>

#include "engine/animation/AnimationSet.h"

namespace Engine {

/// How far a part is from its rest pose.
struct PartOffset {
    Vector3 position;
    Quaternion rotation;
};

/// One layer of an animator while it plays: its state, and the earlier ones that are still fading out.
class LayerPlayer {
public:
    LayerPlayer(const AnimationSet& set, const AnimationSet::Layer& layer);

    void Restart();
    /// Takes the first transition that is due, clearing its triggers among the parameters' `values`, and plays on.
    void Advance(float seconds, std::span<float> values);
    /// Lays this layer over the pose of those before it.
    void Apply(std::vector<PartOffset>& pose);

    const AnimationSet::State& CurrentState() const { return _layer->states[_playing.back().state]; }

    float weight;  ///< 0..1

private:
    struct Playing {
        size_t state = 0;
        float time = 0.0f;      ///< s into the clip
        float fadeTime = 0.0f;  ///< s
        float age = 0.0f;       ///< s

        float Weight() const { return age < fadeTime ? SmoothStep(0.0f, 1.0f, age / fadeTime) : 1.0f; }
    };

    bool IsDue(const AnimationSet::Transition& transition, std::span<const float> values) const;
    bool IsTrigger(const AnimationSet::Condition& condition) const;
    void Sample(const Playing& playing, std::vector<PartOffset>& pose) const;

    const AnimationSet* _set;
    const AnimationSet::Layer* _layer;
    std::vector<Playing> _playing;  ///< each fades in over those before it
    // Kept between frames to spare allocations.
    std::vector<PartOffset> _mixed;
    std::vector<PartOffset> _sampled;
};

}  // namespace Engine
