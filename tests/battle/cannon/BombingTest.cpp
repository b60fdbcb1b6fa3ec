/*
 * Flies bombers and single ballistic bombs at a target and checks where and when the bombs land,
 * what the raid sounds like and who owns a bomb. The Raid fixture builds the gun's place, the
 * target circle and a spawner from the entries that a test passes as text; Spawn then starts the
 * bombers, and Impacts runs the world until the last bomber's stick is down. Other tests place
 * bombers, a spotter or a ballistic launcher directly and step time around the moment they expect.
 */
#include <algorithm>
#include <cmath>

#include "battle/cannon/bombing/BombLauncher.h"
#include "battle/cannon/bombing/BombardmentSpawner.h"
#include "battle/cannon/bombing/Bomber.h"
#include "battle/cannon/bombing/BombingBallistic.h"
#include "battle/cannon/hud/messages/UIMessage.h"
#include "battle/units/movement/flight/BomberMovement.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioOutput.h"
#include "engine/canvas/text/Label.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scenes.h"
#include "missions/events/GameEvents.h"
#include "support/Near.h"
#include "support/Range.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

/// A gun's place at the origin facing +z, a target circle of radius 15 at 120 m, and a raid that the test describes.
struct Raid : Range {
    explicit Raid(std::string_view entries, float radius = 15) {
        Place("{use: managers/ui}");
        // The layer's state is set to the message element alone, whose label the tests read to see
        // what the player is told.
        UIManager::MainLayer()->SetState(
            std::vector<Ref<UIElement>>{UIManager::MainLayer()->GetElement<UISingleMessage>()});
        Place("{name: Gun, tag: CannonPosition}");
        Place(fmt::format("{{name: Target, position: [0, 0, 120], BomberTarget: {{radius: {}}}}}", radius));
        // The entries go into the list as they are, so the caller supplies the braces and commas;
        // an empty string gives a spawner with nothing to send.
        spawner = Place(fmt::format("{{name: Raid, BombardmentSpawner: {{interval: 0.5, spawners: [{}]}}}}", entries))
                      ->Get<BombardmentSpawner>();
    }

    /// Where each bomb of the last bomber came down, in the order dropped.
    std::vector<Vector3> Impacts() {
        // Call it after a bomber exists, as it takes the launcher from BomberInstance at once. It
        // gives up after 20 s with a failed expectation and still returns what it has.
        const Ref<BombLauncher> launcher = spawner->BomberInstance()->GetBombLauncher();
        std::vector<Vector3> last;
        std::vector<Ref<Bomb>> bombs;
        EXPECT_TRUE(RunUntil(
            [&] {
                // The bombs are gathered as they are dropped, because their number grows during
                // the flight. Keeping references in a list of its own fixes each bomb's index,
                // which is also its place in last.
                for (std::size_t i = bombs.size(); i < launcher->Bombs().size(); ++i)
                    bombs.push_back(launcher->Bombs()[i]);
                last.resize(bombs.size());
                bool falling = false;
                for (std::size_t i = 0; i < bombs.size(); ++i) {
                    if (!bombs[i]->IsActiveAndEnabled()) continue;
                    // The position is overwritten at every check while the bomb is active, so what
                    // stays is the last one seen before it was switched off. That may be one step
                    // short of the true impact, one reason for the tolerances in the tests.
                    last[i] = bombs[i]->GetTransform()->Position();
                    falling = true;
                }
                // No bomb falls before the first drop or between two drops either, so the launch
                // and the end of the dropping must be asked for as well.
                return spawner->BomberInstance()->IsLaunched() && !launcher->InProcess && !falling;
            },
            20));
        return last;
    }

    Ref<BombardmentSpawner> spawner;
};

// The fields of one spawner entry without braces, so that a test can add more of them before it
// closes the entry.
constexpr std::string_view Bomber = "bomber: templates/bombers/bomber, target: /Target";

// The stick spans the circle's diameter along the flight: with radius 15 around z = 120 it runs
// from 105 to 135, and six bombs leave five gaps of 30 / 5 = 6 m.
TEST(Bomber, PassesOverTheGunAndLaysItsStickAcrossTheTargetCircle) {
    Raid raid(fmt::format("{{{}, overrideBombsCount: true, bombsCount: 6}}", Bomber));
    raid.spawner->Spawn();
    raid.RunFrames();
    const auto line = PartOf(UIManager::MainLayer()->GetElement<UISingleMessage>(), "Line/Text")->Get<Label>();
    EXPECT_EQ(line->Text(), "<color=#FEBA00>Air raid! Bombers overhead</color>");
    const Ref<Transform> bomber = raid.spawner->BomberInstance()->GetTransform();
    EXPECT_LT(bomber->Position().z, -14) << "it comes from behind the gun";
    EXPECT_GT(bomber->Position().y, 14);
    EXPECT_NEAR(bomber->Forward().y, 0, 1e-4f);

    const std::vector<Vector3> impacts = raid.Impacts();
    ASSERT_EQ(impacts.size(), 6u);
    EXPECT_GT(bomber->Position().z, 120) << "it flew on over the target";
    for (const Vector3& impact : impacts) EXPECT_LT(Distance(Vector2(impact.x, impact.z), Vector2(0, 120)), 15 + 4);
    EXPECT_NEAR(impacts.front().z, 105, 4);
    EXPECT_NEAR(impacts.back().z, 135, 4);
    for (std::size_t i = 1; i < impacts.size(); ++i) EXPECT_NEAR(impacts[i].z - impacts[i - 1].z, 6, 1.5f);
}

