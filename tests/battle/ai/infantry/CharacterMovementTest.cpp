/*
 * Walks a single infantryman over the navigation mesh and checks when he counts as arrived, how
 * chases and walks end, and what his animator is told. Movements are routines started on the
 * walker, so a test starts one, lets the range run and then looks at the handle, the position and
 * the agent. Time limits are chosen from distance and speed with some slack.
 */
#include <gtest/gtest.h>

#include "battle/ai/infantry/CharacterMovement.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavigationAgent.h"
#include "support/Range.h"

using namespace Engine;
using namespace Testing;
using Template::CharacterMovement::CharacterMovementAnimation;
using Template::CharacterMovement::CharacterMovementWithNavMesh;

namespace {

// `more` becomes the last entry of the mapping. Left empty, it leaves a trailing comma, which YAML
// permits in braces. The stopping distance of 0.5 set here is what the tests' distances are
// measured against.
Ref<CharacterMovementWithNavMesh> PlaceWalker(Range& range, Vector3 at = Zero, std::string_view more = "") {
    return range
        .Place(fmt::format(
            "{{name: Walker, position: [{}, {}, {}], NavigationAgent: {{type: Infantry, stoppingDistance: 0.5}}, "
            "CharacterMovementWithNavMesh: {{navigationAgent: ., DetectDestinationOccupied: true, "
            "ObstructionLayerMask: [InfantryEnemy, InfantryFriendly]}}, {}}}",
            at.x, at.y, at.z, more))
        ->Get<CharacterMovementWithNavMesh>();
}

}  // namespace

// The sitter's layer is in the obstruction mask, so his place is occupied. There 3.5 remaining is
// close enough and 4.5 is not, whereas at a free place 3.5 is too far and the stopping distance of
// 0.5 decides.
TEST(CharacterMovement, AnOccupiedDestinationIsCloseEnoughFromFartherAway) {
    Range range;
    const auto walker = PlaceWalker(range);
    const Vector3 taken(20, 0, 0);
    const Vector3 free(-20, 0, 0);
    range.Place(
        "{name: Sitter, layer: InfantryEnemy, position: [20, 0, 0], CapsuleCollider: {radius: 0.3, height: 1.8, "
        "center: [0, 0.9, 0]}}");
    range.RunFrames();
    struct Case {
        Vector3 destination;
        float remaining;
        bool close;
    };
    for (const auto& [destination, remaining, close] : {
             Case{taken, 3.5f, true},
             {taken, 4.5f, false},
             {free, 3.5f, false},
             {free, 0.5f, true},
         }) {
        EXPECT_EQ(walker->IsCloseEnough(destination, remaining, std::nullopt), close)
            << destination.x << ", " << remaining;
    }
    // The walker stands at the origin, so the offset is the distance: 0.1 against a limit of 0.1
    // passes and 0.2 fails.
    EXPECT_TRUE(walker->CheckIsCloseEnough({-0.1f, 0, 0}, 0.1f)) << "the bound counts";
    EXPECT_FALSE(walker->CheckIsCloseEnough({-0.2f, 0, 0}, 0.1f));
}

TEST(CharacterMovement, AnEndlessChaseStaysWithItsTargetAndNewSpeedsReachAWalkAtOnce) {
    Range range;
    const auto walker = PlaceWalker(range);
    const auto marker = range.Place("{name: Marker, position: [0, 0, 12]}")->GetTransform();
    // Captured by reference and polled by the chase, so it has to outlive the routine.
    bool cancel = false;
    const auto chase = walker->StartRoutine(walker->ChaseUntilCondition(marker, 0.3f, [&] { return cancel; }, 0.1f));
    range.Run(0.5f);
    walker->SetMaxSpeed(1.5f);
    // Read without a frame in between: during a chase the new speed goes straight to the agent.
    EXPECT_EQ(walker->NavigationAgent()->Speed(), 1.5f);
    // At 1.5 a second the 12 metres take about 8 s, so there is time left to see that arriving
    // doesn't end the chase.
    range.Run(12);
    EXPECT_LT(Distance(walker->GetTransform()->Position(), marker->Position()), 0.6f);
    EXPECT_TRUE(chase.IsRunning()) << "it waits at the marker";

    marker->SetPosition({8, 0, 12});
    // The marker moved 8 metres, a little over 5 s at this speed. The waiting chase has to notice
    // and set off again by itself.
    range.Run(8);
    EXPECT_LT(Distance(walker->GetTransform()->Position(), marker->Position()), 0.6f);
    cancel = true;
    range.RunFrames(2);
    EXPECT_FALSE(chase.IsRunning());
    EXPECT_EQ(walker->State(), CharacterMovementWithNavMesh::MovementMode::FreeMovement);

    walker->SetMaxSpeed(3);
    EXPECT_EQ(walker->NavigationAgent()->Speed(), 1.5f) << "a free movement only keeps it";
}

