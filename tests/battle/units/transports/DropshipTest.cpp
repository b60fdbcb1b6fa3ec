/*
 * Flies a dropship with three troopers along a route, through landing, drop and take-off, and
 * checks the order of those steps and how deaths spread between ship, troopers and barricades.
 * Each test calls Start() first: it places the ground, the route, the building sites and the ship,
 * and fills the handles that the tests read. A test then changes the ship or a trooper, runs the
 * world for some frames, some seconds or until a condition holds, and looks at the result. Checks
 * that follow a call with no run between them demand an immediate effect.
 */
#include <gtest/gtest.h>

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/ai/infantry/TrooperStates.h"
#include "battle/units/Unit.h"
#include "battle/units/movement/flight/MovementAircraft.h"
#include "battle/units/transports/Dropship.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/navigation/NavigationAgent.h"
#include "missions/Pathway.h"
#include "missions/events/GameEvents.h"
#include "support/Range.h"
#include "support/Routes.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using namespace Vuroza::Dropships;

namespace {

// Lives outside the action because the event handler builds the action from its `kind` in the
// scene text, which leaves the test no object to ask.
Static<int> actionsRun;

/// Counts its runs.
class CountAction : public GameAction {
    Routine ActionHandler(EventArgsPtr) override {
        ++*actionsRun;
        return {};
    }
};

// Lets scene text name the class, as `kind: CountAction` does in the trigger test below.
REGISTER_TYPE(CountAction, GameAction);

/// A dropship that comes in at 25 m, lands, rolls to its drop point, lets its troopers out and takes off again, over
/// flat ground.
class Landing : public testing::Test, public Receiver {
protected:
    // An empty `tasks` stands for the three default tasks, one trooper to each site. The ground,
    // route and sites are placed before the ship, because its text refers to /Route and to /Fort1
    // up to /Fort3 by path.
    void Start(std::string_view tasks = "", float height = 25) {
        world.Place(
            "{layer: Ground, TerrainCollider: {}, Terrain: {landscape: {center: [0, 0], size: [480, 480], roll: 0, "
            "bumps: 0}}}");
        // The two points at height 0 are the touchdown at z -30 and the one at z 70, so the ship
        // rolls about 100 m on the ground before it climbs to 30 m at z 220.
        const auto route = PlaceRoute(world, {{0, 20, -160}, {0, 0, -30}, {5, 0, 70}, {0, 30, 220}, {0, 40, 400}});
        // Index 0, 1 and 2 give Fort1 at x -12, z 66, Fort2 at x -15, z 72 and Fort3 at x -18, z
        // 78, so the sites lie apart from one another and to one side of the route point at z 70.
        for (int index = 0; index < 3; ++index) {
            world.Place(fmt::format("{{name: Fort{}, position: [{}, 0, {}], OnGround: {{}}}}", index + 1,
                                    -12 - 3 * index, 66 + 6 * index));
        }
        const std::string defaultTasks =
            "[{dropPathwayPoint: /Route/2, buildingPosition: /Fort1, trooper: Passengers/Trooper1, fortTemplate: "
            "templates/statics/barricade},"
            " {dropPathwayPoint: /Route/2, buildingPosition: /Fort2, trooper: Passengers/Trooper2, fortTemplate: "
            "templates/statics/barricade},"
            " {dropPathwayPoint: /Route/2, buildingPosition: /Fort3, trooper: Passengers/Trooper3, fortTemplate: "
            "templates/statics/barricade}]";
        // The doubled braces come out single, while the braces inside the inserted tasks stay as
        // written, since fmt does not read its arguments as formats. The ship starts at z -200, 40
        // m short of the route's first point.
        object = world.Place(fmt::format(
            "{{name: Dropship, use: units/dropship, position: [0, {}, -200], PathwayFollower: {{pathway: /Route}}, "
            "Dropship: {{trooperTasks: {}}}}}",
            height, tasks.empty() ? defaultTasks : tasks));
        dropship = object->Get<Dropship>();
        // Looked up here, while the troopers are still parts of the ship, because a search from
        // the ship is of no use for those who have left it.
        for (const char* name : {"Trooper1", "Trooper2", "Trooper3"})
            troopers.push_back(PartOf(object, name)->Get<Trooper>());
        dropship->Unit()->SetData({.unitName = UnitName::Dropship, .damage = 1, .hp = 300});
        for (const auto& trooper : Troopers()) {
            trooper->Unit()->SetData({.unitName = UnitName::Soldier_Rifle, .damage = 1, .hp = 20});
        }
        door = dropship->DismountDoorTweener();
        world.RunFrames();
    }

