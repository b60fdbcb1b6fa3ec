/*
 * Checks components that animate over time: a transform tween, an image that cycles through
 * frames, and a list whose elements slide between markers. Each test places its objects from a
 * scene text, runs the world for a while and reads positions or sprites. Tolerances allow for the
 * frame on which a run happens to stop.
 */
#include "ui/tweens/TweenComponents.h"

#include <gtest/gtest.h>

#include "engine/canvas/graphics/Image.h"
#include "support/World.h"
#include "ui/tweens/ImageAnimation.h"
#include "ui/tweens/UITweenList.h"

using namespace Engine;
using namespace Template::Tools;

namespace {

Ref<TweenTransform> PlaceTween(Testing::World& world, std::string_view settings) {
    const auto yaml =
        fmt::format("TweenTransform: {{Target: ., ToLocalPosition: [10, 0, 0], Curve: linear, {}}}", settings);
    return world.Place(yaml)->Get<TweenTransform>();
}

float X(const Ref<Component>& component) { return component->GetTransform()->Position().x; }

TEST(TweenComponents, ByDefaultGoThereAndBackUntilDisabled) {
    Testing::World world;
    const auto tween = PlaceTween(world, "PeriodSec: 2");
    // The period of 2 s covers both directions: the target at 10 is reached after 1 s, the way
    // back passes 5 at 1.5 s, and at 3 s the tween is at the target again.
    world.Run(1.5f);
    EXPECT_NEAR(X(tween), 5, 0.2f);
    world.Run(1.5f);
    EXPECT_NEAR(X(tween), 10, 0.4f);
    // Disabling puts the object back where it started.
    tween->SetEnabled(false);
    EXPECT_EQ(X(tween), 0);
    EXPECT_FALSE(tween->IsPlaying());
}

TEST(TweenComponents, PlayOnceEndsAtItsEndOrAtTheStopCondition) {
    Testing::World world;
    const auto tween = PlaceTween(world, "PeriodSec: 1, PlayOnce: true, PlayOnEnable: false, IsPingPong: false");
    auto waiting = world.Start(tween->PlayOnceAndWait());
    world.Run(1.1f);
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_EQ(X(tween), 10);

    // The condition ends this run early, on the first frame past 3, and the object stays there
    // instead of going on to 10.
    waiting = world.Start(tween->PlayOnceAndWait([&] { return X(tween) > 3; }));
    world.AllowError("not yet playing");
    // A second request during a run ends in one logged error and leaves the first run alone.
    world.Start(tween->PlayOnceAndWait());
    world.Run(0.5f);
    EXPECT_FALSE(waiting.IsRunning() || tween->IsPlaying());
    EXPECT_NEAR(X(tween), 3.1f, 0.2f);
    EXPECT_EQ(world.Logged("not yet playing"), 1);
}

TEST(TweenComponents, APeriodOfZeroDoesNotSpin) {
    Testing::World world;
    const auto tween = PlaceTween(world, "PeriodSec: 0");
    world.RunFrames(3);
    // Reaching this line already shows that a frame ends with a zero period; the tween also counts
    // as playing still.
    EXPECT_TRUE(tween->IsPlaying());
}

TEST(ImageAnimation, SpreadsItsFramesOverTheCycleAndWraps) {
    Testing::World world;
    const auto object = world.Place(R"({rect: stretch, Image: {},
        ImageAnimation_Cycle: {image: ., frameSource: {frames: [icons/plus, icons/minus]}}})");
    // The checks fall at 0, 0.55 and 1.1 s, and the third one sees the cycle start over.
    for (const char* shown : {"icons/plus", "icons/minus", "icons/plus"}) {
        EXPECT_TRUE(object->Get<Image>()->GetSprite() == Sprite::Load(shown)) << shown;
        world.Run(0.55f);
    }
}

TEST(UITweenList, NewElementsStandAtOnceAndTheOthersSlide) {
    Testing::World world;
    const auto list = world
                          .Place(R"({UITweenList: {positionMarkers: [A, B]},
        children: [{name: A, position: [1, 0, 0]}, {name: B, position: [2, 0, 0]}]})")
                          ->Get<UITweenList>();
    const auto first = world.Place("{}")->GetTransform(), second = world.Place("{}")->GetTransform();
    list->AppendElement(first);
    // A slot past the markers is refused even while the list has room, and the list stays as it was.
    EXPECT_THROW(list->InsertElement(world.Place("{}")->GetTransform(), 2), std::logic_error);
    list->PrependElement(second);
    // The new element takes marker A at once, while the first has only begun its slide from A to
    // B, so both are at 1.
    EXPECT_EQ(std::pair(X(first), X(second)), std::pair(1.0f, 1.0f));
    world.Run(0.6f);
    EXPECT_EQ(X(first), 2);
    // Two markers hold two elements, so a third is refused.
    EXPECT_THROW(list->AppendElement(world.Place("{}")->GetTransform()), std::logic_error);

    list->RemoveElement(second);
    // The gap closes: the remaining element slides back to A.
    world.Run(0.6f);
    EXPECT_EQ(X(first), 1);
}

}  // namespace
