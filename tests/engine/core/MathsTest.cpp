/*
 * Checks rotations, angles, smoothing, rounding, curves, colours, boxes and random draws against
 * values worked out by hand. The cases lean towards the edges: zero vectors, opposite directions,
 * angles past a full turn, infinite input and reversed ranges. Random rotations then test the
 * conversion to angles and back more widely.
 */
#include "engine/core/Maths.h"

#include "engine/core/Curve.h"
#include "engine/core/Geometry.h"
#include "engine/core/Random.h"
#include "support/Near.h"

using namespace Engine;

TEST(Maths, RotationsAreLeftHandedAndApplyZThenXThenY) {
    EXPECT_THAT(Euler(0, 90, 0) * Forward, IsNear(Right));
    EXPECT_THAT(Euler(90, 0, 0) * Forward, IsNear(Down));
    EXPECT_THAT(Euler(0, 0, 90) * Right, IsNear(Up));
    // Z turns Right to Up, then X turns Up to Forward, then Y turns Forward to Right. Another
    // order would end elsewhere.
    EXPECT_THAT(Euler(90, 90, 90) * Right, IsNear(Right));
    EXPECT_FLOAT_EQ(SignedAngle(Forward, Left, Up), -90);
}

TEST(Maths, EulerAnglesReadBackWithinOneTurn) {
    EXPECT_THAT(EulerAngles(Euler(-30, -90, 370)), IsNear({330, 270, 10}));
    EXPECT_THAT(EulerAngles(Euler(0, 360, 0)), IsNear(Zero));
    // At a pitch of 90 the other two angles turn about the same line, so only their difference, 50
    // - 20 = 30, can be read back; it is given as yaw, with a roll of 0.
    EXPECT_THAT(EulerAngles(Euler(90, 50, 20)), IsNear({90, 30, 0}));

    RandomSource random;
    for (int trial = 0; trial < 500; ++trial) {
        const Quaternion rotation = random.Rotation();
        // Compares the rotations and not the angles, since different angles can describe the same
        // rotation.
        ASSERT_LT(Angle(Euler(EulerAngles(rotation)), rotation), 0.01f);
    }
}

TEST(Maths, DegenerateDirectionsGiveUsableResults) {
    EXPECT_EQ(Normalized(Up * 1e-5f), Zero);
    EXPECT_EQ(LookRotation(Zero), Identity);
    EXPECT_EQ(Angle(Zero, Back), 0);
    EXPECT_EQ(InverseLerp(2, 2, 5), 0);
    for (const Vector3& direction : {Up, Down, Back, Normalized(Vector3(1, 2, -3))}) {
        EXPECT_THAT(LookRotation(direction) * Forward, IsNear(direction));
        // Between opposite directions the axis of the turn is undefined, so one has to be picked
        // for the half turn.
        EXPECT_THAT(FromToRotation(-direction, direction) * -direction, IsNear(direction));
        EXPECT_THAT(Slerp(Zero, direction, 0.5f), IsNear(direction * 0.5f));
        EXPECT_NEAR(Angle(Slerp(direction, -direction, 0.25f), direction), 45, 1e-3);
    }
}

TEST(Maths, TurningTakesTheShortWayAndStopsAtTheTarget) {
    // Twice the 90 degrees from Forward to Right points Back, and the length runs on from 1 past 2
    // to 3.
    EXPECT_THAT(SlerpUnclamped(Forward, Right * 2.0f, 2), IsNear(Back * 3.0f));
    EXPECT_THAT(SlerpUnclamped(Identity, Euler(0, 45, 0), 2) * Forward, IsNear(Right));
    // From 10 to 300 the short way is 70 degrees backwards; 30 of them lead to -20, read back as
    // 340.
    EXPECT_THAT(EulerAngles(RotateTowards(Euler(0, 10, 0), Euler(0, 300, 0), 30)), IsNear({0, 340, 0}));
    EXPECT_THAT(RotateTowards(Forward * 2.0f, Right, 400), IsNear(Right * 2.0f));
    // The cosine of so small an angle rounds to 1 in a float, so an angle taken from the dot
    // product alone would be 0.
    EXPECT_NEAR(Angle(Forward, Euler(0.01f, 0, 0) * Forward), 0.01, 1e-5);
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
}

