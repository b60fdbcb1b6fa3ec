/*
 * Measures splines by distance along them and moves followers over them for exact numbers of
 * frames, 60 to the second. A test places its track first, because followers refer to it by path,
 * and then compares distance, position and heading with values worked out from start and speed.
 * Others cover restarts, bindings that run as a follower passes a point, and a car body carried
 * between two wheel sets. The component defined here counts the calls that such bindings make.
 */
#include "engine/animation/Spline.h"

#include "engine/animation/Constraints.h"
#include "engine/content/Fields.h"
#include "support/Near.h"
#include "support/World.h"

using namespace Engine;

namespace {

// A straight 30 m, then a quarter circle of radius 10 made by the curve through its points.
constexpr std::string_view Track = R"(
name: Track
position: [5, 0, 0]
Spline: {points: [[0, 0, 0], [0, 0, 10], [0, 0, 20], [0, 0, 30]]}
)";

// The fields go into the follower's own braces as they stand, so a case can set its start, speed,
// wrapping and triggers in one string. The track must already be in the world.
Ref<SplineFollower> PlaceFollower(Testing::World& world, std::string_view fields) {
    return world.Place(fmt::format("{{name: Runner, SplineFollower: {{spline: /Track, {}}}}}", fields))
        ->Get<SplineFollower>();
}

/// Counts the calls that a binding makes.
class Tally : public Component {
public:
    // Publishes Count by name, which is what lets the scene text call `Tally.Count`.
    static void Describe(Fields<Tally>& fields) { fields.Operation("Count", &Tally::Count); }
    void Count() { ++count; }
    int count = 0;
};

// Makes the type known by name, so that `Tally: {}` in a scene creates one.
REGISTER_TYPE(Tally, Component);

}  // namespace

TEST(Spline, IsMeasuredByItsLengthInTheWorld) {
    Testing::World world;
    const Ref<Spline> spline = world.Place(Track)->Get<Spline>();
    EXPECT_NEAR(spline->Length(), 30.0f, 0.01f);
    // The points are relative to the track's object at x = 5, while positions come back in world
    // space.
    EXPECT_NEAR(Distance(spline->PositionAt(12.5f), {5, 0, 12.5f}), 0.0f, 0.01f);
    EXPECT_NEAR(Distance(spline->PositionAt(-4), {5, 0, 0}), 0.0f, 0.01f) << "clamped to its ends";
    EXPECT_NEAR(Distance(spline->TangentAt(3), {0, 0, 1}), 0.0f, 0.01f);
    // The nearest point on the straight is at z = 17; the offsets of 4 and 3 to the side do not
    // count.
    EXPECT_NEAR(spline->ClosestDistance({9, 3, 17}), 17.0f, 0.01f);

    // A closed circle of radius 10 through eight points is about 2 pi r long, and wraps round.
    std::vector<Vector3> circle;
    // Turns a point 10 ahead in steps of 45 degrees round the vertical axis. The first point is
    // not repeated at the end, since the spline is told to close itself.
    for (int i = 0; i < 8; i++) circle.push_back(AngleAxis(45.0f * i, Up) * Vector3(0, 0, 10));
    spline->SetPoints(circle, true);
    EXPECT_NEAR(spline->Length(), 62.8f, 0.8f);
    // One metre beyond the end is one metre after the start on a closed spline, where an open one
    // would stay at its end.
    EXPECT_NEAR(Distance(spline->PositionAt(spline->Length() + 1.0f), spline->PositionAt(1.0f)), 0.0f, 0.01f);
    for (float distance = 0.0f; distance < spline->Length(); distance += 3.0f) {
        // The centre is the object's own position. The curve only approximates a circle between
        // its eight points, hence the wide tolerance.
        EXPECT_NEAR(Distance(spline->PositionAt(distance), {5, 0, 0}), 10.0f, 0.15f) << distance;
    }
}

