/*
 * Checks how audio sources play, both with no output at all and through an output that records its
 * mix. For the second kind a test starts listening first, then plays clips and measures the
 * samples that each stretch of time adds to the recording. Levels, peaks and steps between samples
 * stand for loudness, clipping and clicks. The last test opens the sound device and catches what
 * reaches the process's error output meanwhile.
 */
#include "engine/audio/AudioSource.h"

#include <unistd.h>

#include <cstdio>
#include <functional>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Time.h"
#include "support/World.h"

using namespace Engine;

namespace {

class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() {
        world.WriteContent("sounds/beep.yaml",
                           "{length: 0.5, layers: [{wave: Sine, pitch: 440, envelope: {sustain: 1}}]}");
    }

    Ref<AudioSource> Source(std::string_view fields, Vector3 at = Zero) {
        const auto object = world.Place(fmt::format("{{name: Source, AudioSource: {{{}}}}}", fields));
        // The object moves only after it has been placed, so a source with playOnEnabled would
        // already be playing by then.
        object->GetTransform()->SetPosition(at);
        return object->Get<AudioSource>();
    }

    void StartListening() {
        // Creates the output that Listen reads, so Listen needs this call before it.
        Audio::StartRecording();
        world.Place("{name: Listener, Camera: {}}");
    }

    /// The left and the right channel of the next seconds.
    std::array<Synth::Samples, 2> Listen(float seconds) {
        const std::vector<float>& recorded = Audio::Output()->Recording().values;
        // The recording keeps growing through a test; remembering its size leaves earlier sounds
        // out. Samples alternate left and right, and the index into the whole recording tells
        // which is which.
        const size_t from = recorded.size();
        world.Run(seconds);
        std::array<Synth::Samples, 2> heard;
        for (size_t i = from; i < recorded.size(); ++i) heard[i % 2].values.push_back(recorded[i]);
        return heard;
    }

    Testing::World world;
};

/// How much of a sound is high frequencies.
float Sharpness(const Synth::Samples& sound) {
    // Compares the steps between neighbouring samples with the samples themselves. Quick waves
    // take larger steps, while plain loudness cancels out: at half the volume both levels halve
    // and the ratio stays.
    Synth::Samples steps = sound;
    std::adjacent_difference(sound.values.begin(), sound.values.end(), steps.values.begin());
    return steps.Level() / sound.Level();
}

}  // namespace

TEST_F(AudioSourceTest, PlaysByTheRealClockAtItsPitchWithoutADevice) {
    // Game time stands still, yet the sound must go on. At half pitch the beep of 0.5 s lasts 1 s.
    Time::SetScale(0);
    const auto source = Source("clip: beep, pitch: 0.5");
    source->Play();
    world.Run(0.9f);

    Audio::SetListenerPaused(true);
    // The paused second does not count: 0.9 s before it and 0.15 s after it make 1.05 s, just past
    // the end.
    world.Run(1);
    EXPECT_TRUE(source->IsPlaying());

    Audio::SetListenerPaused(false);
    world.Run(0.15f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Audio::Output(), nullptr);
}

