#pragma once

#include "engine/flow/BuiltinNodes.h"

// The game's own control, event, message, sound and camera nodes of mission graphs. Their port keys are stored in
// the graphs and are spelled as the graphs have them.

namespace GameCore {

class BaseUnit;

/// "enter" runs its outputs "1" and on in one new flow, one after another or, in a routine flow, side by side; the
/// entering flow goes on through "0".
class ParallelNode : public Engine::FlowNode {
public:
    static void Describe(Engine::Fields<ParallelNode>& fields);

    static constexpr int MaxOutputs = 10;
    /// 1 to `MaxOutputs`, whatever was written.
    int OutputCount() const;
    const std::vector<std::string>& MultiOutputs() const { return multiOutputs; }

private:
    void Definition() override;
    std::string EnterNow(Engine::Flow& flow);
    Engine::Routine Enter(std::shared_ptr<Engine::Flow> flow);

    int _outputCount = 2;
    std::vector<std::string> multiOutputs;
};

/// Starts "body" in a flow of its own for each item of "collection"; the entering flow ends.
class ForEachParallelNode : public Engine::FlowNode {
public:
    static void Describe(Engine::Fields<ForEachParallelNode>& fields);

private:
    void Definition() override;
    std::string Enter(Engine::Flow& flow);

    bool dictionary = false;
};

/// "Next" hands out the items of "Queue" in turn, keeping its place in an int variable of its scope. "Cycle" is read
/// and does not matter: the place always wraps to the start.
class QueueNode : public Engine::FlowNode {
public:
    static void Describe(Engine::Fields<QueueNode>& fields);

private:
    void Definition() override;
    Engine::FlowValue Next(Engine::Flow& flow);

    Engine::VariableKind _counterVariableKind = Engine::VariableKind::Graph;
};

/// An event node that watches the battle and fires on the running graph it listens for.
class BattleEventNode : public Engine::FlowEventNode {
public:
    void StartListening(const std::shared_ptr<Engine::FlowRun>& run) override;
    void StopListening(const std::shared_ptr<Engine::FlowRun>& run) override;

protected:
    /// Subscribes to the battle's events.
    virtual void Watch() = 0;
    /// Triggers this node's hook on its graph, if it still listens.
    void Fire(const Engine::FlowValue& argument);

    std::weak_ptr<Engine::FlowRun> _graphReference;
};

/// Fires at the kill that reaches "Kill Count Requirement" among the units of "Team Id", or at every one with 0.
class KillCountReachedEventNode : public BattleEventNode {
public:
    static constexpr std::string_view Hook = "Vuroza.KillCountEvent";

    std::string HookName() const override { return std::string(Hook); }

private:
    void Definition() override;
    void Watch() override;
    void AssignArguments(Engine::Flow& flow, const Engine::FlowValue& argument) override;
    void OnUnitDied(const Engine::Ref<BaseUnit>& died);

    int _killCount = 0;
};

/// Fires once, at the first ordinary hit that leaves "Unit" at or below "Health Percent Left 01" of its HP.
class UnitDamagedEventNode : public BattleEventNode {
public:
    static constexpr std::string_view Hook = "Vuroza.UnitDamagedEvent";

    std::string HookName() const override { return std::string(Hook); }

private:
    void Definition() override;
    void Watch() override;
    bool ShouldTrigger(Engine::Flow& flow, const Engine::FlowValue& argument) override;

    bool _isHappened = false;
};

/// Fires at the death of "Unit", or of any unit while it is none, and hands the dead one on as "Unit".
class UnitDestroyedEventNode : public BattleEventNode {
public:
    static constexpr std::string_view Hook = "Vuroza.UnitDestroyedEvent";

    std::string HookName() const override { return std::string(Hook); }

private:
    void Definition() override;
    void Watch() override;
    bool ShouldTrigger(Engine::Flow& flow, const Engine::FlowValue& argument) override;
    void AssignArguments(Engine::Flow& flow, const Engine::FlowValue& argument) override;
};

namespace MissionVisualScripting {

/// Shows "Message Text", translated when it is a term, on the battle's message line.
class ShowMessageNode : public Engine::FlowNode {
private:
    void Definition() override;
};

}  // namespace MissionVisualScripting

/// Plays "Audio Clip" flat, at "Volume", through the battle's audio.
class PlayAuidoNode : public Engine::FlowNode {
private:
    void Definition() override;
};

/// Waits until the "Dolly" camera has come to "Target Dolly Progress" along its track.
class WaitForCameraDollyProgressNode : public Engine::FlowNode {
private:
    void Definition() override;
    Engine::Routine Enter(std::shared_ptr<Engine::Flow> flow);
};

}  // namespace GameCore
