#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/synth/NoteRow.h"

namespace Engine {
class ContentNode;
template <class T>
class Fields;
}  // namespace Engine

/// Sounds are made from recipes; docs/content/sound.md shows how to write one.
namespace Engine::Synth {

enum class Wave {
    Sine,
    Triangle,
    Saw,
    Square,
    Struck,   ///< sines whose higher partials die sooner: metal, wood, a drum skin
    Noise,    ///< white; it has no pitch
    Crackle,  ///< random clicks; the pitch is their number a second
};

/// A frequency that glides evenly by ear and then stays. In content: `440`, or `[from, to, seconds]`.
struct Sweep {
    static Sweep FromContent(const ContentNode& node);

    bool IsSet() const { return from > 0.0f; }
    float At(float seconds) const;

    float from = 0.0f;  ///< Hz
    float to = 0.0f;    ///< Hz
    float time = 0.0f;  ///< s
};

struct Envelope {
    static void Describe(Fields<Envelope>& fields);

    float attack = 0.001f;  ///< s
    float decay = 1.0f;     ///< s to come within -60 dB of the sustain level
    float sustain = 0.0f;   ///< 0..1
    float release = 0.3f;   ///< s to fall by 60 dB once the hold is over
};

/// A regular swing of some value.
struct Wobble {
    static void Describe(Fields<Wobble>& fields);

    float rate = 1.0f;  ///< Hz
    float depth = 0.0f;
};

struct Repetition {
    static void Describe(Fields<Repetition>& fields);

    int times = 1;
    float every = 0.0f;    ///< s
    float scatter = 0.0f;  ///< 0..1: how much time, pitch and loudness vary
    float fade = 0.0f;     ///< dB added each time
};

/// One wave, filtered and shaped.
struct Layer {
    static void Describe(Fields<Layer>& fields);

    Wave wave = Wave::Sine;
    Sweep pitch{1.0f, 1.0f};            ///< in an instrument that plays notes, a multiple of the note
    std::vector<float> partials{1.0f};  ///< multiples of the pitch that sound together, the higher the softer
    Wobble vibrato;                     ///< depth: share of the pitch

    Sweep lowPass;
    Sweep bandPass;
    Sweep highPass;
    float resonance = 0.707f;  ///< of the band-pass, or else of the low-pass
    float brighten = 0.0f;     ///< octaves by which those two rise at full loudness
    Wobble gust;               ///< swings those two; depth: octaves

    Envelope envelope;
    Wobble tremolo;      ///< depth: 0..1
    float drive = 0.0f;  ///< overload: 1 is warm, 4 harsh
    float gain = 0.0f;   ///< dB of its peak, against the other layers
    float pan = 0.0f;    ///< -1 (left) to 1

    float start = 0.0f;         ///< s
    std::optional<float> hold;  ///< s until the release; by default the note's or the sound's length
    Repetition repeat;
    bool drone = false;  ///< sounds evenly all through a loop, in place of envelope and timing
};

/// What a note sounds like: content/instruments/<name>.yaml.
struct Instrument {
    static std::shared_ptr<const Instrument> FromContent(const ContentNode& name);

    std::vector<Layer> layers;
};

/// An instrument's part in a piece of music.
struct Track {
    static void Describe(Fields<Track>& fields);

    std::shared_ptr<const Instrument> instrument;
    NoteRow notes;
    std::vector<int> at{1};  ///< the bars, from 1, at which it comes in
    int times = 1;           ///< how often the notes are played at each entry
    float legato = 0.92f;    ///< the share of its length for which a note is held
    float gain = 0.0f;       ///< dB
    float swell = 0.0f;      ///< dB gained from an entry to its end
    float pan = 0.0f;        ///< -1 (left) to 1
};

/// The echo around a sound.
struct Room {
    static void Describe(Fields<Room>& fields);

    float mix = 0.0f;         ///< 0..1
    float size = 1.0f;        ///< 1 is a hall, 4 a valley
    float decay = 1.0f;       ///< s to fall by 60 dB
    float damping = 4000.0f;  ///< Hz above which it dies sooner
};

struct SoundRecipe {
    static void Describe(Fields<SoundRecipe>& fields);
    /// Reads the fields and checks that they make a sound.
    static SoundRecipe Read(const ContentNode& node);

    float BarLength() const { return 4 * 60.0f / tempo; }                    ///< s
    float Length() const { return bars > 0 ? bars * BarLength() : length; }  ///< s

    float length = 0.0f;   ///< s, for a sound without bars
    int bars = 0;          ///< of four beats
    float tempo = 120.0f;  ///< beats a minute
    bool loop = false;     ///< the end joins the beginning
    bool stereo = false;   ///< a stereo sound has no direction in the scene
    float peak = -3.0f;    ///< dB below full scale
    float drive = 0.0f;    ///< overload of the whole mix
    Room room;
    std::vector<Layer> layers;
    std::vector<Track> tracks;
};

}  // namespace Engine::Synth
