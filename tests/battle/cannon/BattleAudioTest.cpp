/*
 * Checks when battle sounds may start, how they fade and how often they may repeat. The battle
 * camera's audio controller is driven through units placed and blown up in a Range, while the
 * separate sound components run in a bare World on objects built from text. The tests step time to
 * just before and just after a delay, fade or gap ends, so the durations in the text and in the
 * Run calls belong together.
 */
#include <set>

#include "battle/cannon/audio/AudioItem.h"
#include "battle/cannon/audio/BattleAudioController.h"
#include "battle/cannon/audio/SoundComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Contact.h"
#include "support/Range.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

TEST(BattleAudioController, CallsOutLateEnemiesAndThePlayersKillsWithinTheirCooldowns) {
    Range range;
    range.Place("{use: managers/audio}");
    const auto audio = range.Place("{use: cameras/battle}")->Get<BattleAudioController>();
    // Both are references into the controller's own entries, so later checks read the current
    // times, whereas first below is a copy to compare with.
    const auto& detected = audio->EnemyDetectedAudio().lastPlayTime;
    const auto& destroyed = audio->EnemyDestroyedAudio().lastPlayTime;

    range.Place("range/dummy", {});
    range.Run(5.1f);
    range.Place("range/dummy", {.at = {30, 0, 0}, .with = "Unit: {team: {id: 1}}"});
    EXPECT_FALSE(detected);
    range.Place("range/dummy", {.at = {60, 0, 0}});
    const auto first = detected;
    ASSERT_TRUE(first);
    range.Place("range/dummy", {.at = {90, 0, 0}});
    EXPECT_EQ(detected, first);

    // The unit at the origin dies by another's hand and the one at x = 30 is of team 1, so neither
    // counts as the player's kill of an enemy.
    range.Explode({0, 0, 0}, 5, 10000, /*byPlayer=*/false);
    range.Explode({30, 0, 0}, 5, 10000);
    EXPECT_FALSE(destroyed);
    range.Explode({60, 0, 0}, 5, 10000);
    EXPECT_TRUE(destroyed);
}

TEST(AudioItem, FadesInAfterItsDelayAndAPlayCallsOffAStop) {
    World world;
    const auto item =
        world
            .Place(
                "{AudioSource: {clip: engines/car, loop: true, volume: 0.8, playOnEnabled: true},"
                " AudioItem: {args: {fadeOnEnabled: true, playDelay: 0.5, playFadeDuration: 1, stopFadeDuration: 1}}}")
            ->Get<AudioItem>();
    world.Run(0.4f);
    EXPECT_FALSE(item->IsPlaying());
    // One second has passed in all: 0.5 of delay and half of the 1 s fade, hence half of 0.8.
    world.Run(0.6f);
    EXPECT_NEAR(item->Source()->Volume(), 0.4f, 0.03f);

    item->Stop(true);
    world.Run(0.2f);
    item->Play();
    world.Run(2);
    EXPECT_TRUE(item->IsPlaying());
    EXPECT_FLOAT_EQ(item->Source()->Volume(), 0.8f);

    item->Stop(true);
    world.Run(1.1f);
    EXPECT_FALSE(item->IsPlaying());
}

TEST(AudioItem, UsesEveryClipInEachRound) {
    World world;
    const auto item =
        world.Place("{AudioSource: {clip: hits/wood}, AudioItem: {alternativeClips: [hits/stone, hits/water]}}")
            ->Get<AudioItem>();
    // The source's own clip and the two alternatives make three. A new set for each round means
    // that three plays must give three different clips both times.
    for (int round = 0; round < 2; ++round) {
        std::set<AudioClipRef> heard;
        for (int play = 0; play < 3; ++play) {
            item->Play();
            world.RunFrames();
            heard.insert(item->Source()->Clip());
        }
        EXPECT_EQ(heard.size(), 3u);
    }
}

TEST(AudioSourceFader, SilencesItsSourceAndGivesTheVolumeBackWhenDisabled) {
    World world;
    const auto object = world.Place(
        "{AudioSource: {clip: world/fire, loop: true, volume: 0.6, playOnEnabled: true}, AudioSourceFader: {delay: 1, "
        "duration: 1}}");
    const auto source = object->Get<AudioSource>();
    // Half a second into the fade, after the delay of 1 s, so the source is disabled while its
    // volume is lowered.
    world.Run(1.5f);
    object->SetActive(false);
    world.Run(1);
    EXPECT_FLOAT_EQ(source->Volume(), 0.6f);

    object->SetActive(true);
    // The delay counts anew from the activation: 0.9 s is still within it, and 2.1 s is past delay
    // and fade together.
    world.Run(0.9f);
    EXPECT_TRUE(source->IsPlaying());
    world.Run(1.2f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(CollisionSound, KeepsItsGap) {
    World world;
    const auto sound = world.Place("{AudioSource: {}, CollisionSound: {audioSource: ., clips: [hits/wood], delay: 1}}")
                           ->Get<CollisionSound>();
    const auto isHeard = [&] {
        // Stopping the source first makes IsPlaying tell about this contact alone.
        sound->Get<AudioSource>()->Stop();
        sound->OnContact({});
        return sound->Get<AudioSource>()->IsPlaying();
    };
    EXPECT_TRUE(isHeard());
    world.Run(0.9f);
    EXPECT_FALSE(isHeard());
    // Now 1.1 s after the sound that was heard. The refused contact in between must not start the
    // gap again.
    world.Run(0.2f);
    EXPECT_TRUE(isHeard());
}

}  // namespace
