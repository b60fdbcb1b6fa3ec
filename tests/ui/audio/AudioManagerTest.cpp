/*
 * Plays music and sounds through the audio manager and looks at the sources, group volumes and
 * clips that result. The fixture sets the manager up in a world whose time scale is zero, so
 * whatever fades or ends here does so in real time. Its helpers list the sources that play at the
 * moment and check that a given track is the only one. The tests cover kept settings, overlapping
 * music requests, unknown names, reuse of sources, the choice of variants, loss of focus and
 * loudness.
 */
#include "ui/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/synth/Synthesiser.h"
#include "engine/core/Time.h"
#include "support/World.h"

using namespace Engine;
using namespace GameCore;

namespace {

class AudioManagerTest : public testing::Test {
protected:
    AudioManagerTest() { Start(); }

    // Also called after a restart, which leaves `audio` pointing to the manager of the world
    // before; placing, fetching and setting up have to be done again in this order.
    void Start() {
        world.Place("{use: managers/audio}");
        audio = AudioManager::Instance();
        audio->Set();
        Time::SetScale(0);
    }

    // Covers music and sound sources alike, as both are children of the manager. The result is a
    // snapshot: a source that stops later stays in the list.
    std::vector<Ref<AudioSource>> Playing() const {
        auto sources = audio->GetAllInChildren<AudioSource>();
        std::erase_if(sources, [](const auto& source) { return !source->IsPlaying(); });
        return sources;
    }

    // A finished change of music leaves one playing source, the active one, with the clip and full
    // volume of the named track. A forgotten second source or a fade that stopped halfway fails
    // here.
    void ExpectOnly(std::string_view key) const {
        ASSERT_EQ(Playing(), std::vector{audio->ActiveSource()});
        EXPECT_EQ(audio->ActiveSource()->Clip(), audio->GetMusic(key)->clip);
        EXPECT_EQ(audio->ActiveSource()->Volume(), audio->GetMusic(key)->volume);
    }

    Testing::World world;
    Ref<AudioManager> audio;
};

}  // namespace

TEST_F(AudioManagerTest, VolumesSurviveARestartButMultipliersDoNot) {
    audio->Music().SetIsEnabled(false);
    audio->UISfx().SetVolume(1.5f);
    audio->SceneSFX().SetVolumeOverrideMultiplier(0.3f);
    // 1.5 has been cut to the top of the range, 1.
    EXPECT_EQ(audio->UISfx().Volume(), 1);
    // A multiplier of 0.3 in decibels: 20 * log10(0.3) = -10.46.
    EXPECT_NEAR(Audio::GroupVolume(AudioGroup::Scene), -10.46f, 0.01f);

    world.RunFrames();
    world.Restart();
    Start();
    EXPECT_FALSE(audio->Music().IsEnabled());
    // Switched off, the group sits at -80 dB. The scene group is back at 0 dB, so its multiplier
    // of 0.3 was not kept.
    EXPECT_NEAR(Audio::GroupVolume(AudioGroup::Music), -80, 0.01f);
    EXPECT_EQ(Audio::GroupVolume(AudioGroup::Scene), 0);
}

TEST_F(AudioManagerTest, FadesRunWhileTheGameStandsStill) {
    audio->PlayMusicWithFade("Main", 2);
    // A fade of 2 seconds is one second out and one second in. With nothing playing there is
    // nothing to fade out, and the music is at full volume after the first second.
    world.Run(1.05f);
    ExpectOnly("Main");

    audio->PlayMusicWithFade("Battle", 2);
    // Just before the middle the old clip is still on the active source, almost silent; the new
    // one starts only after it. At 2.05 seconds the change is complete.
    world.Run(0.95f);
    EXPECT_EQ(audio->ActiveSource()->Clip(), audio->GetMusic("Main")->clip);
    EXPECT_LT(audio->ActiveSource()->Volume(), 0.05f);
    world.Run(1.1f);
    ExpectOnly("Battle");

    audio->PlayMusicWithCrossFade("Main", 1);
    world.Run(0.5f);
    // A cross fade overlaps the two, so halfway both sources play.
    EXPECT_EQ(Playing().size(), 2u);
    world.Run(0.55f);
    ExpectOnly("Main");
    EXPECT_TRUE(audio->IsFirstSourceActive());

    audio->StopMusic(1);
    world.Run(1.05f);
    // Stopping with a fade brings the volume to 0 but leaves the source running.
    EXPECT_TRUE(audio->ActiveSource()->IsPlaying());
    EXPECT_EQ(audio->ActiveSource()->Volume(), 0);
}

