/*
 * Drives a state machine with states that last a second and write what happens to them into a
 * trace shared with the fixture, which the tests then compare as a whole. A state ends by leaving
 * an instruction: finish, switch to another state, or nothing. Since a switch holds its successor,
 * chains are built from the last state to the first. The world's Run calls move time on, so where
 * they stand between starts, stops and forced changes decides the expected trace.
 */
#include "toolkit/states/StateMachine.h"

#include <gmock/gmock.h>

#include "support/World.h"

using namespace Engine;
using namespace Template::StateMachine;
using testing::ElementsAre;

namespace {

using Trace = std::vector<std::string>;

/// Lasts a second, then leaves its instruction, if it has one.
struct Order : StateMachineState {
    Order(Ref<Component> runner, std::string name, Trace* trace)
        : StateMachineState(runner), name(std::move(name)), trace(trace) {}

    // The cast is unchecked, so each state that passes through these tests has to be an Order.
    static std::string NameOf(const StatePtr& state) { return state ? static_cast<Order&>(*state).name : "none"; }

    Engine::Routine RoutineImpl(StateContext taskContext, StatePtr previousState) override {
        trace->push_back(name + " after " + NameOf(previousState));
        // Outlasts the state by far, so whether it still runs tells if the machine has stopped the
        // state's own coroutines.
        own = StartCoroutine(Template::Tools::AsRoutine(Seconds(99)));
        if (atStart) atStart();
        co_await Seconds(1);
        trace->push_back(name + " ends");
        if (instruction) taskContext.SetResult(*instruction);
    }
    // The machine has to stop the state's coroutines before it calls this; the other order changes
    // the text and fails the trace comparison.
    void Cancel() override { trace->push_back(name + (own.IsRunning() ? " cancelled too early" : " cancelled")); }

    std::string name;
    Trace* trace;
    RoutineHandle own;
    // Called before the routine first waits, so whatever it does to the machine happens while the
    // machine is still entering this state.
    std::function<void()> atStart;
    std::optional<StateMachineInstruction> instruction;
};

class UnitStates : public testing::Test {
protected:
    // Finishes by default; pass std::nullopt for a state that ends without a result.
    std::shared_ptr<Order> Make(std::string name, std::optional<StateMachineInstruction> next = StateMachineFinish()) {
        const auto order = std::make_shared<Order>(unit, name, &trace);
        order->instruction = next;
        return order;
    }

    Testing::World world;
    Trace trace;
    Ref<Component> unit = world.Make<Component>("Tank");
    std::unique_ptr<StateMachine> machine = std::make_unique<StateMachine>(unit);
};

TEST_F(UnitStates, FollowTheirInstructionsToTheFinish) {
    machine->ChangeStateEvent.SubscribeStatic(
        [&](StatePtr from, StatePtr to) { trace.push_back(Order::NameOf(from) + " -> " + Order::NameOf(to)); });
    const auto b = Make("B");
    const auto a = Make("A", StateMachineSwitch(b));
    machine->Start(a);
    world.Run(1);
    EXPECT_THAT(trace, ElementsAre("none -> A", "A after none", "A ends", "A -> B", "B after A"));
    // The state's coroutine was due to last 99 seconds, so the switch to B must have stopped it.
    EXPECT_FALSE(a->own.IsRunning() || machine->IsFinished());

    world.Run(1);
    EXPECT_TRUE(machine->IsFinished());
    EXPECT_EQ(machine->CurrentState(), b);
    EXPECT_THAT([&] { machine->Start(a); },
                testing::ThrowsMessage<std::logic_error>("State machine is already started"));
    EXPECT_THROW(machine->ForceChangeState(nullptr), std::logic_error);
}

TEST_F(UnitStates, StoppingAndForcingCancelTheCurrentState) {
    // Stopping a machine that was never started leaves no mark and does not prevent the start
    // below.
    machine->Stop();
    machine->Start(Make("A"));
    machine->ForceChangeState(Make("B"));
    machine->Stop();
    // Start is accepted again after Stop, and C still receives the stopped B as its previous
    // state.
    machine->Start(Make("C"));
    world.Run(2);
    EXPECT_THAT(trace, ElementsAre("A after none", "A cancelled", "B after A", "B cancelled", "C after B", "C ends"));
}

TEST_F(UnitStates, AStateMayForceAChangeInItsFirstStep) {
    const auto a = Make("A");
    a->atStart = [&] { machine->ForceChangeState(Make("B", StateMachineSwitch(Make("C")))); };
    machine->Start(a);
    // B ends after 1 s and C is halfway through when it is stopped; the 2 s that follow would
    // reveal a C that went on to its end.
    world.Run(1.5f);
    machine->Stop();
    world.Run(2);
    EXPECT_THAT(trace, ElementsAre("A after none", "A cancelled", "B after A", "B ends", "C after B", "C cancelled"));
}

TEST_F(UnitStates, AHandlerMayDestroyTheMachine) {
    machine->Start(Make("A", StateMachineSwitch(Make("B"))));
    // Subscribed after Start, so the change that destroys the machine is the one from A to B. It
    // is announced before B's routine begins, hence no "B after A" in the trace.
    machine->ChangeStateEvent.SubscribeStatic([&] { machine.reset(); });
    world.Run(3);
    EXPECT_THAT(trace, ElementsAre("A after none", "A ends"));
}

TEST_F(UnitStates, ABadInstructionLeavesTheMachineUnfinished) {
    struct Case {
        std::optional<StateMachineInstruction> instruction;
        const char* error;
    };
    for (auto [instruction, error] : {Case{std::nullopt, "Result is not produced yet"},
                                      {StateMachineInstruction(), "Order left an empty instruction"},
                                      {StateMachineSwitch(nullptr), nullptr}}) {
        if (error) world.AllowError(error);
        const auto state = Make("A", instruction);
        // One machine serves all the cases: the first call starts it, and the later ones replace a
        // state that has ended without a usable successor.
        machine->ForceChangeState(state);
        world.Run(1.5f);
        EXPECT_FALSE(machine->IsFinished() || state->own.IsRunning());
        EXPECT_EQ(machine->CurrentState(), state);
        if (error) EXPECT_EQ(world.Logged(error), 1);
    }
}

}  // namespace