    /// They leave the dropship's object when they get out or die.
    const std::vector<Ref<Trooper>>& Troopers() const { return troopers; }

    // Null when the trooper is in a state of another class, so it serves both as a question and as
    // access. A caller that goes straight through the result relies on the state being current.
    template <class State>
    static std::shared_ptr<State> StateOf(const Ref<Trooper>& trooper) {
        return std::dynamic_pointer_cast<State>(trooper->StateMachine()->CurrentState());
    }

    // Counts over the fixture's own list and not over Passengers(), which empties as troopers
    // leave or die. Each living one adds 1, as true converts to 1.
    int LivingTroopers() const {
        int living = 0;
        for (const auto& trooper : Troopers()) living += trooper->Unit()->IsAlive();
        return living;
    }

    Range world;  ///< a world with the battle's pools, over flat terrain
    Ref<SceneObject> object;
    Ref<Dropship> dropship;
    // Its Progress is 0 when the door is shut and 1 when it is fully open.
    Ref<DunmarTweener> door;
    // In the order Trooper1 to Trooper3, which is also the order of the default tasks: troopers[0]
    // builds at Fort1 and is the first out.
    std::vector<Ref<Trooper>> troopers;
};

TEST_F(Landing, TroopersRideUnderThePassengersRootWithTheirWalkSwitchedOff) {
    Start();
    ASSERT_EQ(dropship->Passengers().size(), 3u);
    for (const auto& trooper : Troopers()) {
        EXPECT_TRUE(trooper->GetTransform()->Parent() == dropship->PassengersRoot());
        EXPECT_TRUE(trooper->BoardedDropship() == dropship);
        EXPECT_TRUE(trooper->Movement()->IsSuspended());
        EXPECT_FALSE(trooper->Movement()->NavigationAgent()->IsEnabled());
        EXPECT_TRUE(StateOf<RideDropship_UnitState>(trooper));
    }
    // The seat is compared in the ship's own space, since the world position changes with the
    // flight. In the 2 s the ship must cover more than 20 m, from z -200 to beyond -180, while the
    // seat may shift by less than 1 cm.
    const Vector3 seat = Troopers()[0]->GetTransform()->LocalPosition();
    world.Run(2);
    EXPECT_GT(object->GetTransform()->Position().z, -180) << "the dropship flies";
    EXPECT_LT(Distance(Troopers()[0]->GetTransform()->LocalPosition(), seat), 0.01f) << "the trooper keeps his seat";
}

TEST_F(Landing, TheDoorOpensTheTroopersLeaveOneByOneAndRaiseTheirBarricadesAndTheDoorShutsBeforeTakeOff) {
    Start();
    int finished = 0;
    for (const auto& trooper : troopers) trooper->BarricadeBuildingFinishedEvent.Subscribe(this, [&] { ++finished; });

    ASSERT_TRUE(world.RunUntil(
        [&] { return dropship->NextDropTaskIndex > 0 || !StateOf<RideDropship_UnitState>(troopers[0]); }, 60));
    // The first trooper is out: the door was open before he began his walk to it.
    EXPECT_NEAR(door->Progress, 1, 0.001f);
    // Here -1 means "not yet", and 100 lies above the heights a barricade takes, so the first
    // sample replaces it. Time counts from the moment the first trooper is out, which makes
    // leftAt[1] by itself the gap between the first two.
    std::vector<float> leftAt(3, -1);
    float doorShutAt = -1;
    float shutWhileOut = -1;
    std::vector<float> lowest(3, 100);
    std::vector<float> raisedFor(3, 0);
    float elapsed = 0;
    // The condition also does the sampling, and `elapsed` is right only if it is called once a
    // frame.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            elapsed += World::FrameSeconds;
            for (int index = 0; index < 3; ++index) {
                if (leftAt[index] < 0 && !StateOf<RideDropship_UnitState>(troopers[index])) leftAt[index] = elapsed;
                if (const auto building = StateOf<BuildFortification_UnitState>(troopers[index]);
                    building && building->Fort()) {
                    lowest[index] = std::min(lowest[index], building->Fort()->GetTransform()->Position().y);
                    if (troopers[index]->Animator()->GetFloat("IsBuildingFort") > 0.5f)
                        raisedFor[index] += World::FrameSeconds;
                }
            }
            if (doorShutAt < 0 && leftAt[2] >= 0 && door->Progress < 0.001f) doorShutAt = elapsed;
            // Catches a door that leaves its fully open position between the first and the third
            // departure. It has to stay at -1.
            if (shutWhileOut < 0 && leftAt[2] < 0 && door->Progress < 0.999f && leftAt[0] >= 0) shutWhileOut = elapsed;
            return finished == 3;
        },
        60));
    EXPECT_LT(shutWhileOut, 0) << "the door stays open until the last has left";
    EXPECT_NEAR(leftAt[1], 1.8f, 0.2f) << "each leaves in 1.8 s after the one before";
    EXPECT_NEAR(leftAt[2] - leftAt[1], 1.8f, 0.2f);
    for (int index = 0; index < 3; ++index) {
        EXPECT_NEAR(lowest[index], -3, 0.2f) << "barricade " << index << " rises from 3 m below";
        EXPECT_NEAR(raisedFor[index], 2, 0.1f) << "and its builder digs for the 2 s it takes";
        // The builder is still in his building state after the finished event, which is why the
        // barricade can be reached through it here.
        const auto fort = StateOf<BuildFortification_UnitState>(troopers[index])->Fort();
        EXPECT_NEAR(fort->GetTransform()->Position().y, 0, 0.05f);
        EXPECT_TRUE(troopers[index]->Movement()->NavigationAgent()->IsEnabled()) << "he walked on the mesh";
        EXPECT_FALSE(troopers[index]->BoardedDropship());
    }
    EXPECT_TRUE(dropship->Passengers().empty());

    ASSERT_TRUE(world.RunUntil([&] { return object->GetTransform()->Position().y > 5; }, 30));
    // Sampling stopped with the third finished barricade, so this also demands that the door had
    // shut by then.
    EXPECT_GE(doorShutAt, 0);
    EXPECT_LT(door->Progress, 0.001f) << "the door is shut before take-off";
}

