/*
 * Renders a recipe by adding its loose layers and then the notes of its tracks into one buffer,
 * which then passes through the echo, the levelling and, unless it loops, a fade. `Mixdown` holds
 * that buffer and a single random source for one run. The source is seeded with the sample count
 * and drawn from in a fixed order, so a draw that is added, removed or moved changes how existing
 * recipes sound.
 */
#include "engine/audio/synth/Synthesiser.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/audio/synth/Filters.h"
#include "engine/audio/synth/LayerRenderer.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "engine/core/Random.h"

namespace Engine::Synth {

namespace {

constexpr float LowestFrequency = 28.0f;  // Hz; what is lower only uses up headroom
constexpr float LongestFadeOut = 0.3f;    // s

// No player is exact, and notes that are sound like a machine.
constexpr float TimingSlack = 0.004f;  // s
constexpr float GainSlack = 1.0f;      // dB
// A note draws a take number below this, 0 or 1, so a repeated note switches at random between two
// renderings.
constexpr uint64_t TakesPerNote = 2;

/// Adds the layers and tracks of a recipe into one sound.
class Mixdown {
public:
    explicit Mixdown(const SoundRecipe& recipe)
        : _recipe(recipe), _count(ToSampleCount(recipe.Length())), _random(_count) {
        _sound.channels = recipe.stereo ? 2 : 1;
        _sound.values.resize(_count * _sound.channels);
    }

    // Good for one call, as it moves the buffer out. A stop is looked for only before each track,
    // so a track under way is finished first.
    Samples Make(const std::stop_token& stop) && {
        for (const Layer& layer : _recipe.layers) AddLayer(layer);
        for (const Track& track : _recipe.tracks) {
            if (stop.stop_requested()) return {};
            AddTrack(track);
        }
        // The echo changes the peak, so the level is set after it. The fade only lowers values and
        // can come last; in a loop it would leave a dip at the seam.
        AddRoom();
        SetPeak(_sound.values, DecibelsToGain(_recipe.peak), _recipe.drive);
        if (!_recipe.loop) FadeOut();
        return std::move(_sound);
    }

private:
    float Jitter() { return _random.Range(-1.0f, 1.0f); }

    void AddLayer(const Layer& layer) {
        if (layer.drone) {
            Add(RenderDrone(layer, _count, _random.NextBits()), 0.0f, 1.0f, layer.pan);
            return;
        }
        const Repetition& repeat = layer.repeat;
        // With a scatter of 0 the strokes are exact: at `every` 0.1 and `fade` -6, the third (i =
        // 2) starts 0.2 s after the first at -12 dB, a gain of about 0.25. The random values are
        // drawn even then, so the draws after them stay the same.
        for (int i = 0; i < repeat.times; ++i) {
            const Stroke stroke{.frequency = 1.0f + 0.5f * repeat.scatter * Jitter(),
                                .hold = layer.hold.value_or(_recipe.Length()),
                                .seed = _random.NextBits()};
            const float start = layer.start + repeat.every * (i + repeat.scatter * _random.Value());
            const float gain = DecibelsToGain(repeat.fade * i) * (1.0f - repeat.scatter * _random.Value());
            Add(RenderStroke(layer, stroke), start, gain, layer.pan);
        }
    }

    void AddTrack(const Track& track) {
        // Drops the takes of the track before, so that only one track's are held in memory.
        _takes.clear();
        for (int firstBar : track.at) {
            for (int time = 0; time < track.times; ++time) {
                for (const Note& note : track.notes.notes) AddNote(track, note, firstBar - 1, time * track.notes.bars);
            }
        }
    }

    void AddNote(const Track& track, const Note& note, int barsBefore, int barsPlayed) {
        // The share of this entry already played, so the swell starts again at each entry. With 2
        // bars played twice, a note at 0.5 in the second round is at (2 + 0.5) / 4 = 0.625, and a
        // swell of 8 dB has given it 5.
        const float progress = (barsPlayed + note.start) / (track.times * track.notes.bars);
        const float gain = DecibelsToGain(track.gain + track.swell * progress + GainSlack * Jitter());
        const float bar = barsBefore + barsPlayed + note.start;
        const float start = bar * _recipe.BarLength() + TimingSlack * _random.Value();
        const Stroke stroke{.frequency = note.frequency,
                            .hold = note.length * _recipe.BarLength() * track.legato,
                            .strength = note.strength,
                            .seed = _random.NextBits() % TakesPerNote};
        // The layers of a note share one start and one gain, so the slack moves them together and
        // keeps their balance.
        for (const Layer& layer : track.instrument->layers)
            Add(Take(layer, stroke), start + layer.start, gain, track.pan);
    }

