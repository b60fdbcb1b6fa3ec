/*
 * Plays a small animation set on a figure of four parts and checks the pose after exact numbers of
 * frames. The fixture writes the set into the world's content first and then places the figure
 * that names it. Tests steer the animator through parameters, triggers, layer weights and goals
 * for hand and head, then advance the world and read the part transforms. Time adds up within a
 * test, so each expected value depends on the frames run before it.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSet.h"
#include "engine/content/ContentNode.h"
#include "support/Near.h"
#include "support/World.h"

using namespace Engine;

namespace {

// Walk moves the leg from z = 0 to 1 in half a second and back by the end of its one-second loop,
// at a rate multiplied by Pace. The Rifle layer has weight 0, so it leaves the pose alone until a
// test raises it.
constexpr const char* Animations = R"(
parameters: {IsMoving: false, Pace: 1.0, Shoot: trigger}
layers:
  Body:
    states:
      Idle: {}
      Walk: {loop: true, length: 1, linear: true, speed: Pace, parts: {Leg: {position: {0: [0, 0, 0], 0.5: [0, 0, 1]}}}}
    transitions:
      - {to: Walk, when: {IsMoving: true, Pace: {above: 0.1}}, time: 0}
      - {from: Walk, to: Idle, when: {IsMoving: false}, time: 1}
  Rifle:
    weight: 0
    states:
      Carry: {parts: {Head: {rotation: [0, 40, 0]}}}
      Fire: {length: 0.5}
    transitions:
      - {from: Carry, to: Fire, when: {Shoot: true}}
      - {from: Fire, to: Carry, atEnd: true}
)";

// The upper arm and the forearm are each 1 long, so the hand reaches 2 from the shoulder.
constexpr const char* Figure = R"(
name: Figure
Animator: {animations: figure, head: Head, leftArm: {upper: Arm, lower: Forearm, end: Hand, bendTowards: [0, -1, 0]}}
children:
  - {name: Leg, position: [0, 1, 0]}
  - {name: Head}
  - {name: Arm, children: [{name: Forearm, position: [1, 0, 0], children: [{name: Hand, position: [1, 0, 0]}]}]}
)";

class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        world.WriteContent("animations/figure.yaml", Animations);
        animator = world.Place(Figure)->Get<Animator>();
    }

    Ref<Transform> Part(std::string_view path) const { return animator->GetTransform()->Find(path); }

    float StrideAfter(int frames) {
        world.RunFrames(frames);
        return Part("Leg")->LocalPosition().z;
    }

    Testing::World world;
    Ref<Animator> animator;
};

}  // namespace

TEST_F(AnimatorTest, ALoopPlaysFromTheRestPoseAtItsParametersSpeedAndFadesOut) {
    EXPECT_EQ(StrideAfter(10), 0);
    animator->SetBool("IsMoving", true);
    // 15 frames are 0.25 s, half the way to the key at 0.5 s.
    EXPECT_NEAR(StrideAfter(15), 0.5f, 0.001f);
    // 54 frames in all are 0.9 s, where the leg has come down from 1 to 0.2.
    EXPECT_NEAR(StrideAfter(39), 0.2f, 0.001f) << "on the way from the last key to the first";
    EXPECT_EQ(Part("Leg")->LocalPosition().y, 1);

    animator->SetFloat(Animator::StringToHash("Pace"), 2);
    // 18 frames at double speed add 0.6 s to 0.9 s; 1.5 s wraps to 0.5 s, the key at z = 1.
    EXPECT_NEAR(StrideAfter(18), 1, 0.001f);

    // Pace 0 freezes the walk at z = 1, so only the one-second fade to Idle moves the leg: half of
    // it leaves 0.5.
    animator->SetFloat("Pace", 0);
    animator->SetBool("IsMoving", false);
    EXPECT_NEAR(StrideAfter(30), 0.5f, 0.001f);
    animator->SetEnabled(false);
    EXPECT_NEAR(StrideAfter(60), 0.5f, 0.001f);
    animator->SetEnabled(true);
    // Enabling starts again from Idle; a fade that went on from where it stood would still show
    // almost 0.5.
    EXPECT_EQ(StrideAfter(1), 0);
}

TEST_F(AnimatorTest, ALayerOverridesOnlyItsOwnPartsByItsWeight) {
    animator->SetBool("IsMoving", true);
    animator->SetLayerWeight(animator->LayerIndex("Rifle"), 0.5f);
    // The set has no such layer, and asking for it must not disturb the others.
    animator->SetLayerWeight(animator->LayerIndex("Bazooka"), 1);
    EXPECT_NEAR(StrideAfter(30), 1, 0.001f);
    // Half the weight gives half of Carry's 40 degrees.
    EXPECT_NEAR(Part("Head")->LocalEulerAngles().y, 20, 0.01f);
}

TEST_F(AnimatorTest, ATriggerWaitsForATransitionAndIsUsedOnce) {
    const int rifle = animator->LayerIndex("Rifle");
    animator->SetTrigger("Shoot");
    world.RunFrames();
    EXPECT_EQ(animator->StateName(rifle), "Fire");

    // Fire has no transition on Shoot, so this trigger waits until Carry comes round after 0.5 s
    // and then starts Fire again. That second Fire is over by 1.2 s, and with the trigger used up
    // the layer stays in Carry.
    animator->SetTrigger("Shoot");
    world.Run(0.8f);
    EXPECT_EQ(animator->StateName(rifle), "Fire");
    world.Run(0.4f);
    EXPECT_EQ(animator->StateName(rifle), "Carry");
}

TEST_F(AnimatorTest, TheHandReachesAndTheHeadLooksUntilTheirWeightsGo) {
    const auto hand = Part("Arm/Forearm/Hand");
    animator->lookAtPosition = {-5, 0, 0};
    animator->lookAtWeight = 1;
    // The first goal is 9 away, so the arm stretches to its full 2 towards it; the second is
    // within reach and is met exactly.
    for (auto [goal, reached] : {std::pair{Vector3(0, 9, 0), Vector3(0, 2, 0)}, {{0, 0, 1}, {0, 0, 1}}}) {
        animator->leftHand = {goal, Euler(0, 0, 90), 1, 1};
        world.RunFrames();
        EXPECT_THAT(hand->Position(), IsNear(reached, 0.01f));
        EXPECT_LT(Angle(hand->Rotation(), Euler(0, 0, 90)), 0.1f);
    }
    // With the hand 1 away, the two bones form an equilateral triangle whose elbow lies 0.87 to
    // the side, here downwards as bendTowards asks.
    EXPECT_LT(Part("Arm/Forearm")->Position().y, -0.8f);
    EXPECT_THAT(Part("Head")->Forward(), IsNear(Left, 0.001f));

    animator->leftHand = {};
    animator->lookAtWeight = 0;
    world.RunFrames();
    EXPECT_THAT(hand->Position(), IsNear({2, 0, 0}, 0.001f));
    EXPECT_THAT(Part("Head")->Forward(), IsNear(Forward, 0.001f));
}

TEST_F(AnimatorTest, MistakesAreNamed) {
    const auto misspelt =
        ContentNode::ParseYaml("layers: {A: {states: {Idle: {}}, transitions: [{to: Idel}]}}", "a.yaml");
    // The misspelt `Idel` does not contain `Idle`, so a match means that the message names the
    // state that exists.
    EXPECT_THAT([&] { AnimationSet::Read(misspelt); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("Idle")));

    world.AllowError("has no part");
    world.Place("{name: Bust, Animator: {animations: figure}, children: [{name: Head}]}");
    world.RunFrames();
    // One report for the missing leg, not one for each frame or state.
    EXPECT_EQ(world.Logged("Bust has no part 'Leg'"), 1);
}
