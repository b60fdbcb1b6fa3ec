/*
 * Runs a practice range in simulated time and checks when its targets rise, hide, take damage,
 * score and return. A target template is written as content, and Controller() places a range of
 * such targets, each with its own rail, beneath one TargetsController. Tests then advance the
 * world, hit targets directly and read the controller's score or a target's state. The waits are
 * chosen just short of and just past the times in the template, so changing a duration there means
 * revisiting them.
 */
#include <gtest/gtest.h>

#include "battle/units/damage/DamageData.h"
#include "engine/content/Fields.h"
#include "missions/Mission.h"
#include "missions/polygon/Target.h"
#include "missions/polygon/TargetsController.h"
#include "support/World.h"
#include "ui/tweener/DunmarTweener.h"

namespace {

using namespace Engine;
using namespace GameCore;
using Testing::World;

/// A target that drops 12 m into the ground to hide, turns edge-on, and rides a rail that the range gives it.
constexpr std::string_view TargetTemplate = R"(
Rigidbody: {kinematic: true}
Target: {scores: 2.5, maxHealth: 100, deathTween: Pivot, rotateTween: Pivot/Face, pointerTransform: Pivot/Top,
         splineFollower: ., cooldownTime: 4, hideDuration: 1, lifeTime: 5, isDestroyOnDeath: true, targetMesh: Pivot/Face}
SplineFollower: {follow: false, speed: 2, wrap: PingPong, orient: false}
children:
  - name: Pivot
    DunmarTweener: {playOnEnable: false, duration: 0.5, tweenDataList: [{type: Position, toVector3: [0, -12, 0]}]}
    children:
      - name: Face
        BoxCollider: {size: [1, 1, 0.2], center: [0, 1, 0]}
        DunmarTweener: {playOnEnable: false, duration: 0.5, tweenDataList: [{type: Rotation, toVector3: [0, 90, 0]}]}
      - {name: Top, position: [0, 2, 0]}
)";

class PracticeRange : public testing::Test {
protected:
    // Written before a test places anything, since the ranges refer to this template by its path
    // without the folder prefix and extension.
    PracticeRange() { world.WriteContent("templates/test/practice-target.yaml", TargetTemplate); }

    /// A controller over `count` targets, each on a rail of its own 20 m long along x, one frame in.
    Ref<TargetsController> Controller(int count, std::string_view fields = "{}", std::string_view rail = "") {
        std::string children;
        for (int i = 0; i < count; ++i) {
            // The rail text is spliced in right after the spline's name, so it must begin with a
            // comma and hold further SplineFollower fields. Rails lie 5 m apart in z: R1 is at 5,
            // R2 at 10.
            children += fmt::format(
                "{{name: R{0}, position: [0, 0, {1}], Spline: {{points: [[0, 0, 0], [20, 0, 0]], curved: false}}}}, "
                "{{name: T{0}, use: test/practice-target, SplineFollower: {{spline: R{0}{2}}}}}, ",
                i, 5 * i, rail);
        }
        const auto object =
            world.Place(fmt::format("{{name: Range, TargetsController: {}, children: [{}]}}", fields, children));
        world.RunFrames();
        return object->Get<TargetsController>();
    }

    // Enabled is what counts as up here; a target waiting for its first turn or cooling down is
    // disabled.
    static int CountUp(const Ref<TargetsController>& controller) {
        return static_cast<int>(
            std::ranges::count_if(controller->Targets(), [](const auto& t) { return t->IsEnabled(); }));
    }

    // Calls the target directly, with no shell flight or collision, so a refused hit is the
    // target's own decision. The damage is marked as the player's.
    static void Hit(const Ref<Target>& target, int damage) {
        const auto shell = std::make_shared<DamageData>();
        shell->baseDamage = damage;
        shell->IsPlayer = true;
        target->TakeDamage(shell);
    }

    World world;
};

TEST_F(PracticeRange, FiveComeUpAtOnceAndTheRestOneEveryThreeSeconds) {
    const auto controller = Controller(7);
    ASSERT_EQ(controller->Targets().size(), 7u);
    EXPECT_EQ(CountUp(controller), 5);
    for (const auto& target : controller->Targets()) {
        EXPECT_EQ(target->IsEnabled(), !target->IsCanBeActivated) << "only those brought up are spent";
        // A finished death tween is the lowered pose, so targets not yet raised must already be at
        // its end.
        if (!target->IsEnabled()) EXPECT_FLOAT_EQ(target->DeathTween()->Progress, 1) << "the rest lie hidden";
    }
    for (const auto& target : controller->Targets()) {
        // Ten times the full health, so a score of zero can't be put down to a weak hit.
        if (!target->IsEnabled()) Hit(target, 1000);
    }
    EXPECT_EQ(controller->Scores(), 0) << "a board that is down takes no hits";
    // The sixth target is due at 3 s and the seventh at 6 s; the checks fall at 2.9, 3.1 and 6.1
    // s.
    world.Run(2.9f);
    EXPECT_EQ(CountUp(controller), 5);
    world.Run(0.2f);
    EXPECT_EQ(CountUp(controller), 6);
    world.Run(3);
    EXPECT_EQ(CountUp(controller), 7);
    world.Run(7);
    EXPECT_EQ(CountUp(controller), 7) << "each comes up for the first time once";
}

