#pragma once

#include "engine/flow/Flow.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Runs a flow graph while it is enabled: enabling starts a run with fresh nodes, disabling ends it and its routines.
///
/// Its "OnStart" nodes fire when the run starts, once the scene has started.
class FlowMachine : public Component {
public:
    static void Describe(Fields<FlowMachine>& fields);

    /// None while it is not running.
    const std::shared_ptr<FlowRun>& Run() const { return _run; }

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void Begin();

    FlowGraph _graph;
    std::shared_ptr<const FlowGraph> _shared;  ///< the same, as the runs hold it
    std::shared_ptr<FlowRun> _run;
    bool _hasStarted = false;
};

}  // namespace Engine
