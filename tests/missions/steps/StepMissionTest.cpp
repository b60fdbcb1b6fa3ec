/*
 * Plays a three-step mission in a small test world and checks when a step gives way to the next,
 * and what the camera flight between two steps does to the time scale and the scenery. The fixture
 * places conditions, scenery, a dolly camera and the settings under one root. A test marks
 * conditions done, runs the world for some seconds and reads the current step, the recorded
 * completions, the dolly's position and the scenery that is active. A step changes one second
 * after its conditions are met, so the run lengths are chosen around that delay.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/camera/CameraStages.h"
#include "engine/core/Time.h"
#include "missions/steps/StepByStepGlobalCondition.h"
#include "missions/steps/StepByStepMissionSettings.h"
#include "support/World.h"

namespace {

using namespace Engine;
using namespace GameCore;

/// Two or three steps of plain conditions, each step's scenery, and the flights between them.
struct Steps {
    // The scene is a format string: doubled braces are literal ones, {0} is the check type and {1}
    // the flight settings. The check type goes to the first step, the one with two conditions; the
    // flight text goes to the second and third.
    explicit Steps(std::string_view check = "AtLeastOne", std::string_view flight = "FlightTime: 10") {
        root = world.Place(fmt::format(R"({{name: Root, children: [
            {{name: A1, Condition: {{}}}}, {{name: A2, Condition: {{}}}}, {{name: B1, Condition: {{}}}},
            {{name: C1, Condition: {{}}}},
            {{name: Steps, StepByStepGlobalCondition: {{delayBeforeStepChange: 1, steps: [
                {{conditionCheckType: {0}, winConditions: [/Root/A1, /Root/A2]}}, {{winConditions: [/Root/B1]}},
                {{winConditions: [/Root/C1]}}]}}}},
            {{name: Scenery1}}, {{name: Scenery2, active: false}}, {{name: Scenery3, active: false}},
            {{name: vcam, VirtualCamera: {{}}, CameraDolly: {{waypoints: [[0, 0, 0], [10, 0, 0], [20, 0, 0], [30, 0, 0],
                                                                          [40, 0, 0], [50, 0, 0]]}}}},
            {{name: Settings, StepByStepMissionSettings: {{stepByStepGlobalCondition: /Root/Steps, missionSteps: [
                {{EnvironmentOnStep: /Root/Scenery1}},
                {{EnvironmentOnStep: /Root/Scenery2, DollyVirtualCameraSettingsOnStep: {{VirtualCamera: /Root/vcam,
                  DeactivationPointForCurrentStep: 1, ActivationPointForNextStep: 4, {1}}}}},
                {{EnvironmentOnStep: /Root/Scenery3, DollyVirtualCameraSettingsOnStep: {{VirtualCamera: /Root/vcam,
                  {1}}}}}]}}}}]}})",
                                       check, flight));
        steps = Find("Steps")->Get<StepByStepGlobalCondition>();
        dolly = Find("vcam")->Get<CameraDolly>();
        // The handler captures `this`, so a fixture must stay where it was built; a copy or a move
        // would still record into the first object.
        steps->OnAnotherStepComplete.SubscribeStatic(
            [this](int step, const Ref<Condition>&) { completed.push_back(step); });
        world.RunFrames();
    }

    // The name must exist under the root, since the result is followed without a test for null.
    Ref<SceneObject> Find(std::string_view name) const { return root->GetTransform()->Find(name)->GetObject(); }
    void Done(std::string_view name) const { Find(name)->Get<Condition>()->SetDone(true); }
    bool On(std::string_view name) const { return Find(name)->IsActiveSelf(); }

    Testing::World world;
    Ref<SceneObject> root;
    Ref<StepByStepGlobalCondition> steps;
    Ref<CameraDolly> dolly;
    // Indices of the steps reported as complete, in the order of the reports; a second report of
    // the same step would show as a repeated number.
    std::vector<int> completed;
};

TEST(StepByStepGlobalCondition, AStepMovesOnOnceHoweverOftenItsConditionsReport) {
    Steps mission;
    mission.Done("A1");
    mission.Done("A1");
    mission.Done("A2");
    // 0.9 s is short of the one second delay and the next 0.2 s carry it past, so the step must
    // change between the two checks.
    mission.world.Run(0.9f);
    EXPECT_EQ(mission.steps->CurrentStep(), 0);
    mission.world.Run(0.2f);
    EXPECT_THAT(mission.completed, testing::ElementsAre(0));
    EXPECT_EQ(mission.steps->CurrentStep(), 1);

    // The old step's conditions are no longer watched.
    mission.Done("A1");
    mission.world.Run(20);
    EXPECT_THAT(mission.completed, testing::ElementsAre(0));
    mission.Done("B1");
    mission.world.Run(20);
    mission.Done("C1");
    mission.world.Run(1.1f);
    // The last step has none after it: its end shows in Done() and adds no index to the list.
    EXPECT_THAT(mission.completed, testing::ElementsAre(0, 1));
    EXPECT_TRUE(mission.steps->Done());
}

TEST(StepByStepGlobalCondition, AStepOfAllWaitsForEachOfItsConditions) {
    Steps mission("All");
    mission.Done("A1");
    // 1.5 s is more than the delay, so a step still at 0 is waiting for A2 and not for the clock.
    mission.world.Run(1.5f);
    EXPECT_EQ(mission.steps->CurrentStep(), 0);
    mission.Done("A2");
    mission.world.Run(1.1f);
    EXPECT_EQ(mission.steps->CurrentStep(), 1);
}

TEST(StepByStepMissionSettings, TheFlightStopsTimeMovesAlongTheTrackAndSwapsTheScenery) {
    Steps mission;
    mission.Done("A1");
    mission.world.Run(1.1f);
    EXPECT_TRUE(mission.Find("vcam")->IsActiveSelf());
    EXPECT_EQ(Time::Scale(), 0);
    // 5 positions in 10 s, half a position a second; a click does not skip it while time stands.
    mission.world.Run(4);
    // 5.1 s have run; less the one second delay that is about 4.1 s of flight, and 4.1 * 0.5 =
    // 2.05. The dolly is past point 1, where the old scenery goes, and short of point 4, where the
    // new one comes, so neither is on.
    EXPECT_NEAR(mission.dolly->position, 2, 0.1f);
    EXPECT_FALSE(mission.On("Scenery1"));
    EXPECT_FALSE(mission.On("Scenery2"));
    mission.world.Run(4);
    // About 8.1 s of flight put the dolly near 4.05, just past the activation point 4.
    EXPECT_TRUE(mission.On("Scenery2"));
    mission.world.Run(4);
    EXPECT_FALSE(mission.Find("vcam")->IsActiveSelf());
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(mission.On("Scenery1"));
    EXPECT_TRUE(mission.On("Scenery2"));
}

TEST(StepByStepMissionSettings, AFlightOfNoTimeCutsToItsEnd) {
    Steps mission("AtLeastOne", "FlightTime: 0");
    mission.Done("A1");
    // With no time to spread the track over, both scenery changes and the end of the flight must
    // fall in the 0.2 s left after the delay.
    mission.world.Run(1.2f);
    EXPECT_FALSE(mission.Find("vcam")->IsActiveSelf());
    EXPECT_FALSE(mission.On("Scenery1"));
    EXPECT_TRUE(mission.On("Scenery2"));
    EXPECT_EQ(Time::Scale(), 1);
}

TEST(StepByStepMissionSettings, ASectionPausesTheCameraAsItEnters) {
    Steps mission("AtLeastOne",
                  "FlightTime: 10, DollyMovementDefinitions: [{TrackSection: {Min: 0.4, Max: 0.6}, TimeWait: 2}]");
    mission.Done("A1");
    // The flight has run for about 1.6 s, which without a pause would be position 0.8. The section
    // begins at 0.4, reached 0.8 s into the flight, so a position near 0.45 shows the dolly held
    // where it entered.
    mission.world.Run(1.1f + 1.5f);
    const float entered = mission.dolly->position;
    EXPECT_NEAR(entered, 0.45f, 0.06f);
    mission.world.Run(1);
    EXPECT_FLOAT_EQ(mission.dolly->position, entered);
    // The two second wait ends about 3.8 s into the test. By 5.1 s the dolly has had some 1.3 s to
    // move again, or 0.65 of a position, well above the 0.2 asked for.
    mission.world.Run(1.5f);
    EXPECT_GT(mission.dolly->position, entered + 0.2f);
}

}  // namespace