    /// Music repeats its notes, so each is rendered only a few times.
    const std::vector<float>& Take(const Layer& layer, Stroke stroke) {
        // Done before the lookup, so that notes of different lengths share a take when the layer
        // sets its own hold.
        if (layer.hold) stroke.hold = *layer.hold;
        auto [take, isNew] = _takes.try_emplace({&layer, stroke.frequency, stroke.hold, stroke.strength, stroke.seed});
        // Up to here the seed was only the take number in the key. The real one is drawn even when
        // the take exists, so that every note uses up the same number of draws.
        stroke.seed = _random.NextBits();
        if (isNew) take->second = RenderStroke(layer, stroke);
        return take->second;
    }

    /// What rings past the end of a loop is heard at its beginning.
    void Add(const std::vector<float>& values, float start, float gain, float pan) {
        // Keeps the power even across the stereo field: the middle gives both sides 0.707, and -1
        // gives the left 1 and the right 0. Mono sounds ignore the pan.
        const float angle = (pan + 1.0f) * Pi / 4.0f;
        const float left = gain * std::cos(angle);
        const float right = gain * std::sin(angle);
        size_t at = ToSampleCount(start);
        for (float value : values) {
            if (at >= _count && !_recipe.loop) return;
            // The remainder also covers a start several loops late: in a loop of 100 samples, 250
            // lands on 50.
            if (at >= _count) at %= _count;
            if (_recipe.stereo) {
                _sound.values[2 * at] += value * left;
                _sound.values[2 * at + 1] += value * right;
            } else {
                _sound.values[at] += value * gain;
            }
            ++at;
        }
    }

    void AddRoom() {
        const Room& room = _recipe.room;
        Reverberator reverberator(room.size, room.decay, room.damping);
        std::array<SweptFilter, 2> rumbleFilters;
        for (SweptFilter& filter : rumbleFilters) filter.Tune(LowestFrequency, SweptFilter::Flat);

        const size_t channels = _sound.channels;
        // The echo and the filters remember what went before, so steps must follow the order of
        // playing. A step only reads the buffer, which lets the lead-in pass over it without
        // changing it. In mono both `dry` values are the same one, and their mean is the sample
        // itself.
        const auto step = [&](size_t at) {
            const float* dry = &_sound.values[at * channels];
            std::array<float, 2> wet{};
            if (room.mix > 0.0f) wet = reverberator.Step(0.5f * (dry[0] + dry[channels - 1]));
            for (size_t i = 0; i < channels; ++i) wet[i] = rumbleFilters[i].HighPass(dry[i] + room.mix * wet[i]);
            return wet;
        };

        // A loop begins in the echo of its own end.
        const size_t leadIn = _recipe.loop ? ToSampleCount(room.decay) : 0;
        // Ends on the last sample, just before the loop starts over, and goes round again if the
        // decay outlasts the loop: 4 samples with a lead-in of 6 run 2, 3, 0, 1, 2, 3.
        for (size_t before = leadIn; before > 0; --before) step(_count - 1 - (before - 1) % _count);
        for (size_t at = 0; at < _count; ++at) std::copy_n(step(at).begin(), channels, &_sound.values[at * channels]);
    }

    void FadeOut() {
        // A fifth of the sound, but at most 0.3 s, which is reached at 1.5 s. The loop below
        // counts back from the end, where the factor is 0.
        const size_t count = ToSampleCount(std::min(LongestFadeOut, 0.2f * _recipe.Length())) * _sound.channels;
        for (size_t i = 0; i < count; ++i) _sound.values[_sound.values.size() - 1 - i] *= static_cast<float>(i) / count;
    }

    const SoundRecipe& _recipe;
    // Must stay declared before `_random`, which is seeded from it: members are initialised in the
    // order of their declaration.
    size_t _count;  ///< samples in each channel
    RandomSource _random;
    Samples _sound;
    std::map<std::tuple<const Layer*, float, float, float, uint64_t>, std::vector<float>> _takes;
};

}  // namespace

Samples Synthesise(const SoundRecipe& recipe, const std::stop_token& stop) { return Mixdown(recipe).Make(stop); }

}  // namespace Engine::Synth