TEST_F(AudioManagerTest, TheNewestRequestForMusicWins) {
    using Request = std::function<void(const char* key, float seconds)>;
    const std::vector<Request> requests = {
        [this](const char* key, float) { audio->PlayMusic(key); },
        [this](const char* key, float seconds) { audio->PlayMusicWithFade(key, seconds); },
        [this](const char* key, float seconds) { audio->PlayMusicWithCrossFade(key, seconds); },
    };
    std::vector<Request> earlier = requests;
    earlier.emplace_back([this](const char*, float seconds) { audio->StopMusic(seconds); });

    // Four first requests times three second ones make 12 pairs. They share one manager, so a pair
    // begins with "Main" left playing by the pair before.
    for (size_t first = 0; first < earlier.size(); ++first) {
        for (size_t second = 0; second < requests.size(); ++second) {
            SCOPED_TRACE(fmt::format("request {} after {}", second, first));
            earlier[first]("Battle", 2);
            // Long enough for the first request to be under way and far too short for its 2
            // seconds to end, so the second one interrupts it.
            world.Run(0.2f);
            requests[second]("Main", 0.5f);
            // The first request would have 1.8 seconds left. Waiting for 2 lets a fade that was
            // not cancelled do its damage before the check.
            world.Run(2);
            ExpectOnly("Main");
        }
    }
}

TEST_F(AudioManagerTest, UnknownNamesAreReportedAndChangeNothing) {
    world.AllowError("does't contain sound");
    audio->PlayMusicWithFade("Main", 1);
    // The unknown track is asked for during the fade to "Main", which has to go on to its end
    // undisturbed.
    audio->PlayMusic("Waltz");
    audio->PlaySound("Honk");
    audio->PlaySound("");
    world.Run(1);
    ExpectOnly("Main");
    EXPECT_EQ(world.Logged("AudioManager does't contain sound with name: Waltz"), 1);
    EXPECT_EQ(world.Logged("Audio Collection does't contain sound with name "), 1);
}

TEST_F(AudioManagerTest, ALowSoundPlaysToItsEndAndItsSourceIsUsedAgain) {
    AudioData low;
    low.clip = AudioClip::Load("guns/rifle");
    // Half the pitch takes twice the time, so the sound lasts 2 * Length(). A source given back
    // after Length() would cut it in the middle.
    low.pitchMin = low.pitchMax = 0.5f;
    audio->PlaySound(low, world.Place("{name: Gun, position: [1, 2, 3]}")->GetTransform());
    const auto source = Playing().at(0);
    EXPECT_EQ(source->Group(), AudioGroup::Scene);
    EXPECT_EQ(source->GetTransform()->Position(), Vector3(1, 2, 3));

    world.Run(2 * low.clip->Length() - 0.05f);
    EXPECT_TRUE(source->IsPlaying());
    world.Run(0.2f);
    // The object is switched off once the sound is over, which marks its source as free.
    EXPECT_FALSE(source->GetObject()->IsActiveSelf());

    audio->PlaySound("TapPause");
    // The next sound gets the same source, so group and position must be set anew: played by name
    // it belongs to the interface and lies at the origin, not at the gun.
    EXPECT_EQ(Playing(), std::vector{source});
    EXPECT_EQ(source->Group(), AudioGroup::Interface);
    EXPECT_EQ(source->GetTransform()->Position(), Zero);
}

TEST_F(AudioManagerTest, EveryVariantPlaysOnceACycle) {
    AudioData data;
    data.clip = AudioClip::Load("hits/wood");
    data.clipVariants = {AudioClip::Load("hits/stone"), AudioClip::Load("hits/water")};
    // Three clips, hence three different ones in a row of three calls. Independent random picks
    // would manage that in 2 of 9 rows, and in four rows running only about once in 400 tries.
    for (int cycle = 0; cycle < 4; ++cycle)
        EXPECT_EQ((std::set{data.GetClip(), data.GetClip(), data.GetClip()}).size(), 3u);
}

TEST_F(AudioManagerTest, FallsSilentWhileTheWindowIsAway) {
    // Focus is lost first and regained second, so the pause below is tested with the listener
    // running again.
    for (bool focused : {false, true}) {
        world.App().SetFocused(focused);
        EXPECT_EQ(Audio::IsListenerPaused(), !focused);
    }
    world.App().SetPaused(true);
    EXPECT_EQ(Audio::ListenerVolume(), 0);
}

TEST_F(AudioManagerTest, ATapStandsOutOfTheMusicUnderIt) {
    audio->PlaySound("TapCommon");
    const auto tap = Playing().at(0);
    // Loudness is compared by computation: the clip's recipe is synthesised and its level
    // multiplied by the volume it is played with. No music needs to play for this, so the tap is
    // the only playing source.
    const float tapLevel = Synth::Synthesise(*tap->Clip()->Recipe()).Level() * tap->Volume();
    // The lobby, the map, the hangar and the shop play "Main", the battles "Battle", their results "Victory" or "Fail".
    for (const char* key : {"Main", "Battle", "Victory", "Fail"}) {
        const AudioData* music = audio->GetMusic(key);
        const float musicLevel = Synth::Synthesise(*music->clip->Recipe()).Level() * music->volume;
        // 3 dB louder on average than the music, so that the music cannot cover it.
        EXPECT_GT(tapLevel, Synth::DecibelsToGain(3) * musicLevel) << key;
    }
}
