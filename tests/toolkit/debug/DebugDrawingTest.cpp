/*
 * Checks two debugging aids: the list of lines computed for an arc, and text labels drawn on a
 * grid that scales with the screen.
 */
#include "engine/canvas/Visibility.h"
#include "engine/core/Screen.h"
#include "support/Near.h"
#include "support/World.h"
#include "toolkit/debug/Gizmos.h"
#include "toolkit/debug/IMGUITools.h"

namespace GameCore {
namespace {

using namespace Engine;

TEST(Gizmos, AnArcHasRadialLinesUnlessItIsAFullCircle) {
    const auto quarter = Gizmos::ArcLines(Zero, Forward, 10, 90, Up, 2);
    ASSERT_EQ(quarter.size(), 12u);
    // The 90 degrees are split evenly about Forward. The first line starts at the inner distance 2
    // on the left, the last at the radius 10 on the right.
    EXPECT_THAT(quarter.front().first, IsNear(Normalized(Forward + Left) * 2.0f));
    EXPECT_THAT(quarter.back().first, IsNear(Normalized(Forward + Right) * 10.0f));

    for (const auto& [from, to] : Gizmos::ArcLines(Zero, Forward, 10, 360, Up, 2)) EXPECT_NEAR(Length(from), 10, 1e-3f);
}

TEST(IMGUITools, TheGridFollowsTheScreenAndALabelLastsOneFrame) {
    Testing::World world;
    Screen::SetSize(1100, 1550);
    // The margins are 50 at the sides and 25 above and below: 1100 - 100 = 1000 and 1550 - 50 =
    // 1500.
    EXPECT_EQ(IMGUITools::GetRect(IMGUITools::ScreenPosition::TopLeft), (Rect{50, 25, 1000, 1500}));

    // A single call shows the label for one frame, so a caller must repeat it to keep it visible.
    IMGUITools::Label("speed 12", 30);
    world.RunFrames();
    EXPECT_EQ(Visibility::LabelsWith("speed 12").size(), 1u);
    world.RunFrames();
    EXPECT_EQ(Visibility::LabelsWith("speed 12").size(), 0u);
}

}  // namespace
}  // namespace GameCore
