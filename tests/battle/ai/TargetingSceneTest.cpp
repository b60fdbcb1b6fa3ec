/*
 * Loads one prepared scene and follows how its units choose, keep and lose targets while the
 * scene's own graph changes things at set times. A test picks its units by name, waits for the
 * starting situation, then moves a unit or lets the graph act, and checks the outcome together
 * with the time it took. Event handlers write into fixture members, and the checks read those
 * after the world has run. Waiting for the first situation matters, as a change made earlier would
 * prove nothing.
 */
#include <gtest/gtest.h>

#include "battle/ai/behaviours/PathTracker.h"
#include "battle/ai/fight_targets/DebugViews.h"
#include "battle/ai/fight_targets/ListFeatures.h"
#include "battle/units/Unit.h"
#include "battle/units/weapons/GunController.h"
#include "battle/units/weapons/TankTowerController.h"
#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DynamicMesh.h"
#include "engine/scene/SceneObject.h"
#include "support/World.h"

using namespace Engine;
using namespace GameCore;
using namespace Template::FightTargets;
using Selector = Template::FightTargets::FightTargetSelector;

namespace {

/// The targeting test scene as its graph runs it: every feature side by side on scripted units.
class TargetingScene : public testing::Test, public Receiver {
protected:
    void SetUp() override {
        Scenes::LoadNow("tests/fight-targets");
        // One frame lets the scene start before a test looks anything up.
        world.RunFrames(1);
    }

    // Inactive objects are found as well, because the striker, for one, may still be switched off
    // when it is looked up. A missing name throws with the name in the message, so the lookups
    // built on this never work on a null object.
    static Ref<SceneObject> Named(std::string_view name) {
        const auto object = Scenes::FindObject(name, Inactive::Include);
        if (!object) throw std::runtime_error(fmt::format("no {} in the scene", name));
        return object;
    }
    static Ref<Selector> SelectorOf(std::string_view name) { return Named(name)->GetInChildren<Selector>(); }
    static TargetRef Target(std::string_view name) { return Named(name)->Get<Unit>(); }
    static void Move(std::string_view name, Vector3 to) { Named(name)->GetTransform()->SetPosition(to); }
    static float Since(float moment) { return Time::Now() - moment; }

    // Handlers may still run while the world shuts down, so what they write outlives it.
    std::vector<TargetRef> shots;
    bool loitererChosen = false;
    int lost = 0;
    int reached = 0;
    Testing::World world;
};

// The messages fix the watcher's place: z = 11 is 85 m away and z = 4 is 92 m away, so it stands
// at z = 96. The first move stays inside the 90 m hold and the second leaves it. At (8, 0, 40) the
// lorry is about 57 m away and is chosen again.
TEST_F(TargetingScene, TheWatcherHoldsToNinetyMetresAndTheGraphsBlackListTurnsItAwayWithNoShellAfterTheBurst) {
    const auto watcher = SelectorOf("Watcher");
    const auto lorry = Target("OpenLorry");
    ASSERT_TRUE(world.RunUntil([&] { return watcher->CurrentTarget() == lorry; }, 2));
    Move("OpenLorry", {0, 0, 11});
    world.Run(1);
    EXPECT_EQ(watcher->CurrentTarget(), lorry) << "held at 85 m";
    Move("OpenLorry", {0, 0, 4});
    world.Run(1);
    EXPECT_NE(watcher->CurrentTarget(), lorry) << "let go at 92 m";
    Move("OpenLorry", {8, 0, 40});
    ASSERT_TRUE(world.RunUntil([&] { return watcher->CurrentTarget() == lorry; }, 2));

    // The shells of the watcher's gun, and whom its turret was on when each left.
    const auto tower = Named("Watcher")->Get<Vuroza::UnitComponents::TankTowerController>();
    const auto gun = Named("Watcher")->GetInChildren<GunController>();
    // The turret's target is taken at the moment of the shot, since it may be on another one by
    // the time the test looks.
    gun->ShotEvent.Subscribe(this, [this, tower] { shots.push_back(tower->CurrentTarget()); });
    const auto blackList = Named("Watcher")->GetInChildren<BlackListFeature>();
    ASSERT_TRUE(world.RunUntil([&] { return !blackList->List().empty(); }, 8)) << "the graph's edit at 6 s";
    world.RunFrames(1);
    EXPECT_NE(watcher->CurrentTarget(), lorry) << "at the next frame";
    // A burst already begun when the lorry was black-listed may still be aimed at it, so only
    // shells after its end are judged.
    ASSERT_TRUE(world.RunUntil([&] { return !gun->IsFiring(); }, 5));
    const std::size_t duringBurst = shots.size();
    world.Run(8);
    // Without a later shell the loop below would have nothing to check and would pass.
    ASSERT_GT(shots.size(), duringBurst) << "it goes on firing at another";
    for (std::size_t i = duringBurst; i < shots.size(); ++i) EXPECT_NE(shots[i], lorry) << "shell " << i;
}

TEST_F(TargetingScene, TheVisitorBecomesTheSentrysTargetFourSecondsAfterComingWithinThirtyMetres) {
    const auto sentry = SelectorOf("Sentry");
    // The distance is measured from the Targeting child and not from the root of the sentry.
    const auto eye = Named("Sentry")->GetTransform()->Find("Targeting");
    const auto visitor = Named("Visitor")->GetTransform();
    ASSERT_TRUE(world.RunUntil([&] { return Distance(eye->Position(), visitor->Position()) <= 30; }, 30));
    const float cameIn = Time::Now();
    // Being near is not enough: at the moment of entry there is no target yet, and the 4 seconds
    // count from here.
    EXPECT_FALSE(sentry->CurrentTarget());
    ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(sentry->CurrentTarget()); }, 6));
    EXPECT_EQ(sentry->CurrentTarget(), Target("Visitor"));
    EXPECT_GE(Since(cameIn), 4.0f);
    EXPECT_LE(Since(cameIn), 4.6f);
}

