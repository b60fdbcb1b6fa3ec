/*
 * Checks the canvas helpers on a real engine: a test builds a small canvas from YAML, calls a
 * helper or changes the screen, runs frames where layout or updates need them, and compares screen
 * rectangles. The expected numbers follow from the 1920 x 1080 screen that PlaceCanvas sets,
 * unless the test resizes it.
 */
#include "toolkit/canvas/CanvasHelpers.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "support/Rects.h"
#include "support/Touch.h"
#include "toolkit/canvas/RectTransformExtensions.h"
#include "toolkit/canvas/SafeArea.h"
#include "toolkit/canvas/ScreenManager.h"
#include "toolkit/canvas/ScrollViewExtensions.h"
#include "toolkit/device/AndroidVersion.h"

using namespace Engine;
using namespace GameCore;
using namespace Template::Tools;
using namespace Testing;

TEST(PlaceBubble, TakesTheFirstSideThatFitsAndKeepsThePivots) {
    struct Case {
        const char* target;
        const char* area;
        Rect expected;
    };
    for (const auto& [target, area, expected] : {
             // The target covers 910 to 1010 by 490 to 590, so a bubble of 200 x 80 centred above
             // it starts at 860, 590. In the top corners there is no room above, and it goes
             // beside the target, at 1080 - 50 - 40 = 990. In the area of size 10 no side fits,
             // and it ends below, at 490 - 80 = 410.
             Case{"center", "stretch", {860, 590, 200, 80}},
             {"top-left", "stretch", {100, 990, 200, 80}},
             {"top-right", "stretch", {1620, 990, 200, 80}},
             {"center", "{size: 10}", {860, 410, 200, 80}},
         }) {
        SCOPED_TRACE(fmt::format("{} in {}", target, area));
        World world;
        const auto rects = PlaceCanvas(world, fmt::format("[{{rect: {{size: [200, 80], pivot: [0.3, 0.1]}}}}, {{rect: "
                                                          "{{anchor: {}, size: 100}}}}, {{rect: {}}}]",
                                                          target, area))
                               ->GetAllInChildren<RectTransform>();
        // Index 0 is the canvas itself, so the bubble, the target and the area follow from 1.
        RectTransformExtensions::PlaceBubble(rects[1], rects[2], Alignment::UpperCenter, rects[3]);
        EXPECT_TRUE(LiesAt(rects[1], expected));
        EXPECT_EQ(rects[1]->Pivot(), Vector2(0.3f, 0.1f));
    }
}

TEST(PlaceBubble, MovesNothingFromTheMiddle) {
    World world;
    // Without this the logged error alone would fail the test; the line is still recorded, so it
    // can be counted below.
    world.AllowError("Start anchor not found in the custom order array.");
    const auto canvas = PlaceCanvas(world, "[{name: Bubble, rect: {anchor: bottom-left, size: 10}}]");
    RectTransformExtensions::PlaceBubble(RectTransform::Of(canvas->Child(0)), canvas, Alignment::MiddleCenter);
    EXPECT_TRUE(LiesAt(canvas->Child(0), {0, 0, 10, 10}));
    EXPECT_EQ(world.Logged("Start anchor"), 1);
}

TEST(ApplyAnchorPreset, KeepsTheSizeAndCanLayTheCornersTogether) {
    using Utils::RectTransformPresetApplyUtils::ApplyAnchorPreset;
    for (const bool alsoSetPivot : {false, true}) {
        World world;
        // The margins leave 1920 - 2 * 660 = 600 by 1080 - 2 * 390 = 300.
        const auto box = RectTransform::Of(PlaceCanvas(world, "[{rect: {margins: [660, 390]}}]")->Child(0));
        ApplyAnchorPreset(box, Alignment::LowerRight, alsoSetPivot, true);
        Screen::SetSize(1280, 720);
        world.RunFrames();
        // The canvas shrinks by 1280 / 1920 = 2/3, so the box is 400 x 200, and it stays in the
        // lower right corner: 1280 - 400 = 880.
        EXPECT_TRUE(LiesAt(box, {880, 0, 400, 200}));
        EXPECT_EQ(box->Pivot(), alsoSetPivot ? Vector2(1, 0) : Vector2(0.5f));
        // The box's parent is the canvas, which was placed without a parent.
        EXPECT_ANY_THROW(ApplyAnchorPreset(RectTransform::Of(box->Parent()), Alignment::UpperLeft, false, true));
    }
}

