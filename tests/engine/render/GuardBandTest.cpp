#include "engine/render/GuardBand.h"

#include <fmt/format.h>

#include "engine/core/Static.h"
#include "engine/render/Window.h"

using namespace Engine;

// A picture drawn at a render scale is stretched over the frame, so it may lose a pixel on an odd side to be drawn
// with a guard band, which an odd side cannot have; it loses no more than that.
TEST(GuardBand, APictureOfAnOddSideIsFittedToOneThatHasIt) {
    Window::Configure({.width = 8, .height = 4});
    Window::BindFrame();
    struct Case {
        Vector2Int size, fitting;
    };
    for (auto [size, fitting] : {Case{{1062, 597}, {1062, 596}},
                                 {{1075, 604}, {1074, 604}},
                                 {{1088, 612}, {1088, 612}},
                                 {{641, 361}, {640, 360}}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        EXPECT_EQ(GuardBand::Factor(size) > 1, size == fitting);
        EXPECT_EQ(GuardBand::Fitting(size), fitting);
        EXPECT_GT(GuardBand::Factor(fitting), 1);
    }
    EXPECT_EQ(GuardBand::Fitting({1, 3}), Vector2Int(1, 2)) << "a side of a pixel is kept";
    DestroyStatics();
}
