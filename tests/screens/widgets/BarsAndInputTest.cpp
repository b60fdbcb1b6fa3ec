/*
 * Drives the progress bars, a delayed animation and the steering wheel in a bare test world,
 * without the screen layers. The bar tests set a value on one component and read back the fill
 * amounts and colour of the images it drives. The last two tests build their own small worlds,
 * since they need other objects.
 */
#include <gtest/gtest.h>

#include "engine/canvas/graphics/Image.h"
#include "game/configs/CannonConfigs.h"
#include "screens/widgets/animations/UIAnimation.h"
#include "screens/widgets/bars/ProgressBars.h"
#include "screens/widgets/bars/UIBar.h"
#include "screens/widgets/input/SteeringWheel.h"
#include "support/Touch.h"

using namespace Engine;
using namespace GameCore;

namespace {

struct Bars : testing::Test {
    float Fill(const char* name) const { return bar->GetTransform()->Find(name)->Get<Image>()->FillAmount(); }
    Color ChangeColor() const { return bar->GetTransform()->Find("Change")->Get<Image>()->GetColor(); }

    Testing::World world;
    // All four bar components sit on one object and write to the same images, so a test that mixes
    // them reads whatever was written last.
    Ref<SceneObject> bar = world.Place(R"(
use: ui/bar
UIBarAnimated: {frontFill: Fill, backFill: Change, negativeColor: "#F00", positiveColor: "#0F0", durationFill: 1}
UIBarAdvanced: {frontFill: Fill, middleFill: Change, backFill: .}
SimpleBar: {progress: Fill}
UIStepProgressBar: {stepsCount: 4}
)");
};

TEST_F(Bars, AChangeShowsBehindTheValueAsAGainOrALoss) {
    struct Case {
        Scope scope;
        float value, delta, front, back;
        Color color;
    };
    // The front fill is the smaller share and the back fill the larger. On 0 to 8, value 4 with +2
    // gives 4/8 and 6/8, and with -2 gives 2/8 and 4/8. A scope may run downwards: from 10 to 2,
    // going from 6 to 4 moves from 0.5 to 0.75 and so counts as a gain. A scope of zero width
    // gives empty fills.
    for (const Case& test :
         {Case{{0, 8}, 4, 2, 0.5f, 0.75f, Color::Green}, Case{{0, 8}, 4, -2, 0.25f, 0.5f, Color::Red},
          Case{{10, 2}, 6, -2, 0.5f, 0.75f, Color::Green}, Case{{3, 3}, 4, 1, 0, 0, Color::Green}}) {
        bar->Get<UIBar>()->Set(test.scope, test.value, test.delta);
        EXPECT_EQ(std::tuple(Fill("Fill"), Fill("Change"), ChangeColor()),
                  std::tuple(test.front, test.back, test.color));
    }
}

TEST_F(Bars, AnAnimatedBarGrowsIntoTheLastChange) {
    const auto animated = bar->Get<UIBarAnimated>();
    animated->Set({0, 8}, 2, 2);
    animated->AnimateFill(4, 2);
    // The fill lasts 1 s, so 1.1 s sees it through.
    world.Run(1.1f);
    EXPECT_EQ(std::pair(Fill("Fill"), Fill("Change")), std::pair(0.5f, 0.75f));
}

TEST_F(Bars, SegmentsDivideByTheRowsMaximumAndNoRowsChangeNothing) {
    const auto advanced = bar->Get<UIBarAdvanced>();
    // Two rows take half the bar each. 50 of 100 in the first gives 0.25. The change reaches 50 +
    // 150 = 200, so 0.5 + 200/400 × 0.5 = 0.75, and 300 gives 0.5 + 300/400 × 0.5 = 0.875. The
    // share is taken of the row's Max, not of its width.
    advanced->Set({{.Entry = 1, .Min = 0, .Max = 100}, {.Entry = 2, .Min = 100, .Max = 400}}, false, 50, 300, 150);
    advanced->Set({}, false, 1, 1, 1);
    EXPECT_EQ(std::tuple(Fill("Fill"), Fill("Change"), Fill(".")), std::tuple(0.25f, 0.75f, 0.875f));
}

TEST_F(Bars, PlainOnesClampAndStep) {
    // A maximum of zero gives an empty bar instead of a division by zero.
    for (const auto [value, max, fill] : {std::tuple(5, 0, 0.0f), {-3, 10, 0.0f}, {12, 10, 1.0f}, {5, 10, 0.5f}}) {
        bar->Get<SimpleBar>()->Set(value, max);
        EXPECT_EQ(Fill("Fill"), fill);
    }
    // Steps round down: 0.99 of 4 steps is 3.96, so three are filled, 3/4 = 0.75.
    bar->Get<UIStepProgressBar>()->SetStep(0.99f);
    EXPECT_EQ(Fill("."), 0.75f);
}

TEST(UIAnimation, PlayingAgainPutsOffItsEvent) {
    Testing::World world;
    const auto object = world.Place("UIAnimation: {delay: 1, delayedEvent: [{call: SetActive, with: false}]}");
    // The second play begins at 0.8 s and ends its watch at 1.6 s. Had the first play's event
    // stayed due at 1 s, the object would already be inactive.
    for (int play = 0; play < 2; ++play) {
        object->Get<UIAnimation>()->PlayAnimation();
        world.Run(0.8f);
        EXPECT_TRUE(object->IsActiveSelf());
    }
    world.Run(0.3f);
    EXPECT_FALSE(object->IsActiveSelf());
}

TEST(SteeringWheel, FollowsTheFingerOutsideItsHubUnlessBlocked) {
    Testing::World world;
    const auto canvas = Testing::PlaceCanvas(world, R"([{rect: {size: 600}, InputCatcher: {},
        SteeringWheel: {handle: Handle, innerRadius: 50}, children: [{name: Handle, rect: stretch}]}])");
    const auto handle = Scenes::FindObject("Handle")->GetTransform();
    const Vector2 centre = handle->Position();
    Testing::Touch touch(world);
    touch.Press(centre + Vector2(0, 200));
    // 40 from the centre is inside the hub of 50, so the handle must not turn.
    touch.Move(centre + Vector2(-40, 0));
    EXPECT_EQ(handle->LocalEulerAngles().z, 0);
    // The expected 90 degrees run from left to down, not the 180 from the first press at the top:
    // the point inside the hub turned nothing but still became the new starting angle.
    touch.Move(centre + Vector2(0, -200));
    EXPECT_NEAR(handle->LocalEulerAngles().z, 90, 0.1f);

    // Returning true blocks the turn, so the handle keeps its 90 degrees.
    canvas->GetInChildren<SteeringWheel>()->OnAngleChange = [](float) { return true; };
    touch.Move(centre + Vector2(200, 0));
    EXPECT_NEAR(handle->LocalEulerAngles().z, 90, 0.1f);
}

}  // namespace
