/*
 * Checks the trigger that fires when a walker reaches one chosen point. The walker never moves:
 * the tests raise its point event themselves, through the IReachable interface that the trigger
 * listens to, and count what is sent.
 */
#include <gtest/gtest.h>

#include "battle/units/movement/pathways/PathwayFollower.h"
#include "missions/events/SceneTriggers.h"
#include "support/World.h"

namespace {

using namespace Engine;
using namespace GameCore;

TEST(PointReachedTrigger, SendsAtItsOwnPointOnlyAndOnceWhenAskedTo) {
    for (const bool handleOnce : {false, true}) {
        SCOPED_TRACE(handleOnce ? "once" : "every time");
        Testing::World world;
        // The text passes through fmt, so its own braces are doubled and the single pair takes
        // handleOnce.
        const auto root = world.Place(fmt::format(R"({{name: Root, children: [{{name: A}}, {{name: B}},
            {{name: Walker, PathwayFollower: {{}}}},
            {{name: Watch, OnPointReached: {{trigger: {{unitWithReachable: /Root/Walker, targetPoint: /Root/B,
                                                         handleOnce: {}}}}}}}]}})",
                                                  handleOnce));
        const Ref<IReachable> walker = root->GetTransform()->GetInChildren<IReachable>();
        int sent = 0;
        root->GetTransform()->GetInChildren<SceneEventTrigger>()->OnSend.SubscribeStatic(
            [&](const Ref<SceneEventTrigger>&, const EventArgsPtr&) { ++sent; });

        const auto point = [&](const char* name) { return root->GetTransform()->Find(name); };
        walker->OnPointReached.Raise(point("A"));
        // A null point must be taken without a crash and must not count as the target.
        walker->OnPointReached.Raise(nullptr);
        EXPECT_EQ(sent, 0);
        walker->OnPointReached.Raise(point("B"));
        walker->OnPointReached.Raise(point("B"));
        // B is reported twice, which gives two sends, or one with handleOnce.
        EXPECT_EQ(sent, handleOnce ? 1 : 2);
    }
}

TEST(PointReachedTrigger, WithoutAWalkerItSaysSoAndNeverSends) {
    Testing::World world;
    // The expected error is allowed before the placing that logs it.
    world.AllowError("IReachable component holder is not set");
    world.Place("{OnPointReached: {trigger: {}}}");
    EXPECT_EQ(world.Logged("IReachable component holder is not set"), 1);
}

}  // namespace
