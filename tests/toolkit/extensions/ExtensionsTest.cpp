/*
 * Covers helpers for numbers, angles, texts, rectangles, maps, delayed calls, scene objects and
 * futures. Pure helpers are called with literal values, while those that need components, frames
 * or content run inside a world. The empty marker component gives the scene helpers a type to
 * create, add and find, and gives the delayed calls an owner.
 */
#include "toolkit/extensions/Extensions.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "support/Near.h"
#include "support/World.h"
#include "toolkit/extensions/ExtensionMethods.h"
#include "toolkit/extensions/FutureExtensions.h"

using namespace Engine;
using namespace Template::Tools::Extensions;

namespace {

class ExtensionMarker : public Component {};
REGISTER_TYPE(ExtensionMarker, Component);

}  // namespace

TEST(Extensions, RemapClampsToTheTargetRange) {
    // An empty source range gives the start of the target range, not a division by zero.
    EXPECT_EQ(Remap(5, 2, 2, 10, 20), 10);
    EXPECT_EQ(Remap(3, 0, 1, 10, 20), 20);
    // The target range may run backwards: a quarter of the way from 20 to 10 is 17.5.
    EXPECT_EQ(Remap(0.25f, 0, 1, 20, 10), 17.5f);
    // The curve turns 0.5 into 2, which would give 30, so the clamp has to come after the curve.
    EXPECT_EQ(Remap(0.5f, 0, 1, 10, 20, Curve::Linear(0, 0, 1, 4)), 20);
    // The value sits exactly on the lower bound, so swapping the two flags changes the answer.
    EXPECT_TRUE(IsInRange(5, 5, 10, false, true));
    EXPECT_FALSE(IsInRange(5, 5, 10, true, false));
}

TEST(Extensions, AnglesAndDirections) {
    // The half turn has one form, +180, so -180 is changed to it; 190 becomes 190 - 360 = -170.
    EXPECT_EQ(DegTo180(-180), 180);
    EXPECT_EQ(DegTo180(190), -170);
    EXPECT_EQ(Change(Vector2(1, 2), {.y = 5}), Vector3(1, 5, 0));
    // The result keeps the vector's own length of 2; the direction's length of 5 does not scale
    // it.
    EXPECT_THAT(Vector3(TransformDirection({0, -2}, {5, 0}), 0), IsNear({2, 0, 0}));
    // (3, 4) points about 53 degrees up from the x axis, so the nearest multiple of 90 is straight
    // up, and the length 5 is kept.
    EXPECT_THAT(Vector3(RoundToDirection({3, 4}, 90), 0), IsNear({0, 5, 0}));
    // The second argument is a direction, and the line runs both ways from its point: x = -7 lies
    // behind the start and is still reached.
    EXPECT_THAT(ClosestLinePoint(Up, Right * 3.0f, {-7, 5, 5}), IsNear({-7, 1, 0}));
    EXPECT_THAT(EulerAngles(FromTo(Euler(0, 90, 0), Euler(20, 90, 0))), IsNear({20, 0, 0}));
    // Accepts lengths from 2 to 3, with 0.001 to spare for rounding.
    EXPECT_NEAR(Length(RandomVector3XZ(3, 2)), 2.5, 0.501);
}

TEST(Extensions, Texts) {
    // Text around the first bracketed triple is ignored. The failing inputs below lack brackets, a
    // third number, a valid number and the closing bracket.
    EXPECT_EQ(ParseVector3("at (-1.5, 2, -0.25) (m)"), Vector3(-1.5f, 2, -0.25f));
    for (const char* bad : {"1, 2, 3", "(1, 2)", "(1, x, 3)", "(1, 2, 3"}) {
        EXPECT_THROW(ParseVector3(bad), std::invalid_argument) << bad;
    }
    // 0.5 * 255 is 127.5, which this function cuts to 7F and the next one rounds to 80. The next
    // one also clamps the blue of 2 to FF.
    EXPECT_EQ(ToHexString({0.5f, 0, 0, 1}), "7F0000FF");
    EXPECT_EQ(ExtensionMethods::ToBBCodeString({0.5f, 0, 2, 1}), "#8000FFFF");
}

TEST(Extensions, AnIntersectionStaysWithinTheFirstRectangle) {
    EXPECT_EQ(GetIntersection({0, 0, 4, 4}, {3, -1, 9, 3}), (Rect{3, 0, 1, 2}));
    // The second rectangle lies wholly to the right, so the result is pushed back to the edge x =
    // 4 with width 0, never a negative one.
    EXPECT_EQ(GetIntersection({0, 0, 4, 4}, {7, 1, 1, 1}), (Rect{4, 1, 0, 1}));
}

TEST(Extensions, GetKeyNeedsExactlyOneMatch) {
    const std::map<char, int> ranks{{'a', 1}, {'b', 2}, {'c', 2}};
    EXPECT_EQ(GetKey(ranks, 1), 'a');
    EXPECT_THROW(GetKey(ranks, 2), std::logic_error);
    EXPECT_THROW(GetKey(ranks, 3), std::logic_error);
}

