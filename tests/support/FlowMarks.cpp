/*
 * Records how control passes through a graph, in one list shared by all mark nodes. The returned
 * name selects the output by which control leaves.
 */
#include "support/FlowMarks.h"

#include "engine/core/Static.h"
#include "engine/flow/Flow.h"

namespace Testing {

REGISTER_TYPE(MarkNode, Engine::FlowNode);

namespace {
Engine::Static<std::vector<std::string>> marks;
}

void MarkNode::Describe(Engine::Fields<MarkNode>& fields) { fields.Add("label", &MarkNode::_label); }

std::vector<std::string>& MarkNode::Marks() { return *marks; }

void MarkNode::Definition() {
    ControlInput("enter", [this](Engine::Flow& flow) {
        const Engine::FlowValue value = flow.GetValue(*this, "value");
        // Label "a" with value 3 writes "a=3"; the empty default writes just "a".
        Marks().push_back(value.IsEmpty() ? _label : _label + "=" + value.ToString());
        return std::string("exit");
    });
    ValueInput("value", Engine::FlowValue());
    ControlOutput("exit");
}

}  // namespace Testing
