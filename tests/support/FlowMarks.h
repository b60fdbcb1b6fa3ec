#pragma once

#include <string>
#include <vector>

#include "engine/flow/FlowNode.h"

namespace Testing {

/// A node for graphs under test: on "enter" it writes its label and its "value" input to `Marks` and goes on to "exit".
class MarkNode : public Engine::FlowNode {
public:
    static void Describe(Engine::Fields<MarkNode>& fields);

    /// Every mark since the engine started, as "label" or "label=value".
    static std::vector<std::string>& Marks();

private:
    void Definition() override;

    std::string _label;
};

}  // namespace Testing
