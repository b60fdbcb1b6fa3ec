/*
 * Renders one layer of a sound into a buffer, block by block: waves or noise first, then the
 * filters, then the level. A stroke follows its envelope once and dies away, while a drone has a
 * steady level and is tuned to fit its loop. Both go through the same voice, whose random numbers
 * start from the seed on every pass but whose filters carry on.
 */
#include "engine/audio/synth/LayerRenderer.h"

#include <algorithm>
#include <span>

#include "engine/audio/synth/Filters.h"
#include "engine/audio/synth/Samples.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "engine/core/Random.h"

namespace Engine::Synth {

namespace {

constexpr float Turn = 2.0f * Pi;
constexpr float TimeConstantsToSilence = 6.9f;  // 60 dB
/// Sweeps, wobbles and envelopes are worked out once for this many samples.
constexpr size_t BlockSize = 16;

// Falls from 1 at time 0 to about 0.001 at `duration`; halfway there it is about 0.03.
float Fading(float time, float duration) { return std::exp(-TimeConstantsToSilence * time / duration); }

// After `hold` the level stays what it was at that moment and fades from there, so a release
// during the attack makes no jump. With an attack of 0.1 s and a hold of 0.05 s it fades from
// 0.71. An attack of 0 goes straight to the decay and divides by nothing.
float LevelAt(const Envelope& envelope, float time, float hold) {
    const float held = std::min(time, hold);
    const float level = held < envelope.attack
                            ? std::sin(0.25f * Turn * held / envelope.attack)
                            : std::lerp(envelope.sustain, 1.0f, Fading(held - envelope.attack, envelope.decay));
    return time > hold ? level * Fading(time - hold, envelope.release) : level;
}

// Without sustain the sound is gone after attack and decay, however long it is held: 0.01 s and
// 0.5 s give 0.51 s even for a hold of 2 s.
float DurationOf(const Envelope& envelope, float hold) {
    const float released = hold + envelope.release;
    return envelope.sustain > 0.0f ? released : std::min(released, envelope.attack + envelope.decay);
}

/// Rounds off the jump of a saw or square wave, which would otherwise alias into a whistle.
float JumpCorrection(float phase, float step) {
    // Only the samples within one step of the jump change. With a step of 0.1, a saw at phase 0.05
    // goes from -0.9 to -0.65, and at 0.95 from 0.9 to 0.65.
    if (phase < step) return -(1.0f - phase / step) * (1.0f - phase / step);
    if (phase > 1.0f - step) return (1.0f + (phase - 1.0f) / step) * (1.0f + (phase - 1.0f) / step);
    return 0.0f;
}

float Saw(float phase, float step) { return 2.0f * phase - 1.0f - JumpCorrection(phase, step); }

float ToneAt(Wave wave, float phase, float step) {
    switch (wave) {
        case Wave::Saw: return Saw(phase, step);
        // Two saws half a cycle apart differ by -2 or 2 before the offset between them cancels,
        // which leaves -1 in the first half and 1 in the second, with both jumps rounded.
        case Wave::Square: return Saw(phase, step) - Saw(phase < 0.5f ? phase + 0.5f : phase - 0.5f, step);
        case Wave::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        // Struck tones come here too: each of their partials is a sine.
        default: return std::sin(Turn * phase);
    }
}

/// A layer while it sounds: its oscillators and filters.
class LayerVoice {
public:
    /// With a `period` (s) above 0, every frequency is rounded to whole cycles in it and there is no envelope.
    LayerVoice(const Layer& layer, const Stroke& stroke, float period)
        : _layer(layer), _stroke(stroke), _period(period), _noise(stroke.seed) {}

    /// Plays from the beginning. The filters keep their state, so a second pass continues the first.
    void Render(std::span<float> out) {
        Rewind();
        for (size_t from = 0; from < out.size(); from += BlockSize) {
            const std::span<float> block = out.subspan(from, std::min(BlockSize, out.size() - from));
            // The time at the block's end, because Amplify reaches the new level at the last
            // sample.
            const float time = static_cast<float>(from + block.size()) / SampleRate;
            const float level = _period > 0.0f ? 1.0f : _stroke.strength * LevelAt(_layer.envelope, time, _stroke.hold);
            Oscillate(block, time);
            Filter(block, time, level);
            Amplify(block, level * Tremolo(time));
        }
    }

private:
    float Noise() { return _noise.Range(-1.0f, 1.0f); }

    // Phases and noise begin alike on each pass, so a second pass makes the same waves. The
    // filters and the last level are left alone.
    void Rewind() {
        _noise = RandomSource(_stroke.seed);
        _phases.assign(_layer.partials.size(), 0.0);
        // Tones in unison that began in step would make every note start with a bump.
        for (size_t i = 1; i < _phases.size(); ++i)
            _phases[i] = _layer.wave == Wave::Struck ? 0.0 : 0.5 + 0.49 * Noise();
    }

    // A loop of 2 s turns 440.3 Hz into 881 cycles, which is 440.5 Hz. At least one cycle is kept,
    // so a slow wobble of 0.1 Hz becomes 0.5 Hz.
    float Rounded(float frequency) const {
        return _period > 0.0f ? std::max(1.0f, std::round(frequency * _period)) / _period : frequency;
    }