TEST(Maths, SmoothDampArrivesWithoutOvershootAndRestsWhenTimeDoes) {
    float position = 0;
    float velocity = 500;
    EXPECT_EQ(SmoothDamp(position, 10, velocity, 0.2f, 0), 0);
    for (int frame = 0; frame < 120; ++frame) {
        position = SmoothDamp(position, 10, velocity, 0.2f, 1 / 60.0f);
        ASSERT_LE(position, 10);
    }
    EXPECT_NEAR(position, 10, 1e-3);
}

TEST(Maths, RoundingSendsHalvesToEvenAndSaturates) {
    EXPECT_EQ(RoundToInt(12.5f), 12);
    EXPECT_EQ(RoundToInt(-37.5f), -38);
    EXPECT_EQ(CeilToInt(Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(FloorToInt(std::nan("")), 0);
}

TEST(Curve, FollowsTangentsAndWraps) {
    Curve curve = Curve::Polyline({{1, 0}, {3, 10}, {4, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 2.5f);
    EXPECT_EQ(curve.Evaluate(9), 0);
    curve.wrap = CurveWrap::Loop;
    // The keys span 1 to 4, so -1 wraps by 3 to 2, halfway up the first slope.
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 5);
    curve.wrap = CurveWrap::PingPong;
    // One past the end at 4 is mirrored to 3, the peak.
    EXPECT_FLOAT_EQ(curve.Evaluate(5), 10);
    // An infinite tangent turns the segment into a step that holds 0 until the key at 3.
    curve.keys[0].outTangent = Infinity;
    EXPECT_EQ(curve.Evaluate(2.9f), 0);
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 32).Evaluate(0.25f), 5);
}

TEST(Color, ParsesAndBlends) {
    const Gradient fade{{{0.5f, ParseColor("#f00").value()}, {1, ParseColor("#0000FF00").value()}}};
    EXPECT_EQ(fade.Evaluate(0), Color::Red);
    // Halfway between the two keys, alpha blends from FF to 00 like the other channels, giving 80.
    EXPECT_EQ(ToHexRgba(fade.Evaluate(0.75f)), "80008080");
    for (const char* bad : {"", "#12", "#12345g", "#-1ffff", "ff0000"}) EXPECT_FALSE(ParseColor(bad)) << bad;
}

TEST(Geometry, RaysMeetBoxes) {
    const Bounds box{{0, 0, 10}, {2, 2, 2}};
    // The near face is at 10 - 1 = 9. The result is a distance, not a multiple of the direction
    // given, which is 5 long.
    EXPECT_EQ(box.Raycast({Zero, Forward * 5.0f}), 9);
    EXPECT_EQ(box.Raycast({box.center, Up}), 0);
    EXPECT_FALSE(box.Raycast({Zero, Back}));
    EXPECT_FALSE(box.Raycast({Up * 2.0f, Forward}));
    // Scaling stretches z from 9..11 to 18..22, the turn lays that along x, and the move lifts the
    // top from 1 to 2.
    EXPECT_THAT(box.Transformed(PoseMatrix(Up, Euler(0, 90, 0), {1, 1, 2})).Max(), IsNear({22, 2, 1}));
}

TEST(Random, RangesRespectTheirBounds) {
    RandomSource random(7);
    std::set<int> rising, falling;
    for (int draw = 0; draw < 200; ++draw) {
        rising.insert(random.Range(-1, 2));
        // The first bound is included and the second is not, even when falling: 2, 1 and 0 but not
        // -1.
        falling.insert(random.Range(2, -1));
        EXPECT_NEAR(random.Range(3.0f, 1.0f), 2, 1);
        EXPECT_LE(Length(random.InsideUnitSphere()), 1.0001f);
    }
    EXPECT_EQ(rising, (std::set{-1, 0, 1}));
    EXPECT_EQ(falling, (std::set{0, 1, 2}));
    EXPECT_EQ(random.Range(4, 4), 4);
}

TEST(Random, IdentifiersComeFromTheSeed) {
    Random::Seed(3);
    const std::string first = Random::NewGuid();
    EXPECT_THAT(first, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(Random::NewGuid(), first);
    Random::Seed(3);
    EXPECT_EQ(Random::NewGuid(), first);
}