TEST(Spline, FollowersStandStopLoopAndTurnBack) {
    struct Case {
        const char* fields;
        float after2s;  ///< its distance after 2 s
        float after4s;
        int ends;  ///< times it reached an end
    };
    // From 4 at speed 10, four seconds make 44 on a track of 30. By default the follower stops at
    // 30 and reports an end; Loop goes on at 44 - 30 = 14 and reports one too; PingPong comes back
    // to 30 - 14 = 16 and reports none. A negative speed runs from 26 down to 0, which is an end
    // as well.
    const Case cases[] = {{"distance: 4", 4, 4, 0},
                          {"distance: 4, speed: 10, follow: false", 4, 4, 0},
                          {"distance: 4, speed: 10", 24, 30, 1},
                          {"distance: 4, speed: 10, wrap: Loop", 24, 14, 1},
                          {"distance: 4, speed: 10, wrap: PingPong", 24, 16, 0},
                          {"distance: 26, speed: -10", 6, 0, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fields);
        // A fresh world for each case, so that `/Track` and the runner's name stay unambiguous.
        Testing::World world;
        world.Place(Track);
        const Ref<SplineFollower> follower = PlaceFollower(world, test.fields);
        int ends = 0;
        [[maybe_unused]] const auto token = follower->OnEndReached.SubscribeStatic([&ends] { ends++; });
        world.RunFrames(120);
        EXPECT_NEAR(follower->Distance(), test.after2s, 0.01f);
        world.RunFrames(120);
        EXPECT_NEAR(follower->Distance(), test.after4s, 0.01f);
        EXPECT_NEAR(follower->Fraction(), test.after4s / 30.0f, 0.001f);
        EXPECT_EQ(ends, test.ends);
        EXPECT_NEAR(Distance(follower->GetTransform()->Position(), {5, 0, test.after4s}), 0.0f, 0.01f);
    }
}

TEST(Spline, AFollowerRestartsAndFacesTheWayItGoes) {
    Testing::World world;
    world.Place(Track);
    const Ref<SplineFollower> follower = PlaceFollower(world, "distance: 2, speed: 10, wrap: PingPong");
    world.RunFrames(180);  // out to the end and 2 m back
    EXPECT_NEAR(follower->Distance(), 28.0f, 0.01f);
    // The runner turns to face back along the track rather than travelling backwards.
    EXPECT_NEAR(Distance(follower->GetTransform()->Forward(), {0, 0, -1}), 0.0f, 0.01f);

    // Stopped first, to show that Restart also sets it going again. It forgets the way back too:
    // from 2 it runs forwards to 12 in one second.
    follower->SetFollowing(false);
    follower->Restart();
    EXPECT_TRUE(follower->IsFollowing());
    EXPECT_FLOAT_EQ(follower->Distance(), 2.0f);
    world.RunFrames(60);
    EXPECT_NEAR(follower->Distance(), 12.0f, 0.01f);
    EXPECT_NEAR(Distance(follower->GetTransform()->Forward(), {0, 0, 1}), 0.0f, 0.01f);
}

TEST(Spline, AFollowerRestartedBeforeItsCreationStartsFromItsOwnDistance) {
    Testing::World world;
    world.Place(Track);
    const auto runner =
        world.Place("{name: Runner, active: false, SplineFollower: {spline: /Track, distance: 6, speed: 10}}");
    // The object is inactive, so the follower has not started yet. Restart must not lose the
    // distance of 6 given in the scene, which is also where a later restart returns after
    // SetDistance has moved it.
    runner->Get<SplineFollower>()->Restart();
    runner->SetActive(true);
    EXPECT_FLOAT_EQ(runner->Get<SplineFollower>()->Distance(), 6.0f);
    runner->Get<SplineFollower>()->SetDistance(20);
    runner->Get<SplineFollower>()->Restart();
    EXPECT_FLOAT_EQ(runner->Get<SplineFollower>()->Distance(), 6.0f);
}