    float Swing(const Wobble& wobble, float time) const {
        return wobble.depth == 0.0f ? 0.0f : wobble.depth * std::sin(Turn * Rounded(wobble.rate) * time);
    }

    // Swings between 1 - depth and 1, so it only ever makes the layer quieter: a depth of 0.4
    // gives 0.6 to 1.
    float Tremolo(float time) const { return 1.0f - 0.5f * (_layer.tremolo.depth - Swing(_layer.tremolo, time)); }

    void Oscillate(std::span<float> block, float time) {
        const float pitch = _layer.pitch.At(time) * _stroke.frequency;
        if (_layer.wave == Wave::Noise) {
            for (float& value : block) value = Noise();
        } else if (_layer.wave == Wave::Crackle) {
            Crackle(block, pitch);
        } else {
            std::ranges::fill(block, 0.0f);
            for (size_t partial = 0; partial < _phases.size(); ++partial) AddPartial(block, partial, pitch, time);
        }
    }

    void Crackle(std::span<float> block, float clicksPerSecond) {
        constexpr float ClickHeight = 8.0f;  // a filter spreads one sample thin
        // Noise is spread evenly over -1..1, so the share of samples above this threshold is
        // clicksPerSecond / SampleRate.
        const float threshold = 1.0f - 2.0f * clicksPerSecond / SampleRate;
        for (float& value : block) {
            const float size = Noise();
            // Squaring the size but keeping its sign makes small clicks common and loud ones rare:
            // 0.5 gives 2, and 1 gives 8.
            value = Noise() > threshold ? ClickHeight * size * std::abs(size) : 0.0f;
        }
    }

    void AddPartial(std::span<float> block, size_t partial, float pitch, float time) {
        const float ratio = _layer.partials[partial];
        // Cycles per sample. Vibrato comes after the rounding, so it swings about a pitch that
        // fits the loop.
        const double step = Rounded(pitch * ratio) * (1.0 + Swing(_layer.vibrato, time)) / SampleRate;
        // From half the sample rate upwards a partial would fold back as a false lower tone. The
        // limit also keeps the two rounded zones of a jump apart and lets one subtraction wrap the
        // phase.
        if (step >= 0.5) return;

        float height = 1.0f / ratio;
        // Higher partials die sooner, on top of the envelope: the one at ratio 3 loses a further
        // 60 dB within the decay, the one at ratio 1 nothing.
        if (_layer.wave == Wave::Struck)
            height *= Fading(0.5f * time * std::max(0.0f, ratio - 1.0f), _layer.envelope.decay);

        double& phase = _phases[partial];
        for (float& value : block) {
            value += height * ToneAt(_layer.wave, static_cast<float>(phase), static_cast<float>(step));
            phase += step;
            if (phase >= 1.0) phase -= 1.0;
        }
    }

    void Filter(std::span<float> block, float time, float level) {
        // In octaves: a brighten of 2 at level 0.5 doubles the frequencies. The level includes the
        // stroke's strength, which is how a weak stroke gets duller. The high pass does not follow
        // the shift.
        const float shift = std::exp2(Swing(_layer.gust, time) + _layer.brighten * level);
        if (_layer.bandPass.IsSet()) {
            _bandPass.Tune(_layer.bandPass.At(time) * shift, _layer.resonance);
            for (float& value : block) value = _bandPass.BandPass(value);
        }
        if (_layer.lowPass.IsSet()) {
            _lowPass.Tune(_layer.lowPass.At(time) * shift,
                          _layer.bandPass.IsSet() ? SweptFilter::Flat : _layer.resonance);
            for (float& value : block) value = _lowPass.LowPass(value);
        }
        if (_layer.highPass.IsSet()) {
            _highPass.Tune(_layer.highPass.At(time), SweptFilter::Flat);
            for (float& value : block) value = _highPass.HighPass(value);
        }
    }

    // Goes in a straight line from the last block's level to the new one, as a step at each block
    // would be heard as a buzz.
    void Amplify(std::span<float> block, float level) {
        const float slope = (level - _level) / block.size();
        for (float& value : block) {
            _level += slope;
            value *= _level;
        }
    }

    // Held by reference, so the layer must outlive the voice.
    const Layer& _layer;
    Stroke _stroke;
    float _period;
    RandomSource _noise;
    std::vector<double> _phases;  ///< 0..1, one for each partial
    SweptFilter _bandPass;
    SweptFilter _lowPass;
    SweptFilter _highPass;
    float _level = 0.0f;
};

}  // namespace

std::vector<float> RenderStroke(const Layer& layer, const Stroke& stroke) {
    std::vector<float> values(ToSampleCount(DurationOf(layer.envelope, stroke.hold)));
    LayerVoice(layer, stroke, 0.0f).Render(values);
    SetPeak(values, stroke.strength * DecibelsToGain(layer.gain), layer.drive);
    return values;
}

std::vector<float> RenderDrone(const Layer& layer, size_t count, uint64_t seed) {
    std::vector<float> values(count);
    LayerVoice voice(layer, {.seed = seed}, static_cast<float>(count) / SampleRate);
    // The first pass only leaves the filters as they are at the end of the loop.
    voice.Render(values);
    // Overwrites the first pass, and with it the rise of the level from 0.
    voice.Render(values);
    SetPeak(values, DecibelsToGain(layer.gain), layer.drive);
    return values;
}

}  // namespace Engine::Synth
