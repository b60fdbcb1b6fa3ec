/*
 * Follows a carrier as it brings three defenders to a drop point, lets them out and drives on, and
 * checks what becomes of them when it or one of them dies on the way. The fixture builds the road,
 * the carrier and the waiting squad, and sets their stats. The tests then let time run or kill a
 * unit, and read the states of the carrier, the squad and the defenders. A defender counts as
 * aboard while his BoardedMarder is set.
 */
#include <gtest/gtest.h>

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/ai/infantry/SoldierSquad.h"
#include "battle/ai/states/PathStates.h"
#include "battle/units/Unit.h"
#include "battle/units/transports/Marder.h"
#include "battle/units/transports/MarderDefender.h"
#include "support/Range.h"
#include "support/Routes.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;

namespace {

/// A carrier on a straight road with its drop point at 50 m, and the defending squad waiting there, switched off.
class Carrier : public testing::Test, public Receiver {
protected:
    Carrier() {
        // Points are named by their number from 0, so /Route/1, which the carrier takes as its
        // drop point, is the one at z = 50.
        PlaceRoute(range, {{0, 0, 20}, {0, 0, 50}, {0, 0, 90}, {0, 0, 130}});
        std::string defenders;
        for (int index = 1; index <= 3; ++index) {
            // Each defender is told of the squad here, and the squad's own list names the three
            // defenders by their seats in the carrier.
            defenders +=
                fmt::format("Passengers/Defender{0}: {{MarderDefender: {{squad: /Field/Defenders}}}}, ", index);
        }
        // One placing, since each names the other.
        const auto field = range.Place(fmt::format(
            "{{name: Field, children: ["
            "{{name: Carrier, use: units/carrier, PathwayFollower: {{pathway: /Route}}, {}Marder: {{dropInfantryPoint: "
            "/Route/1, squad: /Field/Defenders, baseState: {{squad: /Field/Defenders}}}}}},"
            "{{name: Defenders, use: units/defending-squad, position: [-4, 0, 50], SoldierSquad: {{soldiers: "
            "[/Field/Carrier/Passengers/Defender1, /Field/Carrier/Passengers/Defender2, "
            "/Field/Carrier/Passengers/Defender3]}}}}]}}",
            defenders));
        marder = PartOf(field, "Carrier")->Get<Marder>();
        squad = PartOf(field, "Defenders")->Get<SoldierSquad>();
        marder->Unit()->SetData({.unitName = UnitName::Marder, .damage = 1, .hp = 200});
        for (const auto& defender : marder->Passengers()) {
            defender->Unit()->SetData({.unitName = UnitName::Soldier_Rifle, .damage = 1, .hp = 20});
            // The tests need their own list, because the carrier's list of passengers empties when
            // they get out or when it dies.
            defenders_.push_back(defender);
        }
        // The first frames run after the stats are set, so the units start out with them.
        range.RunFrames();
    }

    // True for a state of this type or of one derived from it, and false when there is no current
    // state.
    template <class State>
    static bool IsIn(const Ref<MarderDefender>& defender) {
        return std::dynamic_pointer_cast<State>(defender->StateMachine()->CurrentState()) != nullptr;
    }

    int Living() const {
        return static_cast<int>(
            std::ranges::count_if(defenders_, [](const auto& each) { return each->Unit()->IsAlive(); }));
    }

