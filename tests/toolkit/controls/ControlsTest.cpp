/*
 * Drives canvas controls with a simulated finger or direct calls and checks which events they
 * raise, and how a waiting task or a camera ends. The press tests set the time scale to 0, so the
 * controls have to measure their holds in real time. Subscribed lambdas write to local variables,
 * which the test compares after the release.
 */
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/graphics/CameraImage.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/Touch.h"
#include "toolkit/controls/EventPassingButton.h"
#include "toolkit/controls/LongTapHandler.h"
#include "toolkit/controls/UIAdminControl.h"
#include "toolkit/controls/UIHoldButton.h"
#include "toolkit/controls/UIInteractiveElement.h"

using namespace Engine;
using namespace Template::Tools;
using namespace Testing;

TEST(UIHoldButton, APressIsOneTapOrOneStartAndOneStop) {
    World world;
    Touch finger(world);
    const auto button =
        PlaceCanvas(world, "[{rect: {size: 200}, InputCatcher: {}, UIHoldButton: {}}]")->GetInChildren<UIHoldButton>();
    Time::SetScale(0);
    std::string heard;
    button->TapEvent.SubscribeStatic([&] { heard += "tap "; });
    button->ContinuousPressStartedEvent.SubscribeStatic([&] { heard += "start "; });
    button->ContinuousPressStopEvent.SubscribeStatic([&] { heard += "stop "; });

    // The limit between a tap and a continuous press lies between 0.48 s and 0.5 s. Holding for 2
    // s still gives a single start and stop, and no tap.
    const std::pair<float, const char*> cases[] = {
        {0.3f, "tap "}, {0.48f, "tap "}, {0.5f, "start stop "}, {2, "start stop "}};
    for (const auto& [seconds, expected] : cases) {
        finger.Press(Touch::MiddleOf(button));
        world.Run(seconds);
        finger.Release();
        // The exchange empties the record, so each case is compared alone although all of them use
        // the same button.
        EXPECT_EQ(std::exchange(heard, ""), expected) << seconds;
        EXPECT_FALSE(button->IsContinuouslyPressed());
    }
}

TEST(UILongTapButton, FiresOnceForAPressHeldStill) {
    struct Case {
        bool deadZone;
        float moved, seconds;
        int taps;
    };
    // Without the dead zone a move of 1 px already cancels the long tap; with it 60 px is
    // tolerated and 61 px is not. A hold of 0.35 s is too short, and 1 s is enough.
    for (const auto [deadZone, moved, seconds, taps] :
         {Case{false, 0, 1, 1}, {false, 0, 0.35f, 0}, {false, 1, 1, 0}, {true, 60, 1, 1}, {true, 61, 1, 0}}) {
        SCOPED_TRACE(fmt::format("dead zone {}, {} px, {} s", deadZone, moved, seconds));
        World world;
        Touch finger(world);
        const auto canvas = PlaceCanvas(
            world,
            fmt::format(
                "[{{rect: stretch, InputCatcher: {{}}, UILongTapButton: {{longTapHandler: {{useDeadZone: {}}}}}}}]",
                deadZone));
        Time::SetScale(0);
        int heard = 0;
        canvas->GetInChildren<UILongTapButton>()->LongTapEvent.SubscribeStatic([&] { heard++; });

        // The drag leaves the finger down, so the hold goes on at the new point until the release.
        finger.Drag({500, 500}, {500 + moved, 500}, 1);
        world.Run(seconds);
        finger.Release();
        // Running on after the release shows that a press cut short does not fire late: 0.35 s and
        // this second together would exceed the hold that fires.
        world.Run(1);
        EXPECT_EQ(heard, taps);
    }
}

TEST(EventPassingButton, ClicksAndLetsTheListUnderItScroll) {
    World world;
    Touch finger(world);
    const auto canvas = PlaceCanvas(world, R"(
        - {rect: stretch, ScrollView: {content: Rows}, children: [{name: Rows, rect: {anchor: top, height: 3000}}]}
        - {rect: {size: 300}, EventPassingButton: {}})");
    const auto button = canvas->GetInChildren<EventPassingButton>();
    const auto list = canvas->GetInChildren<ScrollView>();
    int clicks = 0;
    button->OnClick.SubscribeStatic([&] { clicks++; });

    finger.Tap(button);
    // The drag starts on the button. The list's content must follow by the full 940 - 540 = 400,
    // while the click count stays at the 1 from the tap.
    finger.Drag({960, 540}, {960, 940}, 8);
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, 400, 0.01f);
    finger.Release();
    EXPECT_EQ(clicks, 1);

    // Once the list catches no input, a drag over the button must leave it at the position 1 set
    // below.
    list->SetCatchesInput(false);
    list->SetNormalizedPosition({0, 1});
    finger.Drag({960, 540}, {960, 640});
    EXPECT_NEAR(list->NormalizedPosition().y, 1, 1e-4f);
}

TEST(UIInteractiveElement, GivesTheChoiceMadeWhileWaitingUnlessStopped) {
    // The using declaration makes SelectChoice callable from the test, which plays the user's
    // part.
    struct Picker : UIInteractiveElement<int> {
        using UIInteractiveElement::SelectChoice;
    };
    for (const bool stops : {false, true}) {
        World world;
        const auto picker = world.Make<Picker>();
        bool stopped = false;
        const Task<int> task = picker->WaitForUserInput([&] { return stopped; });
        // This choice comes before the task is started, so it must not count: two frames into the
        // run the task is still waiting.
        picker->SelectChoice(1);
        world.Start(task.Execute());
        world.RunFrames(2);
        EXPECT_FALSE(task.IsFinished());

        // Choice and stop are both in place before the next frame. The stop wins, and the result
        // is then the default int 0 instead of 2.
        picker->SelectChoice(2);
        stopped = stops;
        world.RunFrames();
        EXPECT_EQ(task.Result(), stops ? 0 : 2);
    }
}

TEST(UIRawImageFromCamera, RunsItsCameraOnlyWhileShown) {
    World world;
    const auto canvas = PlaceCanvas(world, R"(
        - {name: View, rect: {size: [200.7, 100.2]}, CameraImage: {}, UIRawImageFromCamera: {image: ., cameraRoot: Eye, camera: Eye}}
        - {name: Eye, active: false, Camera: {}})");
    const auto view = canvas->Find("View")->GetObject();
    const auto camera = canvas->Find("Eye")->Get<Camera>();
    // Eye is placed inactive, so an active camera means that the view has switched its root on.
    EXPECT_TRUE(camera->IsActiveAndEnabled());
    // A texture needs whole pixels, so 200.7 by 100.2 is cut down to 200 by 100.
    EXPECT_EQ(camera->target->Size(), Vector2Int(200, 100));

    // No frame runs between this and the check, so the view must switch the camera off and clear
    // its target during its own destruction.
    DestroyNow(view);
    EXPECT_FALSE(camera->IsActiveAndEnabled() || camera->target);
}

TEST(UIAdminControl, IsHiddenUnlessSwitchedOnBeforehand) {
    World world;
    // The setting changes after this control is placed, and the control placed afterwards stays
    // active.
    EXPECT_FALSE(world.Place("{UIAdminControl: {}}")->IsActiveSelf());
    *UIAdminControl::Enabled = true;
    EXPECT_TRUE(world.Place("{UIAdminControl: {}}")->IsActiveSelf());
}