// Two bombers lay their sticks on the gun itself, as a spotter's call sends them: the engines, the whistles and twelve
// blasts heard together keep under -1 dBFS, at the gun and 8 m behind it.
TEST(Bomber, ARaidOnTheGunIsLoudButLeavesTheMixHeadroom) {
    for (const float behind : {2.0f, 8.0f}) {
        SCOPED_TRACE(fmt::format("{} m behind the gun", behind));
        Raid raid(fmt::format("{{{0}}}, {{{0}, offsetMin: [20, 22, -25], offsetMax: [25, 26, -30]}}", Bomber), 10);
        raid.Place(fmt::format("{{name: Listener, position: [0, 3, {}], Camera: {{}}}}", -behind));
        // The fixture puts the target at 120 m. It is moved to the gun before Spawn, so that the
        // bombers set out for the new place.
        Scenes::FindObject("Target")->GetTransform()->SetPosition(Zero);
        Audio::StartRecording();
        raid.spawner->Spawn();
        raid.Run(6);
        float loudest = 0.0f;
        // The peak is taken over absolute values, since a wave can clip on its negative side too.
        // The limit of -1 dB is a gain of about 0.89.
        for (const float sample : Audio::Output()->Recording().values) loudest = std::max(loudest, std::abs(sample));
        EXPECT_GT(loudest, 0.5f) << "the raid is heard";
        EXPECT_LT(loudest, Synth::DecibelsToGain(-1.0f));
    }
}

// The interval is the gap on the ground divided by the speed. Over a circle 30 m wide two bombs
// leave one gap, 30 / 40 = 0.75 s, and six leave gaps of 6 m, 6 / 40 = 0.15 s. At speed 0 the
// result must stay finite: 30 s, as it would be at 1 m/s.
TEST(Bomber, ASingleBombAimsAtTheMiddleAndTheGapsFollowTheCountAndSpeed) {
    Raid raid(fmt::format("{{{}, overrideBombsCount: true, bombsCount: 1}}", Bomber));
    raid.spawner->Spawn();
    const auto bomber = raid.spawner->BomberInstance();
    EXPECT_EQ(bomber->Count(), 1);
    const std::vector<Vector3> impacts = raid.Impacts();
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_NEAR(impacts[0].z, 120, 4);

    struct Case {
        int bombs;
        float speed;
        float interval;
    };
    for (auto [bombs, speed, interval] : {Case{2, 40, 0.75f}, Case{6, 40, 0.15f}, Case{2, 0, 30}}) {
        SCOPED_TRACE(fmt::format("{} bombs at {} m/s", bombs, speed));
        bomber->GetBombLauncher()->Set(std::nullopt, bombs, std::nullopt);
        bomber->GetBomberMovement()->speed = speed;
        EXPECT_FLOAT_EQ(bomber->Interval(), interval);
    }
}

// The three entries are an empty one, one without a target and a complete one. The empty one takes
// no time, while the broken one logs its error within Spawn and costs the interval of 0.5 s: no
// bomber after 0.45 s, one after 0.55 s.
TEST(BombardmentSpawner, SkipsEmptyEntriesFreeAndBrokenOnesWithAPause) {
    Raid raid(fmt::format("{{}}, {{bomber: templates/bombers/bomber}}, {{{}}}", Bomber));
    raid.AllowError("BombardmentSpawner is not set properly");
    raid.spawner->Spawn();
    EXPECT_EQ(raid.Logged("BombardmentSpawner is not set properly"), 1);
    EXPECT_FALSE(raid.spawner->BomberInstance());
    raid.Run(0.45f);
    EXPECT_FALSE(raid.spawner->BomberInstance());
    raid.Run(0.1f);
    EXPECT_TRUE(raid.spawner->BomberInstance());

    const Ref<SceneObject> bomber = raid.spawner->BomberInstance()->GetObject();
    // The spawner owns the bomber it sent, so destroying the spawner's object must take the bomber
    // along and leave this reference empty.
    DestroyNow(raid.spawner->GetObject());
    EXPECT_FALSE(bomber);
}