TEST(Extensions, WithAppliesItsActionWhenAsked) {
    using Utils::GenericExtensions::With;
    const auto twice = [](int& value) { value *= 2; };
    EXPECT_EQ(With(With(3, twice), twice, false), 6);
    EXPECT_EQ(With(3, twice, [] { return true; }), 6);
    EXPECT_EQ(With(3, nullptr, true), 3);
}

TEST(Extensions, DelayedActionsFollowTheirClock) {
    Testing::World world;
    const auto owner = world.Make<ExtensionMarker>();
    // With the clock stopped, the scaled delay cannot elapse, while frame counts and the real-time
    // delay still go on.
    Time::SetScale(0);
    std::string calls;
    SkipFrameAndExecute(owner, [&] { calls += "now "; }, 0);
    SkipFrameAndExecute(owner, [&] { calls += "skipped "; }, 2);
    owner->StartRoutine(ExecuteAfterDelay(0.1f, [&] { calls += "scaled "; }));
    owner->StartRoutine(ExecuteAfterDelay(0.1f, [&] { calls += "real "; }, true));

    world.RunFrames(1);
    EXPECT_EQ(calls, "now ");
    world.RunFrames(1);
    EXPECT_EQ(calls, "now skipped ");
    world.Run(0.2f);
    EXPECT_EQ(calls, "now skipped real ");
}

TEST(Extensions, AnImageTakesThePivotOfItsSprite) {
    Testing::World world;
    world.WriteContent("sprites/needle.svg", R"(<svg viewBox="10 0 20 100" data-pivot="15 90"></svg>)");
    const auto image = world.Place("{rect: stretch, Image: {sprite: needle}}")->Get<Image>();
    SetNativePivot(image);
    // The view box starts at x = 10 and is 20 wide, so 15 gives (15 - 10) / 20 = 0.25. SVG
    // measures y downwards, so 90 of 100 becomes 0.1 from the bottom.
    EXPECT_THAT(Vector3(image->GetRectTransform()->Pivot(), 0), IsNear({0.25f, 0.1f, 0}));
}

TEST(ExtensionMethods, ManageChildrenAndComponents) {
    Testing::World world;
    const auto parent = SceneObject::Create("Parent");
    // Moving the parent off the origin shows that a new child is placed at the world origin, not
    // at its parent.
    parent->GetTransform()->SetPosition(Up);
    const auto child = ExtensionMethods::CreateChild<ExtensionMarker>(parent, "Child");
    EXPECT_THAT(child->GetTransform()->Position(), IsNear(Zero));
    EXPECT_EQ(ExtensionMethods::AddMissingComponent(child, TypeOf<ExtensionMarker>()), child->Get<ExtensionMarker>());

    const auto added = ExtensionMethods::AddMissingComponent(parent, TypeOf<ExtensionMarker>());
    parent->SetActive(false);
    EXPECT_TRUE(ActivateSceneObject(added)->IsActiveAndEnabled());
    EXPECT_EQ(AddMissingComponent<ExtensionMarker>(parent), added);

    // Destruction is deferred: the reference still holds right after the call and turns false once
    // a frame has run.
    ExtensionMethods::DestroyChildren(parent->GetTransform());
    EXPECT_TRUE(child);
    world.RunFrames();
    EXPECT_FALSE(child);
}

TEST(ExtensionMethods, Lists) {
    std::vector<int> list;
    EXPECT_THROW(ExtensionMethods::GetLast(list), std::out_of_range);
    ExtensionMethods::ForEach(std::string(20, 'x'), [&](int index, char) { list.push_back(index); });
    EXPECT_EQ(ExtensionMethods::GetLast(list), 19);

    std::vector<int> other = list;
    ExtensionMethods::Shuffle(list);
    ExtensionMethods::Shuffle(other);
    // Two independent shuffles of 20 distinct values agree about once in 2.4e18 times, so this
    // check does not fail by chance.
    EXPECT_NE(list, other);
    EXPECT_TRUE(std::ranges::is_permutation(list, other));
}

TEST(ExtensionMethods, AFutureIsAwaitedAndOnlyItsFailureIsReported) {
    Testing::World world;
    std::promise<int> failing, abandoned;
    const auto first = world.Start(ExtensionMethods::AsIEnumerator(failing.get_future().share()));
    const auto second = world.Start(ExtensionMethods::AsIEnumerator(abandoned.get_future().share()));
    world.RunFrames(2);
    EXPECT_TRUE(first.IsRunning());

    world.AllowError("disk on fire");
    failing.set_exception(std::make_exception_ptr(std::runtime_error("disk on fire")));
    // Assigning an empty promise abandons the pending one, so its future ends in a broken promise
    // error. That must end the routine too, but no message was allowed for it beforehand, unlike
    // the first failure.
    abandoned = {};
    world.RunFrames();
    EXPECT_EQ(world.Logged("disk on fire"), 1);
    EXPECT_FALSE(second.IsRunning());
}