// The tank must already be busy with the cart, so that turning to the striker is a real change of
// target. The clock starts when the striker's own selector picks the tank, not when the striker
// appears.
TEST_F(TargetingScene, TheBusyTankTurnsOnTheStrikerWithinASecondOfBeingAimedAt) {
    const auto busy = SelectorOf("Busy");
    ASSERT_TRUE(world.RunUntil([&] { return busy->CurrentTarget() == Target("Cart"); }, 2));
    const auto striker = Named("Striker");
    ASSERT_TRUE(world.RunUntil(
        [&] { return striker->IsActiveSelf() && SelectorOf("Striker")->CurrentTarget() == Target("Busy"); }, 8));
    const float aimed = Time::Now();
    ASSERT_TRUE(world.RunUntil([&] { return busy->CurrentTarget() == Target("Striker"); }, 2));
    EXPECT_LE(Since(aimed), 1.0f);
}

TEST_F(TargetingScene, ThePillboxFiresOnTheAttackZoneAndLeavesTheWarningZoneAlone) {
    const auto pillbox = SelectorOf("Pillbox");
    // The flag stays set once the loiterer has been chosen, so even a brief choice between two
    // checks is caught.
    pillbox->TargetChangedEvent.Subscribe(
        this, [this](auto, TargetRef target) { loitererChosen = loitererChosen || target == Target("Loiterer"); });
    ASSERT_TRUE(world.RunUntil([&] { return pillbox->CurrentTarget() == Target("Trespasser"); }, 2));
    // Takes away the one target the pillbox has chosen, then leaves it 6 seconds in which it could
    // turn to the loiterer.
    Move("Trespasser", {-60, 0, 0});
    world.Run(6);
    EXPECT_FALSE(loitererChosen) << "the warning zone alone draws no fire";
}

TEST_F(TargetingScene, ThePredefinedLatecomerCountsOnceItComesAndIsLostOnceBeyondSixtyMetres) {
    const auto detector = Named("Spotter")->GetInChildren<FightTargetDetector>();
    const auto latecomer = Target("Latecomer");
    // The comparison adds 1 for the latecomer and 0 for another target, so other losses do not
    // disturb the count.
    detector->TargetLostEvent.Subscribe(this, [this, latecomer](TargetRef target) { lost += target == latecomer; });
    world.Run(5);
    EXPECT_FALSE(detector->IsDetected(latecomer)) << "not there yet";
    ASSERT_TRUE(world.RunUntil([&] { return detector->IsDetected(latecomer); }, 3)) << "the graph brings it at 6 s";
    EXPECT_EQ(SelectorOf("Spotter")->CurrentTarget(), latecomer);

    Move("Latecomer", {-20, 0, 66});
    const float left = Time::Now();
    ASSERT_TRUE(world.RunUntil([&] { return lost > 0; }, 2));
    EXPECT_LE(Since(left), 1.1f);
    // The count must still be 1 after two more seconds, so the loss is reported once and not at
    // every check.
    world.Run(2);
    EXPECT_EQ(lost, 1);
}

// The expected lists are as long as the list of cones, so the comparison holds only when every
// cone has the colour.
TEST_F(TargetingScene, TheWatchersConesTurnWithinASecondOfItsLorryGoingOutOfSight) {
    DebugDraw::SetEnabled(true);
    // The view draws its cones only while debug drawing is on, and needs frames to do so.
    world.RunFrames(2);
    const auto view = Named("Watcher")->GetInChildren<FightTargetDetectionDebug>();
    ASSERT_FALSE(view->Cones().empty());
    const auto colours = [&] {
        std::vector<Color> seen;
        for (const auto& cone : view->Cones()) seen.push_back(cone->MeshRenderer()->color);
        return seen;
    };
    const std::vector<Color> detected(view->Cones().size(), *ParseColor("#D9483B73"));
    const std::vector<Color> lost(view->Cones().size(), *ParseColor("#5DB54459"));
    EXPECT_EQ(colours(), detected);
    // About 103 m from the watcher at z = 96, beyond the 90 m up to which it holds a target.
    Move("OpenLorry", {70, 0, 20});
    const float left = Time::Now();
    ASSERT_TRUE(world.RunUntil([&] { return colours() == lost; }, 2));
    EXPECT_LE(Since(left), 1.1f);
    // The switch is global and would stay on for later tests.
    DebugDraw::SetEnabled(false);
}

// Over 3600 frames a point a frame gives at most 3600. The lower bound of 3000 leaves room for a
// slow start but not for a pause on every round.
TEST_F(TargetingScene, TheCirclerTakesAPointAFrameRoundALoopAllInReach) {
    const auto tracker = Named("Circler")->Get<Velmora::UnitComponents::PathTracker>();
    tracker->OnPointReached.Subscribe(this, [this](Ref<Transform>) { ++reached; });
    world.RunFrames(3600);
    EXPECT_GE(reached, 3000);
    EXPECT_LE(reached, 3600);
    EXPECT_EQ(world.Logged("waits"), 0);
}

}  // namespace