TEST_F(Landing, AWeakLastBlowKillsEveryTrooperAboardForThePlayer) {
    Start();
    world.Run(1);
    // With 1 hp left, a blow of 1 is just enough for the ship but far below the 20 hp of each
    // trooper, so they must die of the ship's death and not of the size of the blow.
    dropship->Unit()->SetHP(1);
    const auto blow = std::make_shared<DamageData>();
    blow->baseDamage = 1;
    blow->IsPlayer = true;
    dropship->Unit()->TakeDamage(blow);
    ASSERT_TRUE(dropship->Unit()->IsDead());
    EXPECT_EQ(LivingTroopers(), 0);
    EXPECT_TRUE(dropship->Passengers().empty());
    for (const auto& trooper : Troopers()) {
        EXPECT_TRUE(trooper->Unit()->LastDamage() && trooper->Unit()->LastDamage()->IsPlayer);
        EXPECT_NE(trooper->Unit()->LastDamage(), blow) << "each takes a copy of the blow";
        EXPECT_EQ(trooper->Unit()->HP(), 0);
    }
    world.Run(1);
    for (const auto& trooper : Troopers()) {
        EXPECT_FALSE(trooper->GetTransform()->IsChildOf(object->GetTransform())) << "the dead leave the wreck";
    }
    world.Run(8);
    for (const auto& trooper : Troopers()) EXPECT_FALSE(trooper->GetObject()->IsActiveSelf()) << "and sink away";
}

TEST_F(Landing, ATrooperAskedToSwitchAsHeDiesStillLeavesTheHullAndFalls) {
    Start();
    const auto trooper = Troopers()[0];
    const auto riding = StateOf<RideDropship_UnitState>(trooper);
    ASSERT_TRUE(riding);
    // The interruption is requested first and the death follows with no frame between, so the next
    // frame has to deal with both.
    riding->RequestInterruption([] { return Template::StateMachine::StateMachineFinish(); });
    trooper->Unit()->Die();
    world.RunFrames(3);
    EXPECT_FALSE(trooper->GetTransform()->IsChildOf(object->GetTransform()));
    EXPECT_EQ(std::ranges::count(dropship->Passengers(), trooper), 0);
    EXPECT_FALSE(PartOf(trooper, "BarPoint")->IsActiveSelf()) << "his fall has begun";
}

