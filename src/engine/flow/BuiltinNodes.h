#pragma once

#include "engine/content/Bindings.h"
#include "engine/flow/FlowNode.h"
#include "engine/flow/FlowVariables.h"
#include "engine/scene/Component.h"

// The nodes that every flow graph can use; the game adds its own.

namespace Engine {

inline constexpr std::string_view OnStartHook = "OnStart";

/// Fires once as its graph starts running.
class OnStartNode : public FlowEventNode {
public:
    std::string HookName() const override { return std::string(OnStartHook); }
};

/// Waits "Delay" seconds of game time, or of real time with "Unscaled Time", then goes on through "exit".
class WaitNode : public FlowNode {
private:
    void Definition() override;
    Routine Enter(std::shared_ptr<Flow> flow);
};

/// The variables of one scope that a node means; "object" names the scene object for that scope.
IFlowVariables& VariablesOf(VariableKind kind, Flow& flow, const Ref<SceneObject>& object);

/// Reads the variable "name" of its scope as "value".
class GetVariableNode : public FlowNode {
public:
    static void Describe(Fields<GetVariableNode>& fields);

private:
    void Definition() override;

    VariableKind _kind = VariableKind::Graph;
};

/// On "enter" sets the variable "name" of its scope to "input", and passes it on as "output".
class SetVariableNode : public FlowNode {
public:
    static void Describe(Fields<SetVariableNode>& fields);

private:
    void Definition() override;

    VariableKind _kind = VariableKind::Graph;
};

/// A scene object or component of the scene, as "value".
class SceneReferenceNode : public FlowNode {
public:
    static void Describe(Fields<SceneReferenceNode>& fields);

private:
    void Definition() override;

    Ref<SceneObject> _value;
};

/// Scene objects in order, as "list".
class SceneListNode : public FlowNode {
public:
    static void Describe(Fields<SceneListNode>& fields);

private:
    void Definition() override;

    std::vector<Ref<SceneObject>> _items;
};

/// On "enter" calls operations of scene objects, as an event's bindings do, and goes on through "exit".
class CallNode : public FlowNode {
public:
    static void Describe(Fields<CallNode>& fields);

private:
    void Definition() override;

    Bindings _calls;
};

/// Variables of a scene object, as its graphs' object scope sees them. Declared in content as `{name: value}`.
class Variables : public Component {
public:
    static void Describe(Fields<Variables>& fields);

    FlowVariables& Declarations() { return _declarations; }

private:
    FlowVariables _declarations;
};

/// The variables of the scene scope: the first of these in the loaded scenes.
class SceneVariables : public Variables {};

}  // namespace Engine
