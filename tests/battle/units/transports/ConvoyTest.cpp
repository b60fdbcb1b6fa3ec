/*
 * Drives a convoy of four vehicles along a straight road and checks its spacing, its change of
 * leader, its waiting, its completion and its end. Column places the road and the convoy, gives
 * the members their stats and counts completions; the tests then run the range and compare
 * positions along z, where the leader has the greatest value. Deaths are caused on single members,
 * and the convoy answers through its events and its choice of leader.
 */
#include <gtest/gtest.h>

#include "battle/units/Unit.h"
#include "battle/units/movement/PathfindingMovement.h"
#include "battle/units/movement/pathways/PathwayFollower.h"
#include "battle/units/transports/Convoy.h"
#include "support/Range.h"
#include "support/Routes.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using namespace Vuroza::Convoy;

namespace {

/// The four vehicles of units/convoy at z = 0 and behind, on a straight road along +z, with the stats of a mission.
struct Column {
    // The length sets the last of three points: 200 gives z = 30, 100 and 200, while 90 gives 30,
    // 45 and 90 for a short run to the end. The listener keeps a pointer to this object, so a
    // Column must not be copied or moved.
    explicit Column(Range& range, float length = 200) {
        const auto route = PlaceRoute(range, {{0, 0, 30}, {0, 0, length * 0.5f}, {0, 0, length}});
        const auto group = range.Place(
            fmt::format("{{name: Column, use: units/convoy, Convoy: {{PathwayFollower: {{pathway: /{}}}}}}}",
                        route->GetObject()->Name()));
        convoy = PartOf(group, "Convoy")->Get<ConvoySquad>();
        for (const auto& member : convoy->Members()) {
            // The members differ in kind, so each keeps its own unit name and just takes the
            // damage and hit points from here.
            member->Unit()->SetData({.unitName = member->Unit()->CurrentUnitName(), .damage = 1, .hp = 50});
        }
        convoy->OnComplete.SubscribeStatic([this] { ++completions; });
        range.RunFrames();
    }

    // The dead keep their place in the list, so an index means the same vehicle throughout: after
    // the death of member 0, member 1 leads and is still at index 1.
    Ref<Unit> Member(int index) const { return convoy->Members()[index]->Unit(); }
    float Z(int index) const { return Member(index)->GetTransform()->Position().z; }

    Ref<ConvoySquad> convoy;
    int completions = 0;
};

}  // namespace

TEST(Convoy, TheColumnFollowsItsLeaderAtItsDistanceAndClosesUpBehindTheDead) {
    Range range;
    Column column(range);
    ASSERT_EQ(column.convoy->Members().size(), 4u);
    EXPECT_TRUE(column.convoy->Leader() == column.convoy->Members()[0].Get());
    EXPECT_EQ(column.convoy->Units().size(), 4u);

    range.Run(12);
    EXPECT_GT(column.Z(0), 40);
    for (int index = 1; index < 4; ++index) {
        // Measured from middle to middle. The lower limit catches vehicles that run up on each
        // other, the upper one those that fall behind.
        const float gap = column.Z(index - 1) - column.Z(index);
        EXPECT_GT(gap, 7) << "member " << index;
        EXPECT_LT(gap, 16) << "member " << index;
    }

    int leaderChanges = 0;
    int changes = 0;
    column.convoy->LeaderChangedEvent.SubscribeStatic([&](const Ref<ConvoySquad>&) { ++leaderChanges; });
    column.convoy->ConvoyChangedEvent.SubscribeStatic([&](const Ref<ConvoySquad>&) { ++changes; });
    // Noted before the death, to compare with the point that the new leader heads for.
    const float reached = column.convoy->ConvoyPathwayFollower()->CurrentTarget()->Position().z;
    column.Member(0)->Die();
    EXPECT_EQ(leaderChanges, 1);
    // The leader's death changes the leader once but sends the change event twice.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(column.convoy->Leader() == column.convoy->Members()[1].Get());
    // Member 2 had the dead leader's follower in front of it and still does, as that one is now
    // the leader.
    EXPECT_TRUE(column.convoy->GetMemberToFollow(column.convoy->Members()[2]) == column.convoy->Members()[1].Get());

    // The new leader goes on to the point that the convoy had reached, not back to the first one.
    const float from = column.Z(1);
    range.Run(8);
    EXPECT_GT(column.Z(1), from + 10);
    EXPECT_EQ(column.convoy->ConvoyPathwayFollower()->CurrentTarget()->Position().z >= reached, true);
    const float gap = column.Z(2) - column.Z(3);
    EXPECT_GT(gap, 7);
    EXPECT_LT(gap, 16);
}