// The third argument asks the walker to take on the target's facing. A difference of 2 degrees is
// too small to turn for, so the expected yaw stays 0; with 90 he has to turn fully.
TEST(CharacterMovement, AWalkEndsAtItsTargetAndTurnsAsItFacesUnlessThatIsWithinThreeDegrees) {
    for (const float turn : {2.0f, 90.0f}) {
        Range range;
        const auto walker = PlaceWalker(range);
        const auto target =
            range.Place(fmt::format("{{position: [0, 0, 10], rotation: [0, {}, 0]}}", turn))->GetTransform();
        const auto walk = walker->StartRoutine(walker->MoveToTarget(target, {}, true));
        EXPECT_TRUE(range.RunUntil([&] { return !walk.IsRunning(); }, 15));
        EXPECT_LT(Distance(walker->GetTransform()->Position(), target->Position()), 0.6f);
        EXPECT_NEAR(EulerAngles(walker->GetTransform()->Rotation()).y, turn == 2 ? 0 : 90, 3.1f) << turn;
    }
}

// Suspending ends the walk for good instead of pausing it, and it switches the agent off, so the
// position must stay exactly the same for the following second.
TEST(CharacterMovement, ASuspendedWalkEndsAndTheAgentRests) {
    Range range;
    const auto walker = PlaceWalker(range);
    const auto walk = walker->StartRoutine(walker->MoveToPosition({0, 0, 30}, {}));
    range.Run(1);
    walker->Suspend(true);
    range.RunFrames(2);
    EXPECT_FALSE(walk.IsRunning());
    const Vector3 stopped = walker->GetTransform()->Position();
    range.Run(1);
    EXPECT_EQ(walker->GetTransform()->Position(), stopped);
    EXPECT_FALSE(walker->NavigationAgent()->IsEnabled());
}

TEST(CharacterMovementAnimation, FeedsTheParametersThatTheAnimatorHasAndNeverDividesByZero) {
    Range range;
    // Declares only two parameters, so any other that the component could feed has to be skipped
    // without a log line. Written before the walker is placed, because his Animator refers to it
    // by name.
    range.WriteContent("animations/walker.yaml",
                       "parameters: {IsMoving: false, MoveSpeed01: 0.0}\nlayers: {Legs: {states: {Stand: {}}}}\n");
    const auto walker =
        PlaceWalker(range, Zero,
                    "Animator: {animations: walker}, CharacterMovementAnimation: {characterMovement: ., "
                    "animator: ., animationSpeedMultiplier: 2}");
    const auto animator = walker->Get<Animator>();
    walker->StartRoutine(walker->MoveToPosition({0, 0, 30}, {}));
    range.Run(1);
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    // Stays at 1 for full speed although the animation multiplier is 2.
    EXPECT_NEAR(animator->GetFloat("MoveSpeed01"), 1, 0.05f);

    // Dividing by a maximum speed of zero would give NaN or infinity, and neither compares equal
    // to the 0 expected below.
    walker->SetMaxSpeed(0);
    range.RunFrames(2);
    EXPECT_EQ(animator->GetFloat("MoveSpeed01"), 0);
    EXPECT_EQ(range.Logged("has no parameter"), 0) << "what the animator lacks is left alone";
}
