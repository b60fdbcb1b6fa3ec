/*
 * Exercises the tutorial overlays on a live UI layer: holes in the fader, paged speech, a free
 * text and the line from a window to its control. The fixture puts the fader on the main layer
 * next to two targets at known places; the tests open holes over these, let frames or game time
 * pass and read back transforms, tweens and button state. Tests that need another overlay switch
 * the layer's state themselves. Layout has to run before a rectangle is read, which is why frames
 * are run between a change and its check.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Polyline.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "missions/tutorial/SlidePointer.h"
#include "missions/tutorial/UICommander.h"
#include "missions/tutorial/UIFocusFader.h"
#include "missions/tutorial/UISlideIterator.h"
#include "support/Screens.h"
#include "ui/elements/UIManager.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;
using namespace GameCore;

namespace {

// A lies near the lower left and B near the upper right. The line test counts on them being on
// opposite sides of the centre, so move neither across it.
class TutorialOverlays : public Testing::ScreensTest {
protected:
    TutorialOverlays() {
        UIManager::MainLayer()->SetState({UIKey<UIFocusFader>()});
        fader = UIManager::MainLayer()->GetElement<UIFocusFader>();
        targets = world.Place(R"({name: Targets, rect: stretch, children: [
            {name: A, rect: {anchor: bottom-left, size: 200, offset: [100, 100]}},
            {name: B, rect: {anchor: top-right, size: 100, offset: [-300, -200]}}]})",
                              UIManager::MainLayer()->GetTransform());
        Settle();
    }

    // The hole comes back through the second argument of Set, so the reference starts empty. The
    // delay is the last field of the focus data and is zero unless a test asks for one.
    Ref<UIFocus> Open(const char* target, Vector2 size, float delay = 0) {
        Ref<UIFocus> hole;
        fader->Set({Find(target), size, {}, [this] { clicks++; }, true, true, true, true, delay}, hole, false);
        return hole;
    }
    Ref<SceneObject> Find(const char* name) const { return targets->GetTransform()->Find(name)->GetObject(); }
    // Reads the value the tween is heading for, not the alpha on screen, so a check need not wait
    // for the fade to finish.
    float FadeTo() const {
        return fader->GetTransform()->Find("Show")->Get<DunmarTweener>()->GetTween("Alpha")->toFloat;
    }

    Ref<UIFocusFader> fader;
    Ref<SceneObject> targets;
    int clicks = 0;
};

TEST_F(TutorialOverlays, EvenHolesAreRoundAndPulseByTheSameAmountOnEachSide) {
    // The kind of hole is read from its object's name. One unit of difference between the sides,
    // 300 against 299, is enough to make it square.
    EXPECT_NE(Open("A", {300, 300})->GetObject()->Name().find("round"), std::string::npos);
    EXPECT_NE(Open("A", {300, 299})->GetObject()->Name().find("square"), std::string::npos);
    // The shorter side takes the whole factor and the longer one grows by the same length. For 200
    // x 100 and 1.1 that is 10 units each: 10 / 100 gives 1.1 and 10 / 200 gives 1.05. With a side
    // of zero there is no ratio to take, and both axes get the plain factor.
    EXPECT_EQ(UIFocus::CalculateProportionalScale({200, 100}, 1.1f), Vector3(1.05f, 1.1f, 1));
    EXPECT_EQ(UIFocus::CalculateProportionalScale({100, 200}, 1.1f), Vector3(1.1f, 1.05f, 1));
    EXPECT_EQ(UIFocus::CalculateProportionalScale({100, 0}, 1.1f), Vector3(1.1f, 1.1f, 1));
    // Values beyond either end are clamped to the range from 0 to 1.
    fader->SetBackgroundAlpha(1.5f);
    EXPECT_EQ(FadeTo(), 1);
    fader->SetBackgroundAlpha(-1);
    EXPECT_EQ(FadeTo(), 0);
}

TEST_F(TutorialOverlays, AHoleTakesClicksAfterItsDelayOfGameTime) {
    const Ref<UIFocus> now = Open("A", {200, 200});
    world.RunFrames(2);
    EXPECT_TRUE(now->Get<Button>()->Interactable());

    // With the scale at zero game time stands still, so the run of 2 below must not use up the
    // delay of 1. A delay counted in real time would fail here.
    Time::SetScale(0);
    const Ref<UIFocus> later = Open("B", {100, 100}, 1);
    world.Run(2);
    EXPECT_FALSE(later->Get<Button>()->Interactable());
    Time::SetScale(1);
    world.Run(1.1f);
    EXPECT_TRUE(later->Get<Button>()->Interactable());
}

TEST_F(TutorialOverlays, ARetargetedHoleOpensOverItsNewTarget) {
    const Ref<UIFocus> hole = Open("A", {200, 200});
    world.Run(0.5f);
    // The new data brings its own size, 120 in place of 200, and no click action. The hole is the
    // same object, so the reference held here must stay valid.
    hole->Retarget({Find("B"), {120, 120}, {}, nullptr, true, true, true, false, 0});
    world.Run(1);
    ASSERT_TRUE(hole->GetObject()->IsActiveInHierarchy());
    const Rect shown = RectTransform::Of(hole)->ScreenRect();
    EXPECT_NEAR(Distance(shown.Center(), RectTransform::Of(Find("B"))->ScreenRect().Center()), 0, 1);
    EXPECT_NEAR(RectTransform::Of(hole)->Size().x, 120, 0.01f);
}

TEST_F(TutorialOverlays, PagesTurnOneATapAndTheCloseActionRunsOnce) {
    UIManager::MainLayer()->SetState({UIKey<UICommander>()});
    const auto commander = UIManager::MainLayer()->GetElement<UICommander>();
    // Looks the label up anew on each call, so it reads the page shown at that moment.
    const auto text = [&] { return commander->GetTransform()->Find("Speech/Text")->Get<Label>()->Text(); };
    int closed = 0;
    commander->SetSpeech({"one", "two", "three"});
    commander->CloseAction() = [&] { closed++; };
    // The page before the first tap is recorded too, hence five entries for four taps. Two taps
    // reach the last page; the other two leave it showing and together run the close action once.
    std::vector<std::string> seen{text()};
    for (int tap = 0; tap < 4; ++tap) {
        commander->OnContinue();
        seen.push_back(text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "three", "three", "three"}));
    EXPECT_EQ(closed, 1);

    commander->SetSpeech({});
    commander->CloseAction() = [&] { closed++; };
    // A speech without pages has nothing to turn, so the first tap closes it and the count goes
    // from 1 to 2.
    commander->OnContinue();
    EXPECT_EQ(closed, 2);
}

// A point of the 1920 x 1080 screen stands on the same share of a screen of any size, in pixels.
TEST_F(TutorialOverlays, AFreeTextIsPlacedOnTheReferenceScreen) {
    struct Case {
        Vector2Int screen;
        Vector2 authored;
        Vector2 pixels;  ///< from the lower left
    };
    // Each axis scales by its own ratio to the reference. On 2560 x 1440, 1050 / 1920 * 2560 is
    // 1400 and 900 / 1080 * 1440 is 1200. The 1024 x 768 case has another shape, so one factor for
    // both axes would fail it.
    const Case cases[] = {
        {{1280, 720}, {960, 540}, {640, 360}},    {{1920, 1080}, {960, 540}, {960, 540}},
        {{1920, 1080}, {1050, 900}, {1050, 900}}, {{2560, 1440}, {1050, 900}, {1400, 1200}},
        {{1024, 768}, {480, 270}, {256, 192}},
    };
    for (const Case& placed : cases) {
        SCOPED_TRACE(
            fmt::format("{} x {} at {}, {}", placed.screen.x, placed.screen.y, placed.authored.x, placed.authored.y));
        Screen::SetSize(placed.screen.x, placed.screen.y);
        world.RunFrames();  // the canvas takes the new screen's shape
        UIManager::MainLayer()->SetState({UIKey<UITutorialText>()});
        const auto text = UIManager::MainLayer()->GetElement<UITutorialText>();
        text->SetText(placed.authored, {"here"});
        world.RunFrames();
        const Rect holder = RectTransform::Of(text->GetTransform()->Find("Holder"))->ScreenRect();
        EXPECT_NEAR(holder.Center().x, placed.pixels.x, 0.5f);
        EXPECT_NEAR(holder.Center().y, placed.pixels.y, 0.5f);
        UIManager::MainLayer()->Clean();
        Settle();
    }
}

TEST_F(TutorialOverlays, TheLineLeavesTheWindowOnTheSideOfItsControl) {
    const auto window = world.Place(R"({name: Window, rect: stretch, children: [
        {name: Panel, rect: {size: [600, 200]}}, {name: Line, rect: stretch, Polyline: {thickness: 6}}]})",
                                    UIManager::MainLayer()->GetTransform());
    const auto panel = RectTransform::Of(window->GetTransform()->Find("Panel"));
    const auto line = window->GetTransform()->Find("Line")->Get<Polyline>();
    const Rect from = panel->ScreenRect();
    // The line keeps its points in its own local space, so expected screen positions are converted
    // before they are compared.
    const auto local = [&line](Vector2 screen) { return line->GetRectTransform()->ScreenToLocal(screen); };

    struct Case {
        const char* control;
        float startX;
    };
    // A is to the left of the panel, so its line starts at the left edge; B is to the right and
    // takes the right edge.
    for (auto [control, startX] : {Case{"A", from.Min().x}, {"B", from.Max().x}}) {
        SCOPED_TRACE(control);
        // The template name is that of the fixture's root object, and the path leads from there to
        // the child.
        SliderScreenData slide{
            .fromRect = panel, .templateName = "Targets", .targetElementPath = control, .holeSize = {200, 200}};
        Ref<UIFocus> hole;
        EXPECT_TRUE(SlidePointer::PointAt(slide, hole, line));
        ASSERT_EQ(line->Points().size(), 3u);
        EXPECT_NEAR(line->Points()[0].x, local({startX, from.Center().y}).x, 0.5f);
        const float aimX = RectTransform::Of(Find(control))->ScreenRect().Center().x;
        // The second point keeps the height of the first and has the control's x: the line runs
        // level first and bends where it is in line with the control.
        EXPECT_NEAR(line->Points()[1].x, local({aimX, from.Center().y}).x, 0.5f);
        EXPECT_TRUE(line->GetObject()->IsActiveSelf());
        EXPECT_TRUE(hole);
    }

    Ref<UIFocus> hole;
    // The loop leaves the line active, so this also checks that a failed call hides it.
    EXPECT_FALSE(SlidePointer::PointAt(SliderScreenData{.fromRect = panel}, hole, line)) << "no control named";
    EXPECT_FALSE(line->GetObject()->IsActiveSelf());
    EXPECT_TRUE(SlidePointer::PointAt(
        SliderScreenData{.templateName = "Targets", .targetElementPath = "A", .holeSize = {200, 200}}, hole, line));
    EXPECT_FALSE(line->GetObject()->IsActiveSelf()) << "a hole without a line";
}

}  // namespace