TEST(Convoy, AWaitingConvoyStandsAndThenDrivesOn) {
    Range range;
    Column column(range);
    range.Run(6);
    column.convoy->SetWait(true);
    // The vehicles need time to brake, so their places are noted after these four seconds and not
    // at once.
    range.Run(4);
    std::vector<float> stood;
    for (int index = 0; index < 4; ++index) stood.push_back(column.Z(index));
    range.Run(3);
    for (int index = 0; index < 4; ++index) {
        EXPECT_NEAR(column.Z(index), stood[index], 0.3f) << "member " << index;
        // A waiting member has no target at all, so SetWait(false) must give it one again for the
        // drive below.
        EXPECT_FALSE(column.convoy->Members()[index]->Get<Vuroza::UnitComponents::PathfindingMovement>()->Target());
    }
    column.convoy->SetWait(false);
    range.Run(5);
    for (int index = 0; index < 4; ++index) EXPECT_GT(column.Z(index), stood[index] + 5) << "member " << index;
}

TEST(Convoy, CompletesOnceAtThePathsEndAndItsMembersFinish) {
    Range range;
    Column column(range, 90);
    EXPECT_TRUE(range.RunUntil([&] { return column.convoy->IsComplete(); }, 60));
    // The members' state machines finish in the frames after the convoy completes.
    range.RunFrames(2);
    EXPECT_EQ(column.completions, 1);
    for (const auto& member : column.convoy->Members()) {
        EXPECT_TRUE(member->Get<UnitStateMachine>()->IsFinished()) << member->GetObject()->Name();
    }
    // Standing at the end for two more seconds must not complete it again.
    range.Run(2);
    EXPECT_EQ(column.completions, 1);
}

TEST(Convoy, TheLastDeathSwitchesItOffAndItsTeamIdIsNotItsOwn) {
    Range range;
    Column column(range);
    int told = 0;
    column.convoy->IsAliveChangedEvent.SubscribeStatic([&](const Ref<IFightTarget>&) { ++told; });
    for (int index = 0; index < 4; ++index) {
        // Checked before each death: the convoy lives as long as one member does, so the listener
        // is told once, at the fourth.
        EXPECT_TRUE(column.convoy->IsAlive());
        column.Member(index)->Die();
    }
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(column.convoy->IsAlive());
    EXPECT_FALSE(column.convoy->GetObject()->IsActiveSelf());
    // With all of them dead there is no one left to lead, and the result is null.
    EXPECT_FALSE(column.convoy->GetLeaderCandidate());

    // A convoy does not answer these two for its members; it throws, so code that handles fight
    // targets must not ask them of a convoy.
    EXPECT_THROW(column.convoy->TeamId(), std::logic_error);
    EXPECT_THROW(column.convoy->Priority(), std::logic_error);
}

TEST(Convoy, AMissionHaltsAndStartsALivingConvoyOnly) {
    Range range;
    Column column(range);
    // The handler runs its action in the next frames and finds the convoy by its path, which
    // depends on the names that Column gives.
    range.Place("{GameEventHandler: {links: [{actions: [{kind: StopUnitAction, convoy: /Column/Convoy}]}]}}");
    range.RunFrames(2);
    EXPECT_TRUE(column.convoy->Wait());

    for (int index = 0; index < 4; ++index) column.Member(index)->Die();
    range.Place("{GameEventHandler: {links: [{actions: [{kind: StartUnitAction, convoy: /Column/Convoy}]}]}}");
    range.RunFrames(2);
    // Wait was set by the first action, and the second would have cleared it on a living convoy.
    EXPECT_TRUE(column.convoy->Wait()) << "a dead convoy is left as it is";
}