TEST_F(PracticeRange, TooFewTargetsBringNoneUp) {
    // Must precede the placing, because the controller reports the shortage as it starts.
    world.AllowError("startTargetsCount");
    const auto controller = Controller(4);
    EXPECT_EQ(CountUp(controller), 0);
    world.Run(4);
    // With none up at the start, the 3 s timer has fired once by 4 s and would next fire at 6 s.
    EXPECT_EQ(CountUp(controller), 1) << "the timer still brings up one at a time";
}

TEST_F(PracticeRange, ADestroyedTargetScoresEachTimeAndComesBackWhole) {
    const auto controller = Controller(5, "{startTargetsCount: 5}");
    int changes = 0;
    controller->OnScoresChanged().SubscribeStatic([&changes] { ++changes; });
    const Ref<Target> target = controller->Targets().front();
    // A copy, not a reference: the counts are reached through a static call and need not start at
    // zero, so the test compares the difference.
    const auto hitsBefore = RewardManager::GetPolygonData().TargetsCount;

    Hit(target, 60);
    EXPECT_EQ(controller->Scores(), 0) << "a hit that leaves it standing scores nothing";
    // The first hit left 100 - 60 = 40, so this one destroys the target and earns its 2.5 points.
    Hit(target, 60);
    EXPECT_FALSE(target->IsEnabled());
    EXPECT_TRUE(target->IsCooldown);
    EXPECT_FLOAT_EQ(controller->Scores(), 2.5f);
    Hit(target, 100);
    EXPECT_FLOAT_EQ(controller->Scores(), 2.5f) << "a destroyed one takes no more";

    // The cooldown is 4 s, so the target is still down at 3.9 s and back at 4.1 s.
    world.Run(3.9f);
    EXPECT_FALSE(target->IsEnabled());
    world.Run(0.2f);
    EXPECT_TRUE(target->IsEnabled());
    EXPECT_FALSE(target->IsCooldown);
    EXPECT_EQ(target->HP(), 100);
    Hit(target, 100);
    EXPECT_FLOAT_EQ(controller->Scores(), 5);
    // Two destructions raise two changes; the hit that left it standing and the one during the
    // cooldown raise none.
    EXPECT_EQ(changes, 2);
    // The map may have no entry for this type yet, and at() throws on a missing key, hence the
    // check first.
    const int small = RewardManager::GetPolygonData().TargetsCount.contains(Target::ETargetType::Small)
                          ? RewardManager::GetPolygonData().TargetsCount.at(Target::ETargetType::Small)
                          : 0;
    const int smallBefore =
        hitsBefore.contains(Target::ETargetType::Small) ? hitsBefore.at(Target::ETargetType::Small) : 0;
    EXPECT_EQ(small - smallBefore, 2);
}

TEST_F(PracticeRange, AfterItsMissionHasEndedItScoresNothingUntilASecondChance) {
    // The range exists before the mission ends, so it is there to hear the event raised below.
    const auto controller = Controller(5, "{startTargetsCount: 5}");
    const auto mission =
        world.Place("{name: Mission, Mission: {cannonPoint: Gun}, children: [{name: Gun}]}")->Get<Mission>();
    const auto hitsBefore = RewardManager::GetPolygonData().TargetsCount;
    // As the mission decides: it tells of the end, then stops watching.
    Mission::OnMissionFailed->Raise(mission, nullptr);
    mission->SetEnabled(false);
    Hit(controller->Targets()[0], 1000);
    EXPECT_EQ(controller->Scores(), 0) << "a shell still in the air";
    // The stored hit counts must stay as they were too, not just the controller's score.
    EXPECT_EQ(RewardManager::GetPolygonData().TargetsCount, hitsBefore);

    mission->SetEnabled(true);  // the second chance, bought
    // Uses another target, because the first has already been hit.
    Hit(controller->Targets()[1], 1000);
    EXPECT_FLOAT_EQ(controller->Scores(), 2.5f) << "the run goes on";
}

