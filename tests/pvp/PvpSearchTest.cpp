/*
 * Runs the opponent search on simulated time and checks how long it lasts, what its counter shows
 * and which kind of result it ends with. Start hands the task's routine to the world and notes the
 * time, so it has to come before anything that measures the wait. The tests then run the world
 * until the task finishes, or tap the screen's one button, and tell success, cancelling and
 * failure apart by the dynamic type of the result.
 */
#include <gtest/gtest.h>

#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/scene/SceneObject.h"
#include "game/configs/ColorCollection.h"
#include "pvp/screens/PvpPlayersSearchImpl.h"
#include "pvp/screens/UIPvpSearch.h"
#include "support/Screens.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

class PvpSearch : public Testing::ScreensTest {
protected:
    /// Starts a search and records the seconds that its counter shows.
    Template::Tools::Task<PvpPlayersSearchImpl::ResultPtr> Start(float minSec, float maxSec) {
        auto task = PvpPlayersSearchImpl::SearchPlayers(minSec, maxSec);
        // The world runs the routine, while the caller asks the returned task for its end and its
        // result.
        world.Start(task.Execute());
        startedAt = Time::Now();
        return task;
    }

    static Ref<UIPvpSearch> Screen() { return UIManager::MainLayer()->GetElement<UIPvpSearch>(); }
    static std::string Counter() {
        return Screen()->GetTransform()->Find("Panel/Body/Searching/Ring/Seconds")->Get<Label>()->Text();
    }
    static Ref<Transform> Button() { return Screen()->GetTransform()->Find("Panel/Buttons/Cancel"); }

    /// Runs until the task is done, collecting the counter's texts as they change.
    std::vector<std::string> RunToEnd(const Template::Tools::Task<PvpPlayersSearchImpl::ResultPtr>& task) {
        std::vector<std::string> shown;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. When
        // the limit of 20 runs out, the failure is recorded and the texts collected so far are
        // still returned.
        EXPECT_TRUE(world.RunUntil(
            [&] {
                // The empty check has to stand before back(), which is undefined on an empty
                // vector. Nothing more is recorded once the task has finished.
                if (!task.IsFinished() && (shown.empty() || shown.back() != Counter())) shown.push_back(Counter());
                return task.IsFinished();
            },
            20));
        return shown;
    }

    float startedAt = 0;
};

TEST_F(PvpSearch, ItWaitsInItsRangeCountingWholeSecondsAndSucceeds) {
    // The second range has no width, which pins the wait to three seconds.
    for (const auto [minSec, maxSec] : {std::pair{2.0f, 7.0f}, {3.0f, 3.0f}}) {
        SCOPED_TRACE(testing::Message() << minSec << "-" << maxSec);
        const auto task = Start(minSec, maxSec);
        const std::vector<std::string> shown = RunToEnd(task);
        const float waited = Time::Now() - startedAt;
        EXPECT_GE(waited, minSec);
        EXPECT_LE(waited, maxSec + 0.1);
        ASSERT_FALSE(shown.empty());
        // Text i has to be the number i, so a skipped, repeated or late first second fails.
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], std::to_string(i));
        // A whole-second end may come in the frame before the counter's last step.
        EXPECT_GE(static_cast<int>(shown.size()), static_cast<int>(waited));
        // A wait of 4.6 s allows four or five texts, the fifth being "4"; a wait of exactly 3 s
        // allows three or four.
        EXPECT_LE(static_cast<int>(shown.size()), static_cast<int>(waited) + 1);
        // A pointer cast yields null for any other kind of result, so this checks the type.
        EXPECT_NE(dynamic_cast<const PlayerSearchResult_Success*>(task.Result().get()), nullptr);
        // The screen closes after the task has ended, and the next range needs it again.
        Settle();
        EXPECT_FALSE(Screen()->IsActive());
    }
}

TEST_F(PvpSearch, ACancelEndsItAtTheNextFrame) {
    // Seven seconds at the least, so the search cannot end by itself before the tap.
    const auto task = Start(7, 7);
    world.Run(1.0f);
    touch.Tap(Button());
    world.RunFrames(2);
    ASSERT_TRUE(task.IsFinished());
    EXPECT_NE(dynamic_cast<const PlayerSearchResult_Cancelled*>(task.Result().get()), nullptr);
    EXPECT_TRUE(Shows("Cancel"));
}

TEST_F(PvpSearch, WithoutANetworkTheErrorStaysUntilItIsClosed) {
    Network::SetReachable(false);
    const auto task = Start(2, 2);
    // Five times the length of the search, so a task that ended by itself would have finished by
    // now.
    world.Run(10);
    EXPECT_FALSE(task.IsFinished());
    EXPECT_TRUE(Shows("Close"));
    EXPECT_FALSE(Screen()->GetTransform()->Find("Panel/Body/Searching")->GetObject()->IsActiveInHierarchy());
    // The title takes the warning's line.
    const auto lineObject = Screen()->GetTransform()->Find("Panel/TitleBar/Line");
    ASSERT_TRUE(lineObject);
    const Color line = lineObject->Get<GradientEffect>()->GetGradient().Evaluate(0.5f);
    EXPECT_EQ(
        line,
        ConfigsProvider::GetConfig<ColorCollection>()->GetHeaderPreset(HeaderPresetType::Warning)->line.Evaluate(0.5f));
    // The comparison above would hold for whatever colour the preset has; this one demands that
    // the line is visibly red.
    EXPECT_GT(line.r, line.g + 0.3f);
    // Coming back online changes nothing: the network was asked once.
    Network::SetReachable(true);
    world.Run(3);
    EXPECT_FALSE(task.IsFinished());
    // The same button that cancels a running search closes the error here, and the result is then
    // a failure and not a cancellation.
    touch.Tap(Button());
    world.RunFrames(2);
    ASSERT_TRUE(task.IsFinished());
    EXPECT_NE(dynamic_cast<const PlayerSearchResult_Failed*>(task.Result().get()), nullptr);
}

}  // namespace