    Range range;
    Ref<SoldierSquad> squad;
    Ref<Marder> marder;
    std::vector<Ref<MarderDefender>> defenders_;
};

TEST_F(Carrier, DefendersRideFromTheFirstFrameAndLeaveOneBySecondAtTheDropPoint) {
    ASSERT_EQ(defenders_.size(), 3u);
    for (const auto& defender : defenders_) {
        // While they ride, the defenders hang under the carrier and move with it, so their own
        // movement has to be suspended.
        EXPECT_TRUE(defender->GetTransform()->Parent() == marder->PassengersRoot());
        EXPECT_TRUE(defender->BoardedMarder() == marder);
        EXPECT_TRUE(defender->Movement()->IsSuspended());
        EXPECT_TRUE(IsIn<RideMarder_UnitState>(defender));
    }
    EXPECT_FALSE(squad->GetObject()->IsActiveSelf());

    // A time of -1 means that it hasn't happened yet, so that each event is noted just once.
    std::vector<float> outAt(3, -1);
    float squadOnAt = -1;
    float elapsed = 0;
    ASSERT_TRUE(range.RunUntil(
        [&] {
            // The condition is taken to be tried once a frame, so adding a frame's length each
            // time gives the time since the start.
            elapsed += World::FrameSeconds;
            for (int index = 0; index < 3; ++index) {
                if (outAt[index] < 0 && !defenders_[index]->BoardedMarder()) outAt[index] = elapsed;
            }
            if (squadOnAt < 0 && squad->GetObject()->IsActiveSelf()) squadOnAt = elapsed;
            return squadOnAt >= 0;
        },
        60));
    // They leave in the order of their seats, a second apart, give or take a few frames.
    EXPECT_NEAR(outAt[1] - outAt[0], 1, 0.15f);
    EXPECT_NEAR(outAt[2] - outAt[1], 1, 0.15f);
    EXPECT_GE(squadOnAt, outAt[2]) << "the squad wakes once they are all out";
    EXPECT_TRUE(marder->Passengers().empty());
    // The states change over the next frames: the carrier goes back to its patrol, the squad
    // defends, and the men fall in.
    range.RunFrames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<Patrol_UnitState>(marder->StateMachine()->StateMachine()->CurrentState()));
    EXPECT_TRUE(std::dynamic_pointer_cast<DefendTarget_SoldierSquadState>(
        squad->StateMachine()->StateMachine()->CurrentState()));
    for (const auto& defender : defenders_) EXPECT_TRUE(IsIn<FollowFormationAndShoot_MarderDefenderState>(defender));

    range.Run(5);
    for (const auto& defender : defenders_) {
        // The squad gives each man a marker of his own; five seconds are enough to walk there from
        // the carrier.
        const auto marker = squad->GetFormationPosition(defender);
        EXPECT_LT(Distance(defender->GetTransform()->Position(), marker->Position()), 1.5f)
            << "each keeps to his place";
    }

    // The carrier's death after the drop ends the squad's state, and the defenders live on.
    marder->Unit()->Die();
    range.RunFrames(2);
    EXPECT_TRUE(squad->StateMachine()->IsFinished());
    EXPECT_EQ(Living(), 3);
}

TEST_F(Carrier, ItsDeathKillsTheDefendersAboard) {
    // After a second the carrier is still far from the drop point, so all three are aboard.
    range.Run(1);
    marder->Unit()->Die();
    // No frame runs in between, so the defenders have to die within the call that kills the
    // carrier.
    EXPECT_EQ(Living(), 0);
    EXPECT_TRUE(marder->Passengers().empty());
    range.Run(1);
    // The dead must not stay attached to the wreck.
    for (const auto& defender : defenders_) EXPECT_FALSE(defender->GetTransform()->IsChildOf(marder->GetTransform()));
}

TEST_F(Carrier, ADefenderWhoDiedAboardIsPassedOverAtTheDrop) {
    // Killed on the way in, he has fallen off his seat and sunk before the carrier reaches the drop point.
    defenders_[2]->Unit()->Die();
    range.Run(8);
    // Both are asserted, since the rest would prove nothing if he were still in his seat or if the
    // drop had already begun.
    ASSERT_FALSE(defenders_[2]->BoardedMarder());
    ASSERT_FALSE(squad->GetObject()->IsActiveSelf()) << "the drop must come after his fall";

    // The squad must wake with two men out. A carrier that waited for the dead one would run into
    // the limit of 60 s.
    ASSERT_TRUE(range.RunUntil([&] { return squad->GetObject()->IsActiveSelf(); }, 60));
    EXPECT_FALSE(defenders_[0]->BoardedMarder());
    EXPECT_FALSE(defenders_[1]->BoardedMarder());
    range.RunFrames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<Patrol_UnitState>(marder->StateMachine()->StateMachine()->CurrentState()));
}

}  // namespace