TEST(ScrollViewExtensions, BringAnElementToTheMiddleAsFarAsTheContentAllows) {
    using namespace ScrollViewExtensions;
    World world;
    const auto list = PlaceCanvas(world, R"(
        - rect: {anchor: bottom-left, size: [400, 100]}
          ScrollView: {content: Row, horizontal: true, vertical: false}
          children:
            - name: Row
              rect: {anchor: left}
              HorizontalLayout: {fill: true}
              ContentSizeFitter: {width: true}
              children: [{rect: {width: 400}}, {rect: {width: 200}}, {rect: {width: 300}}, {rect: {width: 100}}])")
                          ->GetInChildren<ScrollView>();
    const auto element = [&](int index) { return RectTransform::Of(list->Content()->Child(index)); };
    // The row is 1000 wide in a view of 400; this element spans 400 to 600 and so begins just
    // where the view ends.
    EXPECT_FALSE(IsElementVisible(list, element(1)));
    // The left edge counts, not the middle: (400 + 200) / 1000.
    EXPECT_NEAR(GetRect01RelativeToContent(list, element(2)).x, 0.6f, 1e-5f);

    JumpToElement(list, element(1));
    // The element's middle is at 500 and the view's at 200, so the content scrolls by 300 and the
    // element lands at 400 - 300.
    EXPECT_TRUE(LiesAt(element(1), {100, 0, 200, 100}));
    EXPECT_TRUE(IsCenteredOnElement(list, element(1)) && !IsCenteredOnElement(list, element(0)));

    // The move has to go on while game time stands still.
    Time::SetScale(0);
    world.Start(MoveToElement(list, element(3), 1));
    world.Run(0.5f);
    // Centring the last element would need a scroll of 750, but the content allows 600, so the
    // move runs from 0.5 to 1 and is at 0.75 halfway.
    EXPECT_NEAR(list->NormalizedPosition().x, 0.75f, 0.02f);
    world.Run(0.6f);
    EXPECT_TRUE(LiesAt(element(3), {300, 0, 100, 100}));

    // What is left is 200 + 100 = 300 wide, less than the view, so the jump below must not change
    // the scroll value.
    for (const int index : {0, 2}) element(index)->GetObject()->SetActive(false);
    UpdateSize(list->Content()->Get<ContentSizeFitter>());
    list->OnValueChanged.SubscribeStatic([] { ADD_FAILURE() << "All of the content fits"; });
    JumpToElement(list, element(1));
}

TEST(ScreenManager, ScalesByWidthOrHeightAndTellsOfEachChangeOnce) {
    World world;
    const auto canvas = PlaceCanvas(world, "[{ScreenManager: {}}]");
    int changes = 0;
    // Subscribed after PlaceCanvas has run its frame, so only the size changes below are counted.
    ScreenManager::OnScreenSizeUpdate->SubscribeStatic([&] { changes++; });

    // 1 scales by height, for screens at least as wide as 16:9, and 0 by width for narrower ones;
    // 1700 / 1000 = 1.7 is just below 1.78.
    const std::pair<Vector2Int, float> cases[] = {
        {{2400, 1080}, 1}, {{2048, 1536}, 0}, {{1700, 1000}, 0}, {{1280, 720}, 1}};
    for (const auto& [size, match] : cases) {
        Screen::SetSize(size.x, size.y);
        // More than one frame, to show that the later ones do not tell of the same size again.
        world.RunFrames(3);
        EXPECT_EQ(canvas->Get<CanvasScaler>()->MatchWidthOrHeight(), match);
        EXPECT_TRUE(LiesAt(canvas, Rect::FromMinMax({}, size)));
        EXPECT_EQ(std::exchange(changes, 0), 1);
    }
}

TEST(SafeArea, KeepsClearOfNotchesAndCanBeCancelledOnNewAndroids) {
    struct NewAndroid : AndroidVersion {
        NewAndroid() { version = 35; }
    };
    World world;
    const auto safe =
        PlaceCanvas(
            world,
            "[{rect: stretch, ScreenManager: {}, SafeArea: {}, children: [{rect: stretch, SafeAreaCancel: {}}]}]")
            ->Child(0);
    Screen::SetSafeArea({100, 20, 1800, 1060});
    world.RunFrames();
    // No AndroidVersion has been made yet, so the cancelling child still keeps to the safe area.
    EXPECT_TRUE(LiesAt(safe->Child(0), {100, 20, 1800, 1060}));

    world.Make<NewAndroid>();
    Screen::SetSafeArea({120, 20, 1800, 1060});
    world.RunFrames();
    EXPECT_TRUE(LiesAt(safe, {120, 20, 1800, 1060}));
    // With version 35 the child covers the whole screen again, although its parent stays inside
    // the safe area.
    EXPECT_TRUE(LiesAt(safe->Child(0), {0, 0, 1920, 1080}));

    safe->Get<SafeArea>()->SetEnabled(false);
    // No frame runs in between: disabling restores the full rectangle at once.
    EXPECT_TRUE(LiesAt(safe, {0, 0, 1920, 1080}));
}

TEST(CanvasRelativeSortingOrder, StaysInFrontOfTheCanvasThatItsScreenIsGiven) {
    World world;
    const auto canvas = PlaceCanvas(world, "[]");
    const auto screen = world.Place(R"({rect: stretch, children: [
        {rect: stretch, CanvasRelativeSortingOrder: {relativeOrder: 2}},
        {rect: stretch, CanvasRelativeSortingOrder: {updateEachFrame: true}}]})",
                                    canvas);
    // Added only after the children are built, so they have to find their reference canvas later.
    const auto reference = screen->Add<Canvas>();
    reference->SetOverrideSorting(true);
    reference->SetSortingOrder(30);
    world.RunFrames(2);
    reference->SetSortingOrder(50);
    world.RunFrames();

    // Took 30 + 2 once and did not follow the change to 50.
    EXPECT_EQ(screen->GetTransform()->Child(0)->Get<Canvas>()->SortingOrder(), 32);
    // Updates each frame, so it follows to 50, plus a relative order of 1 when none is given.
    EXPECT_EQ(screen->GetTransform()->Child(1)->Get<Canvas>()->SortingOrder(), 51);
}