TEST(BombardmentModule, ASpotterSaysItCallsTheBombersAndCallsThemWhenItsCountEnds) {
    Raid raid(Bomber);
    const auto trigger = raid.Place("{name: Alarm, TestEventTrigger: {}}")->Get<TestEventTrigger>();
    const auto spotter =
        raid.Place("units/spotter", {.at = {0, 0, 150},
                                     .with = fmt::format("Body/Radio: {{BombardmentModule: {{trigger: /Alarm}}, "
                                                         "BombardmentSpawner: {{spawners: [{{{}}}]}}}}",
                                                         Bomber)});
    trigger->Send();
    raid.RunFrames(2);
    const auto line = PartOf(UIManager::MainLayer()->GetElement<UISingleMessage>(), "Line/Text")->Get<Label>();
    EXPECT_EQ(line->Text(), "The spotter is calling in bombers: knock out its radio!");
    // The call lasts about 10 s: nothing has come after 9.5 s, and the bomber is there a second
    // later.
    raid.Run(9.5f);
    EXPECT_FALSE(PartOf(spotter, "Radio")->Get<BombardmentSpawner>()->BomberInstance());
    raid.Run(1);
    EXPECT_TRUE(PartOf(spotter, "Radio")->Get<BombardmentSpawner>()->BomberInstance());
}

TEST(BombLauncher, StopHidesOnlyTheBombsThatItStillHolds) {
    Raid raid("");
    const auto first = raid.Place("{use: bombers/bomber, position: [0, 40, 0], Bomber: {target: /Target}}");
    const auto second = raid.Place("{use: bombers/bomber, position: [50, 40, 0], Bomber: {target: /Target}}");
    const Ref<BombLauncher> early = first->Get<BombLauncher>();
    const Ref<BombLauncher> late = second->Get<BombLauncher>();

    // Dropped from a height of 1, it lands soon and returns to the pool while early has not yet
    // been stopped.
    early->DropBomb({0, 1, 0});
    const Ref<Bomb> bomb = early->Bombs().front();
    EXPECT_TRUE(raid.RunUntil([&] { return !bomb->IsActiveAndEnabled(); }, 3));
    late->DropBomb({50, 30, 0});
    ASSERT_EQ(late->Bombs().front(), bomb) << "the pool hands the landed bomb on";

    // The bomb now belongs to late. If early hid every bomb that it had ever dropped, this call
    // would switch off one that another bomber has in the air.
    early->Stop();
    EXPECT_TRUE(bomb->IsActiveAndEnabled());
    EXPECT_TRUE(early->Bombs().empty());
    DestroyNow(second);
    EXPECT_FALSE(bomb->IsActiveAndEnabled());
    early->DropBomb({0, 30, 0});
    EXPECT_EQ(early->Bombs().front(), bomb) << "and it went back to the pool";
}

TEST(BombingBallistic, SendsABombOnItsArcOntoItsPlaceWithRecordsOfItsOwn) {
    Range range;
    range.Place("{name: From, position: [-40, 30, 0], rotation: [0, 90, 0]}");
    const auto bombing =
        range
            .Place(
                "{name: Aim, position: [20, 0, 60], BombingBallistic: {from: /From, bombTemplate: "
                "templates/shells/bomb-ballistic, "
                "etaSec: 2.5, defaultDamageData: {baseDamage: 50}, defaultExplosionDamageData: {baseDamage: 30}}}")
            ->Get<BombingBallistic>();
    const auto bystander = range.Place("range/dummy", {.hp = 200, .at = {24, 0, 60}});

    const Ref<BallisticBullet> bomb = bombing->Launch();
    const Ref<BallisticBullet> other = bombing->Launch();
    // Two launches must not share a damage record, or a change made for one bomb would reach the
    // other.
    EXPECT_NE(bomb->Damage(), other->Damage());
    EXPECT_FLOAT_EQ(bombing->Trajectory().ETA(), 2.5f);
    EXPECT_THAT(bombing->Trajectory().Destination(), IsNear(Vector3(20, 0, 60), 1e-3f));
    EXPECT_GT(bombing->Trajectory().LaunchVector().y, 0) << "it rises 5 m over the higher end first";

    bool landed = false;
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // its parameters into its frame, while captures live in the lambda object, a temporary that is
    // gone after this statement. The flag itself must outlive the routine.
    range.Start([](Ref<BombingBallistic> bombing, bool* landed) -> Routine {
        co_await bombing->LaunchAndWait();
        *landed = true;
    }(bombing, &landed));
    // Just short of the 2.5 s flight time, so the routine must still be waiting.
    range.Run(2.3f);
    EXPECT_FALSE(landed);
    EXPECT_TRUE(range.RunUntil([&] { return landed; }, 1));
    EXPECT_LT(bystander->HP(), 200);
}

}  // namespace
