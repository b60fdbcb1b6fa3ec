/*
 * Turns content nodes into sound recipes and reports those that would not make a sound. `Read` is
 * the way in: it reads the fields through the `Describe` functions, then checks what depends on
 * several of them at once. A track only names its instrument, whose layers are read from a file of
 * their own. Rendering relies on these checks, for it follows the instrument pointer without
 * looking again.
 */
#include "engine/audio/synth/SoundRecipe.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"

namespace Engine {

// A mistake in the notes is reported through the node that holds them. The specialisation has to
// stand before the code that makes use of it, here `Track::Describe`.
template <>
struct Codec<Synth::NoteRow> : Detail::Assigned<Synth::NoteRow> {
    static void Read(const ContentNode& node, Synth::NoteRow& row, Linker&) {
        try {
            row = Synth::NoteRow::Parse(node.Text());
        } catch (const std::invalid_argument& mistake) {
            node.Fail(mistake.what());
        }
    }
};

}  // namespace Engine

namespace Engine::Synth {

ENUM_NAMES(Wave, Sine, Triangle, Saw, Square, Struck, Noise, Crackle);

namespace {

void CheckTrack(const Track& track, int bars, const ContentNode& node) {
    if (!track.instrument) node.Fail("a track needs an instrument");
    for (int firstBar : track.at) {
        // Bars count from 1 and the last one is included. Notes of 4 bars played twice from bar 5
        // end at 5 - 1 + 2 * 4 = 12, which just fits a recipe of 12 bars; from bar 6 they would
        // end at 13 and fail.
        const int lastBar = firstBar - 1 + track.times * track.notes.bars;
        if (firstBar < 1 || lastBar > bars) {
            node.Fail(fmt::format("this track plays bars {} to {} of {}", firstBar, lastBar, bars));
        }
    }
}

}  // namespace

Sweep Sweep::FromContent(const ContentNode& node) {
    // A single number becomes a sweep from itself to itself in 0 s, so from second 0 on `At`
    // returns it without dividing by the time.
    const Vector3 values = node.IsList() ? node.As<Vector3>() : Vector3(node.As<float>(), node.As<float>(), 0.0f);
    // `At` needs a ratio above 0 to raise to a power, and `IsSet` takes a start of 0 for no sweep
    // at all.
    if (values.x <= 0.0f || values.y <= 0.0f) node.Fail("a frequency must be above 0");
    return {values.x, values.y, values.z};
}

// Equal times give equal ratios, not equal steps: halfway from 440 to 880 Hz it is at 440 * 2^0.5,
// about 622 Hz, not 660.
float Sweep::At(float seconds) const { return seconds < time ? from * std::pow(to / from, seconds / time) : to; }

void Envelope::Describe(Fields<Envelope>& fields) {
    fields.Add("attack", &Envelope::attack)
        .Add("decay", &Envelope::decay)
        .Add("sustain", &Envelope::sustain)
        .Add("release", &Envelope::release);
}

void Wobble::Describe(Fields<Wobble>& fields) {
    fields.Required("rate", &Wobble::rate).Required("depth", &Wobble::depth);
}

// Without `every`, which is 0 by default, all the strokes would fall on the same moment.
void Repetition::Describe(Fields<Repetition>& fields) {
    fields.Required("times", &Repetition::times)
        .Required("every", &Repetition::every)
        .Add("scatter", &Repetition::scatter)
        .Add("fade", &Repetition::fade);
}

void Layer::Describe(Fields<Layer>& fields) {
    fields.Required("wave", &Layer::wave)
        .Add("pitch", &Layer::pitch)
        .Add("partials", &Layer::partials)
        .Add("vibrato", &Layer::vibrato)
        .Add("lowPass", &Layer::lowPass)
        .Add("bandPass", &Layer::bandPass)
        .Add("highPass", &Layer::highPass)
        .Add("resonance", &Layer::resonance)
        .Add("brighten", &Layer::brighten)
        .Add("gust", &Layer::gust)
        .Add("envelope", &Layer::envelope)
        .Add("tremolo", &Layer::tremolo)
        .Add("drive", &Layer::drive)
        .Add("gain", &Layer::gain)
        .Add("pan", &Layer::pan)
        .Add("start", &Layer::start)
        .Add("hold", &Layer::hold)
        .Add("repeat", &Layer::repeat)
        .Add("drone", &Layer::drone);
}

std::shared_ptr<const Instrument> Instrument::FromContent(const ContentNode& name) {
    const ContentNode file = Content::ReadYaml(Content::Resolve(name, "instruments", ".yaml"));
    file.AllowKeys({"layers"});
    return std::make_shared<Instrument>(file.Require("layers").As<std::vector<Layer>>());
}

void Track::Describe(Fields<Track>& fields) {
    fields.Required("instrument", &Track::instrument)
        .Required("notes", &Track::notes)
        .Add("at", &Track::at)
        .Add("times", &Track::times)
        .Add("legato", &Track::legato)
        .Add("gain", &Track::gain)
        .Add("swell", &Track::swell)
        .Add("pan", &Track::pan);
}

void Room::Describe(Fields<Room>& fields) {
    fields.Required("mix", &Room::mix)
        .Add("size", &Room::size)
        .Add("decay", &Room::decay)
        .Add("damping", &Room::damping);
}

// `Read` looks up `peak` and `tracks` by these same keys, so a key renamed here must change there
// too.
void SoundRecipe::Describe(Fields<SoundRecipe>& fields) {
    fields.Add("length", &SoundRecipe::length)
        .Add("bars", &SoundRecipe::bars)
        .Add("tempo", &SoundRecipe::tempo)
        .Add("loop", &SoundRecipe::loop)
        .Add("stereo", &SoundRecipe::stereo)
        .Add("peak", &SoundRecipe::peak)
        .Add("drive", &SoundRecipe::drive)
        .Add("room", &SoundRecipe::room)
        .Add("layers", &SoundRecipe::layers)
        .Add("tracks", &SoundRecipe::tracks);
}

SoundRecipe SoundRecipe::Read(const ContentNode& node) {
    constexpr float ShortestSound = 0.001f;  // s
    auto recipe = node.As<SoundRecipe>();
    // The tempo is tested first because `Length` divides by it when there are bars: 8 bars at 120
    // last 8 * 4 * 60 / 120 = 16 s. It must be above 0 even for a sound without bars.
    if (recipe.tempo <= 0.0f || recipe.Length() < ShortestSound)
        node.Fail("a sound needs a length, or bars and a tempo");
    // 0 dB is a gain of 1, which is full scale. The default lies below it, so only a `peak`
    // written in the content can fail here.
    if (recipe.peak > 0.0f) node["peak"].Fail("a peak above 0 dB would clip");
    // Pairs each track with its node by index, so that a mistake is reported at the track that
    // made it.
    for (size_t i = 0; i < recipe.tracks.size(); ++i)
        CheckTrack(recipe.tracks[i], recipe.bars, node["tracks"].Items()[i]);
    return recipe;
}

}  // namespace Engine::Synth
