/*
 * Turns short recipes into samples and checks the sound by measurement: pitch by counting waves,
 * silence by peak, and loops by the jump where the end meets the beginning. Recipes written in the
 * tests go through one helper that parses, reads and synthesises them, so a mistake at any of
 * these stages reaches the test as an exception. The slow test puts the recipes found in the
 * content through the same measurements.
 */
#include "engine/audio/synth/Synthesiser.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "engine/content/Content.h"
#include "support/World.h"

using namespace Engine;
using namespace Engine::Synth;

namespace {

Samples Make(std::string_view yaml) { return Synthesise(SoundRecipe::Read(ContentNode::ParseYaml(yaml, "test.yaml"))); }

// Cuts by sample count, which equals time only for sound of one channel.
Samples Slice(const Samples& sound, float from, float to) {
    return {.values = {sound.values.begin() + ToSampleCount(from), sound.values.begin() + ToSampleCount(to)}};
}

float Frequency(const Samples& tone) {
    int cycles = 0;
    // Counts the places where the wave rises through zero, one a cycle. Only whole cycles count,
    // so a slice of 0.4 s is exact to about 2.5 Hz, which the tolerance of 3 allows for.
    for (size_t i = 1; i < tone.values.size(); ++i) cycles += tone.values[i - 1] < 0 && tone.values[i] >= 0;
    return static_cast<float>(cycles) * SampleRate / tone.values.size();
}

/// The jump from the end of the first channel to its beginning, against the largest step close to either side.
float SeamJump(const Samples& sound) {
    const auto at = [&](int frame) {
        // Adding the size first keeps the index valid for frames before 0, which then read from
        // the end of the sound.
        return sound.values[(sound.values.size() + frame * sound.channels) % sound.values.size()];
    };
    float largest = 0;
    for (int frame = -500; frame < 500; ++frame) {
        // Frame 0 is the seam itself and is left out. A result near 1 therefore means that the
        // seam is no rougher than the sound around it.
        if (frame != 0) largest = std::max(largest, std::abs(at(frame) - at(frame - 1)));
    }
    return std::abs(at(0) - at(-1)) / largest;
}

}  // namespace

TEST(Synthesiser, NotesSoundAtTheirPitchAndInTheirPlace) {
    Testing::World world;
    world.WriteContent("instruments/pipe.yaml", "layers: [{wave: Sine, envelope: {sustain: 1, release: 0.01}}]");
    // At tempo 240 a bar lasts one second, so bar 2 begins at 1 s. A bar is shared out among its
    // entries: A4 and its hold fill two quarters, up to 1.5 s, and C#5, second of two, begins at
    // 2.5 s.
    const Samples music = Make("{tempo: 240, bars: 3, tracks: [{instrument: pipe, at: [2], notes: A4 - . . | . C#5}]}");

    ASSERT_EQ(music.values.size(), 3u * SampleRate);
    EXPECT_LT(Slice(music, 0, 0.99f).Peak(), 0.001f);
    EXPECT_NEAR(Frequency(Slice(music, 1.05f, 1.45f)), 440, 3);
    EXPECT_LT(Slice(music, 1.6f, 2.49f).Peak(), 0.001f);
    EXPECT_NEAR(Frequency(Slice(music, 2.55f, 2.9f)), 554.4, 3);
}

TEST(Synthesiser, LoopsHaveNoSeam) {
    Testing::World world;
    // None of the pitches fits a whole number of waves into 0.5 s: 100.5 Hz makes 50.25. The last
    // layer starts 0.1 s before the end, so what still rings there has to carry on at the
    // beginning.
    for (const char* recipe : {
             "{length: 0.5, loop: true, layers: [{drone: true, wave: Sine, pitch: 100.5, vibrato: {rate: 3, depth: "
             "0.1}}]}",
             "{length: 0.5, loop: true, layers: [{drone: true, wave: Noise, lowPass: 80}]}",
             "{length: 0.5, loop: true, layers: [{wave: Sine, pitch: 102.5, start: 0.4}], room: {mix: 0.5}}",
         }) {
        EXPECT_LT(SeamJump(Make(recipe)), 1.2f) << recipe;
    }
}

TEST(Synthesiser, MistakesInARecipeAreNamed) {
    Testing::World world;
    // In the last case two bars of notes starting at bar 2 reach bar 3 of a piece that has only
    // two.
    for (auto [recipe, message] : {
             std::pair{"{layers: []}", "needs a length"},
             {"{length: 1, peak: 3}", "would clip"},
             {"{bars: 2, tracks: [{instrument: horn, at: [2], notes: C4 | D4}]}", "bars 2 to 3 of 2"},
         }) {
        EXPECT_THAT([&] { Make(recipe); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr(message)));
    }
    EXPECT_THAT([] { NoteRow::Parse("C4 | H4"); },
                testing::ThrowsMessage<std::invalid_argument>("bar 2: 'H4' is not a note"));
}

TEST(SynthesiserSlow, EverySoundIsAudibleUnclippedAndEndsCleanly) {
    Testing::World world;
    const std::vector<std::string> names = Content::List("sounds", ".yaml");
    // Without this an empty list would pass with nothing checked.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const SoundRecipe& recipe = *AudioClip::Load(name)->Recipe();
        const Samples sound = Synthesise(recipe);
        EXPECT_LT(sound.Peak(), 0.9f);
        EXPECT_GT(sound.Level(), 0.01f);
        if (recipe.loop) {
            EXPECT_LT(SeamJump(sound), 1.2f);
        } else {
            // A sound that does not loop must end near zero, as stopping in mid-wave would click.
            EXPECT_NEAR(sound.values.back(), 0, 0.001f);
        }
    }
}
