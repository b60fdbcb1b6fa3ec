#include "engine/audio/synth/Filters.h"

#include <algorithm>

#include "engine/audio/synth/Samples.h"
#include "engine/core/Maths.h"

namespace Engine::Synth {

namespace {

// Seconds with no common measure, so that the echoes never line up into a ringing note.
constexpr std::array DiffuserDelays = {0.0047f, 0.0083f, 0.0127f};
constexpr std::array LineDelays = {0.0297f, 0.0371f, 0.0411f, 0.0437f, 0.0533f, 0.0599f, 0.0677f, 0.0793f};

}  // namespace

void SweptFilter::Tune(float frequency, float resonance) {
    constexpr float Highest = 0.45f * SampleRate;
    _gain = std::tan(Pi * std::clamp(frequency, 1.0f, Highest) / SampleRate);
    _damping = 1.0f / resonance;
    _feedback = 1.0f / (1.0f + _gain * (_gain + _damping));
}

void Reverberator::DelayLine::Push(float value) {
    buffer[at] = value;
    if (++at == buffer.size()) at = 0;
}

Reverberator::Reverberator(float size, float decay, float damping)
    : _brightness(1.0f - std::exp(-2.0f * Pi * damping / SampleRate)) {
    for (size_t i = 0; i < _diffusers.size(); ++i) _diffusers[i].buffer.resize(ToSampleCount(DiffuserDelays[i]));
    for (size_t i = 0; i < _lines.size(); ++i) {
        const float delay = LineDelays[i] * size;
        _lines[i].buffer.resize(std::max<size_t>(1, ToSampleCount(delay)));
        _lines[i].loss = DecibelsToGain(-60.0f * delay / decay);
    }
}

float Reverberator::Diffuse(float in) {
    constexpr float Diffusion = 0.65f;
    for (DelayLine& diffuser : _diffusers) {
        const float stored = in + Diffusion * diffuser.Oldest();
        in = diffuser.Oldest() - Diffusion * stored;
        diffuser.Push(stored);
    }
    return in;
}

std::array<float, 2> Reverberator::Step(float in) {
    // Far below hearing, but it keeps a dying echo out of the denormal numbers, which are slow.
    constexpr float Floor = 1e-15f;
    in = Diffuse(in + Floor);

    std::array<float, 2> echo{};
    for (size_t i = 0; i < _lines.size(); ++i) {
        DelayLine& line = _lines[i];
        line.dulled += _brightness * (line.Oldest() * line.loss - line.dulled);
        echo[i % 2] += line.dulled;
    }

    // A reflection about the mean mixes every line into every other and neither gains nor loses energy.
    const float reflection = 2.0f * (echo[0] + echo[1]) / _lines.size();
    for (size_t i = 0; i < _lines.size(); ++i) _lines[i].Push(_lines[i].dulled - reflection + (i & 2 ? in : -in));
    return {0.5f * echo[0], 0.5f * echo[1]};
}

}  // namespace Engine::Synth
