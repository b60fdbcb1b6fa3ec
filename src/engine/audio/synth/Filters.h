#pragma once

#include <array>
#include <vector>

namespace Engine::Synth {

/// A two-pole filter that stays stable while its frequency is swept.
class SweptFilter {
public:
    /// The resonance at which the response has no peak.
    static constexpr float Flat = 0.707f;

    void Tune(float frequency, float resonance);

    float LowPass(float in) { return Step(in).low; }
    float BandPass(float in) { return Step(in).band * _damping; }
    float HighPass(float in) {
        const auto [low, band] = Step(in);
        return in - _damping * band - low;
    }

private:
    struct Outputs {
        float low, band;
    };

    Outputs Step(float in) {
        const float band = _feedback * (_bandState + _gain * (in - _lowState));
        const float low = _lowState + _gain * band;
        _bandState = 2.0f * band - _bandState;
        _lowState = 2.0f * low - _lowState;
        return {low, band};
    }

    float _gain = 0.0f;
    float _damping = 1.0f;
    float _feedback = 1.0f;
    float _bandState = 0.0f;
    float _lowState = 0.0f;
};

/// Echoes that grow denser and duller as they fade: delay lines that feed each other.
class Reverberator {
public:
    /// `size` 1 is a hall and 4 a valley; `decay` is the seconds to fall by 60 dB; what is above `damping` Hz dies
    /// sooner.
    Reverberator(float size, float decay, float damping);

    /// The left and right echo for one more sample of sound.
    std::array<float, 2> Step(float in);

private:
    struct DelayLine {
        std::vector<float> buffer;
        size_t at = 0;
        float loss = 1.0f;  ///< gain of one trip
        float dulled = 0.0f;

        float Oldest() const { return buffer[at]; }
        void Push(float value);
    };

    float Diffuse(float in);

    std::array<DelayLine, 3> _diffusers;
    std::array<DelayLine, 8> _lines;
    float _brightness;
};

}  // namespace Engine::Synth
