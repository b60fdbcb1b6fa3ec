/*
 * Follows a mission squad through its life: filling gaps in the formation, marching, shooting and
 * dying. The fixture places the group, gives the riflemen small mission stats and offers the
 * formation as plain pairs of numbers. From there the tests kill, hold back or push members and
 * watch what the squad makes of it, so member indices, slots and elapsed seconds carry the
 * expectations. The last test also covers a soldier who has no squad and no ragdoll.
 */
#include <gtest/gtest.h>

#include "battle/ai/behaviours/squads/MemberRoutines.h"
#include "battle/ai/behaviours/squads/MissionSquad.h"
#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/ai/targeting/SoldierSquadFightController.h"
#include "battle/units/Unit.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "support/Range.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using Velmora::Squads::Squad;
using Velmora::Squads::SquadMember;
using Velmora::Squads::SquadMovementController;

namespace {

class MissionSquad : public testing::Test, public Receiver {
protected:
    /// An enemy mission squad at `at`, its riflemen with the stats of a mission.
    Ref<Squad> Place(Vector3 at = {}) {
        const auto group = range.Place(fmt::format(
            "{{name: Group, use: units/scripted/mission-squad, position: [{}, {}, {}]}}", at.x, at.y, at.z));
        const auto squad = PartOf(group, "Squad")->Get<Squad>();
        for (const auto& member : squad->Members()) {
            // Hands the current name back together with the new stats, so only damage and health
            // change.
            member->Unit()->SetData({.unitName = member->Unit()->CurrentUnitName(), .damage = 5, .hp = 20});
        }
        range.RunFrames();
        return squad;
    }

    // Turns each member into his index in Members(), so that a formation can be compared with
    // plain numbers: {2, 0} means that member 2 holds slot 0. Fallen members keep their index
    // there, and the others don't move up.
    static std::vector<std::pair<int, int>> Places(const Ref<Squad>& squad) {
        std::vector<std::pair<int, int>> places;
        for (const auto& [member, slot] : squad->FormationManager()->MembersAndPositions()) {
            const auto index = std::ranges::find(squad->Members(), member) - squad->Members().begin();
            places.emplace_back(static_cast<int>(index), slot);
        }
        return places;
    }