TEST_F(AudioSourceTest, ALoopLastsUntilItsObjectIsSwitchedOffButAOneShotEnds) {
    const auto source = Source("clip: beep, loop: true, playOnEnabled: true");
    world.Run(2);
    EXPECT_TRUE(source->IsPlaying());

    source->GetObject()->SetActive(false);
    // Play on a switched-off object does nothing. The loop below comes back because playOnEnabled
    // starts it afresh.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());

    source->GetObject()->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    // The one shot lasts 0.5 s, and 0.6 s later nothing may be playing, so the loop must have
    // ended by then as well.
    source->SetPlayOnEnabled(false);
    source->PlayOneShot(source->Clip());
    world.Run(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    world.Run(0.2f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AShotIsAudibleUnclippedAndQuieterAndDullerFromAfar) {
    StartListening();
    const auto shotFrom = [this](Vector3 position) {
        Source("clip: guns/anti-aircraft", position)->Play();
        return Listen(1);
    };
    const auto near = shotFrom({0, 0, 5})[0];
    const auto far = shotFrom({0, 0, 200})[0];
    const auto [left, right] = shotFrom({30, 0, 10});

    EXPECT_GT(near.Peak(), 0.25f);
    EXPECT_LT(near.Peak(), 1.0f);
    EXPECT_GT(far.Peak(), 0.03f);
    // Distance takes away high frequencies as well as level, which is why sharpness is compared
    // apart from loudness.
    EXPECT_LT(far.Level(), 0.3f * near.Level());
    EXPECT_LT(Sharpness(far), 0.7f * Sharpness(near));
    // This source stands mostly to the listener's right.
    EXPECT_GT(right.Level(), 2 * left.Level());
}

TEST_F(AudioSourceTest, MoreShotsThanChannelsTurnTheMixDownUnderFullScaleAndOneShotDoesNot) {
    StartListening();
    const auto source = Source("clip: guns/anti-aircraft");
    source->Play();
    const Synth::Samples single = Listen(1.2f)[0];
    EXPECT_EQ(Audio::Output()->MixGain(), 1.0f) << "one shot has room enough";

    // All 200 start together, so added up at full gain they would go far beyond full scale. The
    // mix has to come down, but the salvo must still peak above a single shot.
    for (int i = 0; i < 200; ++i) source->PlayOneShot(source->Clip());
    const Synth::Samples salvo = Listen(1.2f)[0];
    EXPECT_GT(salvo.Peak(), single.Peak());
    EXPECT_LT(salvo.Peak(), Synth::DecibelsToGain(-1.0f));

    world.Run(3);
    // The gain returns only after the loud stretch has passed, so a few quiet seconds come first.
    EXPECT_EQ(Audio::Output()->MixGain(), 1.0f) << "the mix has come back up";
    source->Play();
    EXPECT_NEAR(Listen(1.2f)[0].Peak(), single.Peak(), 0.01f) << "the channels have come back";
}

TEST_F(AudioSourceTest, AGroupsVolumeAndThePauseSilenceALoopWhichThenComesBack) {
    StartListening();
    Source("clip: beep, loop: true, group: Music")->Play();
    // Waits half a second before measuring, to leave out the change from the previous volume.
    const auto settledLevel = [this] {
        world.Run(0.5f);
        return Listen(0.5f)[0].Level();
    };
    const float full = settledLevel();

    // Another group's volume must not touch this loop. For its own group, -6 dB is a gain of about
    // 0.5.
    Audio::SetGroupVolume(AudioGroup::Scene, -80);
    Audio::SetGroupVolume(AudioGroup::Music, -6);
    EXPECT_NEAR(settledLevel() / full, 0.5f, 0.02f);
    Audio::SetGroupVolume(AudioGroup::Music, -80);
    EXPECT_LT(settledLevel(), 0.0001f);
    Audio::SetGroupVolume(AudioGroup::Music, 0);
    Audio::SetListenerPaused(true);
    EXPECT_LT(settledLevel(), 0.0001f);
    Audio::SetListenerPaused(false);
    // The loop was silenced, not stopped, so it is heard again without another Play.
    EXPECT_NEAR(settledLevel() / full, 1.0f, 0.02f);
}

TEST_F(AudioSourceTest, ALoopComesInAndGoesOutWithoutAClick) {
    StartListening();
    // An engine's loop begins where it ends, in mid-wave.
    const auto source = Source("clip: engines/aircraft, loop: true, spatialBlend: 0");
    source->Play();
    // The three recordings follow one another without a gap, so the last sample of one is the
    // neighbour of the next one's first.
    const Synth::Samples start = Listen(0.1f)[0];
    const Synth::Samples steady = Listen(0.5f)[0];
    source->Stop();
    const Synth::Samples end = Listen(0.1f)[0];

    const auto largestStep = [](float before, const Synth::Samples& sound) {
        float largest = 0;
        // The exchange hands back the previous sample and stores this one. The first step is thus
        // taken from the value before the recording, where a click would show.
        for (float value : sound.values) largest = std::max(largest, std::abs(value - std::exchange(before, value)));
        return largest;
    };
    const float wave = largestStep(start.values.back(), steady);
    EXPECT_GT(start.Level(), 0.01f);
    // Before the start there is silence, hence 0. A loop that begins in mid-wave without a fade
    // would jump from it by more than its own waves ever do.
    EXPECT_LT(largestStep(0, start), 1.5f * wave);
    EXPECT_LT(largestStep(steady.values.back(), end), 1.5f * wave);
}

namespace {

/// What the process writes to its error output while `act` runs.
std::string TerminalDuring(const std::function<void()>& act) {
    // Text still buffered belongs to the real error output and has to leave before the switch; the
    // flush after `act` likewise puts its text into the file before the switch back.
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    std::FILE* file = std::tmpfile();
    // Redirects the descriptor itself, so that output written by C libraries is caught too, not
    // only what goes through C++ streams.
    dup2(fileno(file), STDERR_FILENO);
    act();
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    std::rewind(file);
    std::string text;
    for (int letter = std::fgetc(file); letter != EOF; letter = std::fgetc(file)) text += static_cast<char>(letter);
    std::fclose(file);
    return text;
}

// Where the machine has no sound card, the game's own warning says so (in the log, which this test keeps from the
// terminal); the sound libraries' lines that say it again in their words are kept from the terminal too.
TEST(AudioOutput, OpeningTheSoundDeviceWritesNothingOfTheLibrariesToTheTerminal) {
    const Testing::World world;
    EXPECT_EQ(TerminalDuring([] { AudioOutput::OpenDevice(); }), "");
}

}  // namespace
