/*
 * Keeps the ports that nodes declare and carries named hooks to event nodes. When a run starts,
 * its event nodes put handlers into one shared list; Trigger picks them by hook, run and node. A
 * handler that accepts the call starts a new flow as a routine from its node's "trigger" output.
 */
#include "engine/flow/FlowNode.h"

#include <algorithm>

#include "engine/core/Guarded.h"
#include "engine/core/Static.h"
#include "engine/flow/Flow.h"

namespace Engine {

void FlowNode::Define() {
    // Emptied first, so that defining a node again doesn't list its ports twice.
    _controlInputs.clear();
    _controlOutputs.clear();
    _valueInputs.clear();
    _valueOutputs.clear();
    Definition();
}

namespace {

// The result points into the node's own list, so it is good only until the ports are declared
// again. Null if no port has the key.
template <class Port>
const Port* FindPort(const std::vector<Port>& ports, std::string_view key) {
    const auto found = std::find_if(ports.begin(), ports.end(), [&](const Port& port) { return port.key == key; });
    return found == ports.end() ? nullptr : &*found;
}

}  // namespace

const FlowControlInput* FlowNode::ControlInputPort(std::string_view key) const { return FindPort(_controlInputs, key); }
const FlowValueInput* FlowNode::ValueInputPort(std::string_view key) const { return FindPort(_valueInputs, key); }
const FlowValueOutput* FlowNode::ValueOutputPort(std::string_view key) const { return FindPort(_valueOutputs, key); }

bool FlowNode::HasControlOutput(std::string_view key) const {
    return std::find(_controlOutputs.begin(), _controlOutputs.end(), key) != _controlOutputs.end();
}

void FlowNode::ControlInput(std::string key, std::function<std::string(Flow&)> action) {
    // The routine is left empty, and Flow tests which form is set to decide how to run the entry.
    _controlInputs.push_back({std::move(key), std::move(action), {}});
}

void FlowNode::ControlInputRoutine(std::string key, std::function<Routine(std::shared_ptr<Flow>)> action) {
    _controlInputs.push_back({std::move(key), {}, std::move(action)});
}

void FlowNode::ControlInput(std::string key, std::function<std::string(Flow&)> action,
                            std::function<Routine(std::shared_ptr<Flow>)> routine) {
    _controlInputs.push_back({std::move(key), std::move(action), std::move(routine)});
}

void FlowNode::ControlOutput(std::string key) { _controlOutputs.push_back(std::move(key)); }

void FlowNode::ValueOutput(std::string key, std::function<FlowValue(Flow&)> compute) {
    _valueOutputs.push_back({std::move(key), std::move(compute)});
}

REGISTER_TYPE(FlowEventNode, FlowNode);

void FlowEventNode::Definition() { ControlOutput("trigger"); }

void FlowEventNode::StartListening(const std::shared_ptr<FlowRun>& run) {
    // Drops an earlier subscription, so that a node told twice to listen doesn't fire twice.
    StopListening(run);
    // Held weakly, since the registry would otherwise keep the run alive for as long as it
    // listens.
    const std::weak_ptr<FlowRun> weak = run;
    // The run owns this node: while it lives, so does the node.
    _hook = FlowHooks::Listen(HookName(), run.get(), this, [this, weak](const FlowValue& argument) {
        if (const std::shared_ptr<FlowRun> live = weak.lock(); live && live->IsRunning()) OnHook(live, argument);
    });
}

void FlowEventNode::StopListening(const std::shared_ptr<FlowRun>&) {
    FlowHooks::StopListening(_hook);
    _hook = {};
}

void FlowEventNode::OnHook(const std::shared_ptr<FlowRun>& run, const FlowValue& argument) {
    const std::shared_ptr<Flow> flow = Flow::New(run);
    // The flow is made before the test so that the test can read inputs through it. Arguments are
    // assigned before the routine starts, because the nodes it reaches may ask for them at once.
    if (!ShouldTrigger(*flow, argument)) return;
    AssignArguments(*flow, argument);
    flow->StartRoutine(*this, "trigger");
}

namespace FlowHooks {
namespace {

struct Listener {
    std::uint64_t id;
    std::string hook;
    const FlowRun* run;
    const FlowNode* node;
    std::shared_ptr<std::function<void(const FlowValue&)>> handler;
};

struct Registry {
    std::vector<Listener> listeners;
    std::uint64_t lastId = 0;
};

Static<Registry> registry;

}  // namespace

Subscription Listen(std::string hook, const FlowRun* run, const FlowNode* node,
                    std::function<void(const FlowValue&)> handler) {
    Registry& all = *registry;
    // Counting up before use makes the first id 1, and ids are not reused, so an old subscription
    // can't remove a newer listener.
    all.listeners.push_back({++all.lastId, std::move(hook), run, node,
                             std::make_shared<std::function<void(const FlowValue&)>>(std::move(handler))});
    return {all.lastId};
}

void StopListening(Subscription subscription) {
    if (!subscription) return;
    auto& listeners = registry->listeners;
    std::erase_if(listeners, [&](const Listener& listener) { return listener.id == subscription.id; });
}

void Trigger(std::string_view hook, const FlowRun* run, const FlowValue& argument, const FlowNode* node) {
    // Handlers are collected first and called afterwards, because one may add or remove listeners
    // while it runs. Sharing them keeps a handler alive if its listener is removed meanwhile; it
    // is still called in this round, and so checks for itself whether its run goes on. A listener
    // added meanwhile waits for the next trigger.
    std::vector<std::shared_ptr<std::function<void(const FlowValue&)>>> reached;
    for (const Listener& listener : registry->listeners) {
        // A missing run on either side matches: a trigger without one reaches every run, and a
        // listener without one hears triggers for any.
        const bool onRun = !run || !listener.run || listener.run == run;
        if (listener.hook == hook && onRun && (!node || listener.node == node)) reached.push_back(listener.handler);
    }
    for (const auto& handler : reached) RunGuarded(hook, [&] { (*handler)(argument); });
}

}  // namespace FlowHooks

}  // namespace Engine
