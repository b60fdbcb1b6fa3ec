#pragma once

#include <string>
#include <string_view>

#include "engine/content/Enum.h"
#include "engine/core/OrderedMap.h"
#include "engine/flow/FlowValue.h"

namespace Engine {

/// Where a variable of a flow graph lives: in one flow, in the running graph, on a scene object, in the scene, for the
/// application's run, or in the preferences.
enum class VariableKind { Flow, Graph, Object, Scene, Application, Saved };
ENUM_NAMES(VariableKind, Flow, Graph, Object, Scene, Application, Saved);

/// Named values of one scope.
class IFlowVariables {
public:
    virtual ~IFlowVariables() = default;

    virtual bool IsDefined(std::string_view name) const = 0;
    /// Throws for a name that is not defined.
    virtual FlowValue Get(std::string_view name) const = 0;
    virtual void Set(std::string_view name, FlowValue value) = 0;
};

class FlowVariables : public IFlowVariables {
public:
    bool IsDefined(std::string_view name) const override;
    FlowValue Get(std::string_view name) const override;
    void Set(std::string_view name, FlowValue value) override;

    /// `{name: value, ...}`
    static FlowVariables FromContent(const ContentNode& node);
    FlowVariables Remapped(const Remapper& remapper) const;

private:
    OrderedMap<std::string, FlowValue> _values;
};

/// Variables kept in the preferences under "FlowVariable." and the name; a value reads back as content would.
class SavedFlowVariables : public IFlowVariables {
public:
    static constexpr std::string_view KeyPrefix = "FlowVariable.";

    bool IsDefined(std::string_view name) const override;
    FlowValue Get(std::string_view name) const override;
    void Set(std::string_view name, FlowValue value) override;
};

}  // namespace Engine
