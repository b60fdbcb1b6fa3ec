/*
 * Compares number helpers, shuffles, polygons, a PID controller, a Bezier curve and a numeric
 * range with values worked out by hand. Outlines are judged mainly by their area, which also
 * checks the order of their vertices.
 */
#include "toolkit/maths/MathUtils.h"

#include "support/Near.h"
#include "toolkit/maths/BezierCurve.h"
#include "toolkit/maths/PID.h"
#include "toolkit/maths/Scope.h"

using namespace GameCore;
using namespace GameCore::MathUtils;
using Engine::Vector2;
using Engine::Vector3;

namespace {

const Polygon Square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};

// Adds up the cross products of neighbouring vertices, with the modulo closing the loop. The
// result is positive for counterclockwise order: Square gives (4 + 4) / 2 = 4. An empty polygon
// gives 0.
float Area(const Polygon& polygon) {
    float twice = 0;
    for (size_t index = 0; index < polygon.size(); ++index) {
        const Vector2& next = polygon[(index + 1) % polygon.size()];
        twice += polygon[index].x * next.y - polygon[index].y * next.x;
    }
    return twice / 2;
}

}  // namespace

TEST(MathUtils, Numbers) {
    EXPECT_FLOAT_EQ(SignedAngle({1, 9, 0}, {0, -3, 1}, Engine::Up), -90);
    EXPECT_EQ(Remap(0, 10, 100, 200, 5), 150);
    EXPECT_EQ(LoopListIndex(-6, 5), 4);
    // 10 to 0 at 0.25 is 7.5, rounded to 8. The next check clamps the factor 2 to 1 and needs a
    // value that a float cannot hold exactly.
    EXPECT_EQ(LerpLong(10, 0, 0.25f), 8);
    EXPECT_EQ(LerpLong(0, 123'456'789, 2), 123'456'789);
}

TEST(MathUtils, ASmoothShuffleNeverRepeatsAcrossCycles) {
    std::vector cycle{1, 2, 3};
    for (int round = 0; round < 50; ++round) {
        const int last = cycle.back();
        cycle = RandomShuffleSmooth(cycle);
        // The last element of one cycle may not open the next, or it would come up twice in a row.
        ASSERT_NE(cycle.front(), last);
        ASSERT_THAT(cycle, testing::UnorderedElementsAre(1, 2, 3));
    }
    EXPECT_EQ(Random(cycle, 2).size(), 2u);
    EXPECT_TRUE(Random(std::vector<int>(), 2).empty());
}

TEST(MathUtils, OutlinesFillTheirRectangleAndTurnAboutItsCorner) {
    const Engine::Rect rect{10, 20, 4, 2};
    // The half axes are 2 and 1, so the area is 2 pi, whatever the turn.
    EXPECT_NEAR(Area(CreateEllipse(rect, 30, 200)), 2 * Engine::Pi, 0.01);
    // The radius 5 is limited to half the height, 1, which leaves 8 - (4 - pi) = 4 + pi.
    EXPECT_NEAR(Area(CreateRoundedRectangle(rect, 30, 400, 5)), 4 + Engine::Pi, 0.02);
    // Unturned, the first vertex is (14, 21), or (4, 1) from the corner. A quarter turn makes that
    // (-1, 4), hence (9, 24).
    EXPECT_THAT(Vector3(CreateEllipse(rect, 90, 4).front(), 0), IsNear({9, 24, 0}));
    // The left edge belongs to the polygon and the right edge does not.
    EXPECT_TRUE(IsPointInPolygon(Square, {0, 1}));
    EXPECT_FALSE(IsPointInPolygon(Square, {2, 1}));
}

TEST(MathUtils, ClippingKeepsVerticesThatLieOnAPlane) {
    const Polygon slanted{{0.1f, 0.3f}, {2.7f, 0.9f}, {1.3f, 3.1f}};
    EXPECT_EQ(ClipPolygon(Square, Square), Square);
    EXPECT_EQ(ClipPolygon(slanted, slanted), slanted);
    // The triangle's long side runs along y = x through two corners of the square and cuts off (0,
    // 2). Those two corners must appear once each.
    EXPECT_THAT(ClipPolygon(Square, Polygon{{-1, -1}, {9, -1}, {9, 9}}),
                testing::UnorderedElementsAre(Square[0], Square[1], Square[2]));
    EXPECT_FLOAT_EQ(Area(ClipPolygon(Square, Polygon{{1, 1}, {3, 1}, {3, 3}, {1, 3}})), 1);
    EXPECT_TRUE(ClipPolygon(Square, Polygon{{5, 5}, {6, 5}, {6, 6}}).empty());
}

TEST(PID, RemembersErrorsUntilReset) {
    PID controller(1, 10, 1);
    // The error is 3: proportional 3, integral 10 * 3 * 0.1 = 3, derivative 3 / 0.1 = 30, as the
    // previous error counts as 0. In the next call the integral part grows to 6 and the derivative
    // vanishes.
    EXPECT_FLOAT_EQ(controller.Calculate(2, 5, 0.1f), 3 + 3 + 30);
    EXPECT_FLOAT_EQ(controller.Calculate(2, 5, 0.1f), 3 + 6);
    controller.Reset();
    EXPECT_EQ(controller.Calculate(5, 5, 0.1f), 0);
    EXPECT_THROW(controller.Calculate(0, 1, 0), std::out_of_range);
}

TEST(BezierCurve, SegmentsStopShortOfTheEnd) {
    BezierCurve arch({{0, 0, 0}, {0, 4, 0}, {8, 4, 0}, {8, 0, 0}});
    // Two segments are sampled at 0 and one half; the end point is left out and has to be fetched
    // as segment 2.
    EXPECT_THAT(arch.GetSegments(2), testing::ElementsAre(Engine::Zero, Vector3(4, 3, 0)));
    EXPECT_EQ(arch.GetSegment(2), arch.EndPosition());
    // Three points are too few for the cubic curve, so even segment 0 throws.
    arch.Points.pop_back();
    EXPECT_THROW(arch.GetSegment(0), std::out_of_range);
}

TEST(Scope, WorksInEitherOrder) {
    for (const Scope scope : {Scope(2, 10), Scope(10, 2)}) {
        EXPECT_TRUE(scope.Contains(10));
        EXPECT_FALSE(scope.Contains(11));
        EXPECT_EQ(scope.ClampValue(0), 2);
        EXPECT_EQ(scope.ClampValue(12), 10);
    }
}