    Range range;
    int deaths = 0;
};

// One gap is filled per death and the slot left behind stays empty. With {1}, member 3 moves to
// slot 1 and nobody takes over slot 3. With {3, 1}, member 5 first takes slot 3 and then, as 3 is
// dead, slot 1.
TEST_F(MissionSquad, AFallenMembersPlaceGoesToTheFirstLivingMemberOfItsRule) {
    struct Case {
        std::vector<int> fallen;
        std::vector<std::pair<int, int>> places;
    };
    // The soldier squads' rules: 2 from 4, 3 from 5, 0 from 2 or 4, 1 from 3 or 5; the last rule is tried first.
    for (const auto& [fallen, places] :
         {Case{{1}, {{0, 0}, {2, 2}, {3, 1}, {4, 4}, {5, 5}}}, Case{{3, 1}, {{0, 0}, {2, 2}, {4, 4}, {5, 1}}},
          Case{{0}, {{1, 1}, {2, 0}, {3, 3}, {4, 4}, {5, 5}}}}) {
        SCOPED_TRACE(fmt::format("{}", fallen.front()));
        // All squads share one range, so each case gets a place of its own: x is 40, 90 and 30.
        const auto squad = Place({float(fallen.size() * 30 + fallen.front() * 10), 0, 0});
        // The order of the deaths matters: the result for {3, 1} relies on 3 falling before 1.
        for (const int index : fallen) squad->Members()[index]->Unit()->Die();
        EXPECT_EQ(Places(squad), places);
        EXPECT_EQ(squad->FormationManager()->FormationPositions().size(), places.size());
    }
}

TEST_F(MissionSquad, ItMarchesAtItsPaceAndHaltsForAStraggler) {
    const auto squad = Place();
    const auto goal = range.Place("{name: Goal, position: [0, 0, 80]}")->GetTransform();
    squad->Get<SquadMovementController>()->SetTarget(goal);
    // Gives the squad time to get under way before its pace is measured.
    range.Run(6);
    float fastest = 0;
    for (int second = 0; second < 4; ++second) {
        const Vector3 from = squad->GetTransform()->Position();
        range.Run(1);
        // The way covered in one second is the mean speed of that second. The best of four is
        // compared, so a short slowdown for the formation doesn't spoil the lower bound.
        fastest = std::max(fastest, Distance(from, squad->GetTransform()->Position()));
    }
    EXPECT_GT(fastest, 2.5f);
    EXPECT_LE(fastest, 3.6f);

    // A member held 8.5 m behind his marker.
    const auto straggler = squad->Members()[4];
    // Suspended first, so that he can't run after his marker and close the gap again.
    straggler->Get<Template::CharacterMovement::CharacterMovementWithNavMesh>()->Suspend(true);
    const auto marker = squad->FormationManager()->FormationPositions().at(straggler);
    straggler->GetTransform()->SetPosition(marker->Position() - squad->GetTransform()->Forward() * 8.5f);
    range.Run(1.05f);
    const Vector3 halted = squad->GetTransform()->Position();
    range.Run(0.5f);
    // At the full pace of 3.5 the squad would cover 1.75 in this half second, so less than 0.2
    // means that it has halted.
    EXPECT_LT(Distance(halted, squad->GetTransform()->Position()), 0.2f);

    struct Gaps {
        float average;
        float largest;
        float speed;
    };
    const Velmora::Squads::SquadMoveSpeedSettings settings;
    // An average of 3 or a largest gap of 5.5 each halves the pace of 3.5. A largest gap of 8.5
    // stops the squad even with an average of 1, and small gaps leave the full speed.
    for (auto [average, largest, speed] : {Gaps{2, 5.5f, 1.75f}, {3, 3, 1.75f}, {1, 8.5f, 0}, {0.5f, 0.5f, 3.5f}}) {
        EXPECT_NEAR(settings.GetMaxSpeed(average, largest), speed, 1e-4f) << average << ", " << largest;
    }
}

TEST_F(MissionSquad, MembersInPlaceFireAtTheSquadsTargetUntilItIsGone) {
    const auto squad = Place();
    // Has far more health than the 5 damage of a hit, so that it is still standing for the second
    // bout.
    const auto enemy = range.Place("range/dummy", {.hp = 400, .at = {0, 0, 30}, .with = "Unit: {team: {id: 1}}"});
    range.Run(1);
    const auto shooter = squad->FightController();
    auto fight = range.Start(shooter->ShootUntilDestroyed(enemy, {}));
    range.Run(6);
    EXPECT_LT(enemy->HP(), 400);

    fight.Stop();
    // Stopping the routine ends only the order to shoot. Death belongs to the concrete controller,
    // hence the cast, and the same controller has to accept a new target afterwards.
    squad->FightController().As<SoldierSquadFightController>()->Death();
    range.Run(2.5f);  // the shots already aimed go off
    // Read only after the late shots have landed; taken earlier, it would count them as forbidden
    // fire.
    const int settled = enemy->HP();
    range.Run(5);
    EXPECT_EQ(enemy->HP(), settled) << "no target, no fire";
    fight = range.Start(shooter->ShootUntilDestroyed(enemy, {}));
    range.Run(6);
    EXPECT_LT(enemy->HP(), settled) << "a new target wakes them";
}

TEST_F(MissionSquad, ABlastThrowsTheFrontMemberWhoSinksAndTheLastDeathSwitchesTheSquadOff) {
    const auto squad = Place({40, 0, 40});
    squad->IsAliveChangedEvent.Subscribe(this, [this] { ++deaths; });
    range.Run(1);
    const auto front = squad->Members()[0];
    const Vector3 fallenAt = front->GetTransform()->Position();
    // Off to one side of the soldier, so that the push has a sideways direction and the body
    // really travels.
    range.Explode(fallenAt + Vector3(-1.2f, 0.3f, 0.5f), 1.5f, 100, true, 300);
    const float died = Time::Now();
    range.RunFrames(2);
    ASSERT_FALSE(front->IsAlive());
    EXPECT_EQ(std::ranges::count(Places(squad), std::make_pair(2, 0)), 1) << "the one behind takes the front";
    range.Run(1);
    EXPECT_GT(Distance(PartOf(front, "Body")->GetTransform()->Position(), fallenAt), 0.8f)
        << "the blast throws the body";

    // The body lies for a while, sinks and is then switched off. The bounds below allow 3 to 6.2 s
    // from the death to that moment.
    ASSERT_TRUE(range.RunUntil([&] { return !front->GetObject()->IsActiveSelf(); }, 8));
    const float gone = Time::Now() - died;
    EXPECT_GE(gone, 3.0f);
    EXPECT_LE(gone, 6.2f);

    for (const auto& member : squad->AliveMembers()) member->Unit()->Die();
    // The counter covers the whole test, so the front man's earlier death must not have raised the
    // event, and neither may any but the last one here.
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(squad->GetObject()->IsActiveSelf());
}

TEST_F(MissionSquad, AHitWithoutABlastThrowsTheBodyFromNearItAndABodyWithoutARagdollStillSinks) {
    const auto squad = Place({60, 0, 60});
    range.Run(0.5f);
    // One falls with no record to push him, the other to a hit that only says how hard it was.
    const auto still = squad->Members()[0];
    const auto member = squad->Members()[1];
    // Leaves out the height, since falling and sinking move the body down without any push.
    const auto horizontalShift = [](const Ref<SquadMember>& fallen, Vector3 from) {
        const Vector3 at = PartOf(fallen, "Body")->GetTransform()->Position();
        return Length(Vector3(at.x - from.x, 0, at.z - from.z));
    };
    // Both starting points are taken before either man dies, while the bodies still stand in
    // place.
    const Vector3 stillFrom = PartOf(still, "Body")->GetTransform()->Position();
    const Vector3 memberFrom = PartOf(member, "Body")->GetTransform()->Position();
    still->Unit()->Die();
    const auto hit = std::make_shared<DamageData>();
    // Only the amount is set, with no dealer and no point of impact, so the direction of the push
    // has to be made up by the death behaviour.
    hit->baseDamage = 4000;
    member->Unit()->TakeDamage(hit);
    range.Run(1);
    ASSERT_FALSE(member->IsAlive());
    // The man who just dropped is the yardstick: a collapsing body shifts a little by itself, and
    // the hit one has to move at least 0.5 farther.
    EXPECT_GT(horizontalShift(member, memberFrom), horizontalShift(still, stillFrom) + 0.5f)
        << "pushed from within a metre";

    const auto bare = range.Place(
        "{name: Bare, position: [0, 0, -20], Unit: {isCustomized: true, customizedHp: 10}, "
        "Velmora::Infantry::SoldierDeathBehaviour: {owner: .}}");
    bare->Get<Unit>()->Die();
    ASSERT_TRUE(range.RunUntil([&] { return !bare->IsActiveSelf(); }, 8));
    // Started at height 0, so he has sunk by 2 when he is switched off.
    EXPECT_NEAR(bare->GetTransform()->Position().y, -2, 0.01f);
}

}  // namespace
