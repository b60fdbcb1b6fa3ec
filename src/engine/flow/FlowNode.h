#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/flow/FlowValue.h"
#include "engine/routine/Routine.h"

namespace Engine {

class Flow;
class FlowRun;

/// An entry that a flow runs. The immediate form acts at once and names the output to go on with, or nothing to end
/// the flow. The routine form may wait; it goes on by awaiting `Flow::Continue`, and ends the flow by returning.
struct FlowControlInput {
    std::string key;
    std::function<std::string(Flow& flow)> immediate;
    std::function<Routine(std::shared_ptr<Flow> flow)> routine;
};

struct FlowValueInput {
    std::string key;
    const std::type_info* type = nullptr;
    bool hasDefault = false;  ///< without one the port must be connected
    FlowValue defaultValue;
    /// Reads a value written for the port in content, as the port's type.
    std::function<FlowValue(const ContentNode& node, Linker& linker)> read;
};

struct FlowValueOutput {
    std::string key;
    /// For an output computed each time it is read; without it the node assigns the output in the flow.
    std::function<FlowValue(Flow& flow)> compute;
};

/// A node of a flow graph: a record chosen by its `kind`, whose fields are its settings. It declares its ports by
/// key in `Definition`, which may depend on the settings; a graph connects them by those keys, and a value input and
/// a value output may share one.
///
/// Each running graph has nodes of its own, so that what a node keeps lasts one run.
class FlowNode : public Receiver {
public:
    FlowNode() = default;
    FlowNode(const FlowNode& other) : Receiver(other) {}
    ~FlowNode() override = default;

    /// Declares the ports anew.
    void Define();

    /// The node's place in its graph.
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }

    /// None if there is no such port.
    const FlowControlInput* ControlInputPort(std::string_view key) const;
    const FlowValueInput* ValueInputPort(std::string_view key) const;
    const FlowValueOutput* ValueOutputPort(std::string_view key) const;
    bool HasControlOutput(std::string_view key) const;

    const std::vector<FlowControlInput>& ControlInputs() const { return _controlInputs; }
    const std::vector<std::string>& ControlOutputs() const { return _controlOutputs; }
    const std::vector<FlowValueInput>& ValueInputs() const { return _valueInputs; }
    const std::vector<FlowValueOutput>& ValueOutputs() const { return _valueOutputs; }

protected:
    /// Declares every port, in order.
    virtual void Definition() = 0;

    void ControlInput(std::string key, std::function<std::string(Flow&)> action);
    void ControlInputRoutine(std::string key, std::function<Routine(std::shared_ptr<Flow>)> action);
    /// Both forms: the one that fits the entering flow runs.
    void ControlInput(std::string key, std::function<std::string(Flow&)> action,
                      std::function<Routine(std::shared_ptr<Flow>)> routine);
    void ControlOutput(std::string key);

    /// Must be connected.
    template <class T>
    void ValueInput(std::string key) {
        AddValueInput<T>(std::move(key), false, {});
    }
    /// Used while nothing is connected; content may give another value.
    template <class T>
    void ValueInput(std::string key, T defaultValue) {
        AddValueInput<T>(std::move(key), true, FlowValue(std::move(defaultValue)));
    }
    void ValueOutput(std::string key, std::function<FlowValue(Flow&)> compute = {});

private:
    template <class T>
    void AddValueInput(std::string key, bool hasDefault, FlowValue defaultValue) {
        _valueInputs.push_back({std::move(key), &typeid(T), hasDefault, std::move(defaultValue),
                                [](const ContentNode& node, Linker& linker) {
                                    T value{};
                                    Codec<T>::Read(node, value, linker);
                                    return FlowValue(std::move(value));
                                }});
    }

    std::vector<FlowControlInput> _controlInputs;
    std::vector<std::string> _controlOutputs;
    std::vector<FlowValueInput> _valueInputs;
    std::vector<FlowValueOutput> _valueOutputs;
    int _index = -1;
};

/// A node that starts a flow when the event named by its hook is triggered on its running graph. The flow leaves
/// through "trigger" and runs as a routine.
class FlowEventNode : public FlowNode {
public:
    virtual std::string HookName() const = 0;

    /// The running graph begins or ends to listen. Overrides call these first.
    virtual void StartListening(const std::shared_ptr<FlowRun>& run);
    virtual void StopListening(const std::shared_ptr<FlowRun>& run);

protected:
    void Definition() override;

    /// Whether the event, in the new flow, goes on at all.
    virtual bool ShouldTrigger(Flow& flow, const FlowValue& argument) { return true; }
    /// Sets the outputs that carry the event's argument.
    virtual void AssignArguments(Flow& flow, const FlowValue& argument) {}

private:
    void OnHook(const std::shared_ptr<FlowRun>& run, const FlowValue& argument);

    Subscription _hook;
};

/// Named events that running graphs listen for.
namespace FlowHooks {

/// `run` none listens on every graph. `node` is the event node that listens, if any.
Subscription Listen(std::string hook, const FlowRun* run, const FlowNode* node,
                    std::function<void(const FlowValue&)> handler);
void StopListening(Subscription subscription);
/// Reaches the listeners for this hook on that graph, or on every graph for none; with `node`, only that node's, as
/// an event node does that watches the battle itself.
void Trigger(std::string_view hook, const FlowRun* run, const FlowValue& argument = {}, const FlowNode* node = nullptr);

}  // namespace FlowHooks

}  // namespace Engine