TEST(Spline, APointsBindingsRunEachTimeAFollowerPassesItEitherWay) {
    Testing::World world;
    world.Place(Track);
    const auto middle = world.Place("{name: Middle, Tally: {}}")->Get<Tally>();
    const auto end = world.Place("{name: End, Tally: {}}")->Get<Tally>();
    // One trigger lies in mid-track and one exactly on the end, where the follower turns and could
    // be counted both arriving and leaving.
    const Ref<SplineFollower> follower = PlaceFollower(
        world,
        "distance: 4, speed: 10, wrap: PingPong, triggers: [{distance: 10, onPassed: [{target: /Middle, call: "
        "Tally.Count}]}, {distance: 30, onPassed: [{target: /End, call: Tally.Count}]}]");
    // One second takes it from 4 to 14, past the trigger at 10 but well short of 30.
    world.RunFrames(60);
    EXPECT_EQ(middle->count, 1);
    EXPECT_EQ(end->count, 0);
    world.RunFrames(120);  // turned at the end, 4 m back
    EXPECT_EQ(middle->count, 1);
    EXPECT_EQ(end->count, 1) << "once, however it turns there";
    // Two more seconds take it from 26 down to 6, so it crosses 10 the other way.
    world.RunFrames(120);  // back past the middle
    EXPECT_EQ(middle->count, 2);

    follower->SetDistance(29);
    // Both jumps, from 6 to 29 and from 29 to 5, lead across the trigger at 10, and neither may
    // count.
    follower->SetDistance(5);
    EXPECT_EQ(middle->count + end->count, 3) << "being put somewhere passes nothing";
}

TEST(Spline, ABodyRidesBetweenItsWheelSetsAndCouplingsLookAtEachOther) {
    Testing::World world;
    world.Place(R"(
name: Bend
Spline: {points: [[0, 0, 0], [0, 0, 20], [20, 0, 40], [40, 0, 40]]}
)");
    world.Place("{name: Target, position: [30, 0, 60]}");
    // Rear and Front follow the rail at the same speed, 6 apart along it, and the body is placed
    // from where they are. All three parts are children of the car, so moving the body would drag
    // them along unless their world positions are put back.
    const Ref<SceneObject> car = world.Place(R"(
name: Car
BetweenAnchors: {rear: Rear, front: Front, rearAt: [0, 0, -3], frontAt: [0, 0, 3]}
children:
  - {name: Rear, position: [0, 0, -3], SplineFollower: {spline: /Bend, distance: 20, speed: 6}}
  - {name: Front, position: [0, 0, 3], SplineFollower: {spline: /Bend, distance: 26, speed: 6}}
  - {name: Hook, position: [0, 0, 4], LookAtConstraint: {sources: [{transform: /Target}]}}
)");
    for (int second = 0; second < 3; second++) {
        // Checked after each second, on the straight as well as in the bend; after three seconds
        // the wheel sets are at 38 and 44, still short of the end.
        world.RunFrames(60);
        const Ref<Transform> rear = car->GetTransform()->Find("Rear"), front = car->GetTransform()->Find("Front");
        const Ref<SplineFollower> rearWheels = rear->GetObject()->Get<SplineFollower>();
        const Ref<Spline> spline = rearWheels->GetSpline();
        EXPECT_NEAR(Distance(rear->Position(), spline->PositionAt(rearWheels->Distance())), 0.0f, 0.01f)
            << "the body's move leaves its wheel sets on the rail";
        const Vector3 body = car->GetTransform()->Position();
        // The anchors lie 3 behind and 3 ahead of the car's origin, so the origin belongs midway
        // between the wheel sets.
        EXPECT_NEAR(Distance(body, (rear->Position() + front->Position()) / 2.0f), 0.0f, 0.01f);
        EXPECT_NEAR(Dot(car->GetTransform()->Forward(), Normalized(front->Position() - rear->Position())), 1.0f, 1e-4f);
        const Ref<Transform> hook = car->GetTransform()->Find("Hook");
        // The hook has to aim from where it ends up after the body has moved, or it would lag
        // behind the car.
        EXPECT_NEAR(Dot(hook->Forward(), Normalized(Vector3(30, 0, 60) - hook->Position())), 1.0f, 1e-3f);
    }
}
