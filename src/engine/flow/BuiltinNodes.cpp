/*
 * Registers the nodes open to every graph and declares their ports. Each port's work is a lambda
 * that holds its node and is handed the flow passing through, from which it pulls its inputs when
 * it runs. The two variable nodes share VariablesOf, which turns a scope into the store they read
 * or write.
 */
#include "engine/flow/BuiltinNodes.h"

#include "engine/core/Static.h"
#include "engine/flow/Flow.h"
#include "engine/scene/Scenes.h"

namespace Engine {

REGISTER_TYPE(OnStartNode, FlowEventNode);
REGISTER_TYPE(WaitNode, FlowNode);
REGISTER_TYPE(GetVariableNode, FlowNode);
REGISTER_TYPE(SetVariableNode, FlowNode);
REGISTER_TYPE(SceneReferenceNode, FlowNode);
REGISTER_TYPE(SceneListNode, FlowNode);
REGISTER_TYPE(CallNode, FlowNode);
REGISTER_TYPE(Variables, Component);
REGISTER_TYPE(SceneVariables, Variables);

void WaitNode::Definition() {
    ControlInputRoutine("enter", [this](std::shared_ptr<Flow> flow) { return Enter(std::move(flow)); });
    ValueInput("Delay", 1.0f);
    ValueInput("Unscaled Time", false);
    ControlOutput("exit");
}

Routine WaitNode::Enter(std::shared_ptr<Flow> flow) {
    // Both inputs are read before the wait begins, so a later change to them doesn't alter it.
    const float delay = flow->GetValue<float>(*this, "Delay");
    co_await Delay{delay, flow->GetValue<bool>(*this, "Unscaled Time")};
    // RunRoutine ends its own walk after a routine entry, so the entry must go on through its exit
    // itself; without this the path would stop here.
    co_await flow->Continue(*this, "exit");
}

namespace {

Static<FlowVariables> applicationVariables;

Ref<SceneObject> ScopeObject(Flow& flow, const Ref<SceneObject>& object) {
    if (object) return object;
    const Ref<Component>& machine = flow.Graph()->Machine();
    return machine ? machine->GetObject() : Ref<SceneObject>();
}

}  // namespace

// The reference points into the store itself, so it is good only while the owner lives: the flow,
// the run or the component, depending on the scope.
IFlowVariables& VariablesOf(VariableKind kind, Flow& flow, const Ref<SceneObject>& object) {
    static SavedFlowVariables saved;
    switch (kind) {
        case VariableKind::Flow: return flow.Variables();
        case VariableKind::Graph: return flow.Graph()->Variables();
        case VariableKind::Object: {
            const Ref<SceneObject> owner = ScopeObject(flow, object);
            if (!owner) throw std::runtime_error("The object scope has no object");
            // Even a read adds the component to an owner that lacks it.
            return owner->GetOrAdd<Variables>()->Declarations();
        }
        case VariableKind::Scene: {
            Ref<SceneVariables> scene = Scenes::Find<SceneVariables>(Inactive::Include);
            // The scene scope comes into being on first use: when the search finds none, a new
            // object is made to hold it.
            if (!scene) scene = SceneObject::Create("Scene Variables")->Add<SceneVariables>();
            return scene->Declarations();
        }
        case VariableKind::Application: return *applicationVariables;
        case VariableKind::Saved: return saved;
    }
    // Every case above returns or throws, so only a value outside them gets here.
    throw std::invalid_argument(fmt::format("Unexpected variable kind {}", static_cast<int>(kind)));
}

void GetVariableNode::Describe(Fields<GetVariableNode>& fields) { fields.Add("scope", &GetVariableNode::_kind); }

void GetVariableNode::Definition() {
    ValueInput("name", std::string());
    // The port exists for the object scope only, and the lambda below asks for it under the same
    // condition, because GetValue throws for an input that was never declared.
    if (_kind == VariableKind::Object) ValueInput("object", Ref<SceneObject>());
    ValueOutput("value", [this](Flow& flow) {
        const Ref<SceneObject> object =
            _kind == VariableKind::Object ? flow.GetValue<Ref<SceneObject>>(*this, "object") : nullptr;
        return VariablesOf(_kind, flow, object).Get(flow.GetValue<std::string>(*this, "name"));
    });
}

void SetVariableNode::Describe(Fields<SetVariableNode>& fields) { fields.Add("scope", &SetVariableNode::_kind); }

void SetVariableNode::Definition() {
    ControlInput("enter", [this](Flow& flow) {
        const Ref<SceneObject> object =
            _kind == VariableKind::Object ? flow.GetValue<Ref<SceneObject>>(*this, "object") : nullptr;
        // Pulled once, so that the stored value and the one passed on are the same even if its
        // source would compute a different one the next time.
        const FlowValue value = flow.GetValue(*this, "input");
        VariablesOf(_kind, flow, object).Set(flow.GetValue<std::string>(*this, "name"), value);
        // This output has no function to compute it, so GetValue finds it only in the flow that
        // passed through here; in another flow it throws.
        flow.SetValue(*this, "output", value);
        return std::string("exit");
    });
    ValueInput("name", std::string());
    if (_kind == VariableKind::Object) ValueInput("object", Ref<SceneObject>());
    ValueInput("input", FlowValue());
    ControlOutput("exit");
    ValueOutput("output");
}

void SceneReferenceNode::Describe(Fields<SceneReferenceNode>& fields) {
    fields.Required("value", &SceneReferenceNode::_value);
}

void SceneReferenceNode::Definition() {
    ValueOutput("value", [this](Flow&) { return FlowValue(_value); });
}

void SceneListNode::Describe(Fields<SceneListNode>& fields) { fields.Add("items", &SceneListNode::_items); }

void SceneListNode::Definition() {
    ValueOutput("list", [this](Flow&) { return FlowValue(_items); });
}

void CallNode::Describe(Fields<CallNode>& fields) { fields.Add("calls", &CallNode::_calls); }

void CallNode::Definition() {
    ControlInput("enter", [this](Flow&) {
        _calls.Invoke();
        // The returned key names the control output to follow; an empty one would end the path.
        return std::string("exit");
    });
    ControlOutput("exit");
}

void Variables::Describe(Fields<Variables>& fields) { fields.Add("declarations", &Variables::_declarations); }

}  // namespace Engine