TEST_F(PracticeRange, AHidingOrTurningTargetTakesNoHits) {
    const auto controller = Controller(5);
    const Ref<Target> target = controller->Targets().front();
    world.Run(1);
    ASSERT_TRUE(target->IsEnabled());

    target->PlaySplineHideAnim();
    // Going down takes 0.5 s, staying hidden 1 s and rising 0.5 s. At 0.6 s the target is at the
    // bottom; 1.5 s later, at 2.1 s, it is up again.
    world.Run(0.6f);
    EXPECT_LT(target->DeathTween()->GetObject()->GetTransform()->LocalPosition().y, -11) << "down out of reach";
    Hit(target, 100);
    EXPECT_EQ(target->HP(), 100);
    world.Run(1.5f);
    EXPECT_FALSE(target->IsDead()) << "up again after the hide and the show";
    EXPECT_NEAR(target->DeathTween()->GetObject()->GetTransform()->LocalPosition().y, 0, 1e-3f);
    Hit(target, 40);
    EXPECT_EQ(target->HP(), 60);

    const Ref<Transform> face = target->RotateTween()->GetTransform();
    target->PlaySplineRotateAnim();
    // Lands while the turn has only begun, so turning itself must block damage, whatever the
    // angle.
    Hit(target, 100);
    EXPECT_EQ(target->HP(), 60);
    world.Run(0.6f);
    EXPECT_NEAR(face->LocalEulerAngles().y, 90, 0.5f);
    target->PlaySplineRotateAnim();
    world.Run(0.6f);
    EXPECT_NEAR(face->LocalEulerAngles().y, 0, 0.5f) << "the second call turns it back";
    // Exactly the 60 health left, which shows that the blocked hits took nothing and that reaching
    // zero destroys the target.
    Hit(target, 60);
    EXPECT_TRUE(target->IsDead());
}

TEST_F(PracticeRange, ATargetRidesItsRailWhileUpAndComesBackAtItsStart) {
    const auto controller = Controller(5);
    const Ref<Target> target = controller->Targets().front();
    // Reads the position anew on each call, so one name serves before and after every wait.
    const auto x = [&] { return target->GetTransform()->Position().x; };
    world.Run(2);
    EXPECT_NEAR(x(), 4, 0.1f) << "2 m/s";
    target->PlaySplineHideAnim();
    world.Run(1);
    EXPECT_NEAR(x(), 4, 0.1f) << "it stands while it hides";
    // The hide lasts 2 s in total, which leaves about 0.5 s of riding: 4 + 2 * 0.5 is about 5 m.
    world.Run(1.5f);
    EXPECT_GT(x(), 4.5f) << "and rides on once up";

    Hit(target, 100);
    // Saved at the moment of destruction, since the target had been moving until then.
    const float atDeath = x();
    const Ref<SceneObject> board = target->RotateTween()->GetObject();
    EXPECT_FALSE(board->IsActiveSelf()) << "broken";
    world.Run(3);
    EXPECT_NEAR(x(), atDeath, 1e-3f) << "a destroyed one stands";
    // Brings the wait to 4.2 s, past the 4 s cooldown. At 2 m/s the target has had time for about
    // 0.4 m, hence the limit of 1.
    world.Run(1.2f);
    ASSERT_TRUE(target->IsEnabled());
    EXPECT_TRUE(board->IsActiveSelf());
    EXPECT_LT(x(), 1) << "back at the start of its rail";
}

TEST_F(PracticeRange, APointOfTheRailHidesTheTargetAsItPasses) {
    // The trigger calls the target's method by name when the follower passes 3 m.
    const auto controller =
        Controller(5, "{}", ", triggers: [{distance: 3, onPassed: [{call: Target.PlaySplineHideAnim}]}]");
    const Ref<Target> target = controller->Targets().front();
    // At 2 m/s the 3 m point is reached at 1.5 s, between the checks at 1.4 and 1.6 s.
    world.Run(1.4f);
    EXPECT_FALSE(target->IsDead());
    world.Run(0.2f);
    EXPECT_TRUE(target->IsDead()) << "hiding at 3 m";
    EXPECT_NEAR(target->GetTransform()->Position().x, 3, 0.1f);
}

TEST_F(PracticeRange, APeriodicHideComesAfterTheLifeTime) {
    const auto controller = Controller(5);
    const Ref<Target> target = controller->Targets().front();
    // No hide is requested here: the 5 s life time alone starts it, between the checks at 4.9 and
    // 5.2 s.
    world.Run(4.9f);
    EXPECT_FALSE(target->IsDead());
    world.Run(0.3f);
    // IsDead() is also true of a target that is merely hiding, so it can't be read as destroyed.
    EXPECT_TRUE(target->IsDead()) << "hiding: hits go nowhere";
    // The hide and the rise take 2 s together, so a target that went down at about 5 s is up again
    // by 7.2 s.
    world.Run(2);
    EXPECT_FALSE(target->IsDead());
}

}  // namespace