TEST_F(Landing, ADeathWithoutABlowKillsEveryTrooperAboard) {
    Start();
    world.Run(1);
    // No damage record exists here, so the troopers' deaths must not depend on there being one to
    // copy.
    dropship->Unit()->Die();
    EXPECT_EQ(LivingTroopers(), 0);
    EXPECT_TRUE(dropship->Passengers().empty());
}

TEST_F(Landing, ABarricadeAndItsBuilderFallTogether) {
    Start();
    // The third trooper leaves last, so once his barricade has come up from -3 m to ground level,
    // the first two are expected to be up as well.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            const auto last = StateOf<BuildFortification_UnitState>(troopers[2]);
            return last && last->Fort() && last->Fort()->GetTransform()->Position().y > -0.01f;
        },
        60));
    world.Run(1);

    // The player's shell breaks the first barricade: its builder dies of it, for the player.
    const auto firstFort = StateOf<BuildFortification_UnitState>(troopers[0])->Fort();
    world.Shoot(firstFort->GetObject(), "", {.damage = 150});
    world.RunFrames(2);
    EXPECT_TRUE(firstFort->IsDead());
    EXPECT_TRUE(troopers[0]->Unit()->IsDead());
    EXPECT_TRUE(troopers[0]->Unit()->LastDamage()->IsPlayer);
    // The handle turns false once its object is destroyed, so IsDead() had to be asked before this
    // wait.
    world.Run(0.2f);
    EXPECT_FALSE(firstFort) << "the broken barricade is gone";

    // The second builder's death brings his barricade down.
    const auto secondFort = StateOf<BuildFortification_UnitState>(troopers[1])->Fort();
    // The barricade was fetched before this call, because a dead trooper is no longer in the
    // building state that leads to it.
    troopers[1]->Unit()->Die();
    world.RunFrames(2);
    EXPECT_TRUE(secondFort->IsDead());
}

TEST_F(Landing, TheBarricadeTriggerSendsOnceForItsOwnTrooper) {
    Start();
    world.Place(
        "{GameEventHandler: {links: [{trigger: {kind: BarricadeBuildingFinishedTrigger, trooper: "
        "/Dropship/Passengers/Trooper1}, actions: [{kind: CountAction}]}]}}");
    world.RunFrames(2);
    Troopers()[1]->NotifyBuildBarricadeFinished();
    world.RunFrames(2);
    EXPECT_EQ(*actionsRun, 0) << "another trooper's barricade";
    Troopers()[0]->NotifyBuildBarricadeFinished();
    // Sent twice with no frame between, so a trigger that fired per event would bring the count to
    // 2.
    Troopers()[0]->NotifyBuildBarricadeFinished();
    world.RunFrames(2);
    EXPECT_EQ(*actionsRun, 1);
}

TEST_F(Landing, AFreshDropStateFinishesThePointThatAnInterruptionLeftUndone) {
    Start();
    ASSERT_TRUE(world.RunUntil([&] { return dropship->NextDropTaskIndex == 1; }, 60));
    const auto machine = dropship->StateMachine()->StateMachine();
    const auto state = std::dynamic_pointer_cast<DropTroopers_UnitState>(machine->CurrentState());
    ASSERT_TRUE(state);
    // Takes its own handle to the ship, as the callback may run later. The new state gets no
    // earlier one to copy from: the progress sits in the ship's NextDropTaskIndex, so it goes on
    // from 1 until it reaches 3.
    state->RequestInterruption([self = dropship]() -> Template::StateMachine::StateMachineInstruction {
        return Template::StateMachine::StateMachineSwitch(std::make_shared<DropTroopers_UnitState>(self, nullptr));
    });
    ASSERT_TRUE(world.RunUntil([&] { return dropship->NextDropTaskIndex == 3; }, 30))
        << "the tasks at the point reached before the interruption are carried out";
    EXPECT_TRUE(dropship->Passengers().empty());
}

}  // namespace
