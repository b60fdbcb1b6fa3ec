#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/graph/NodeGraph.h"

namespace GameCore {

class GameEventLink;
class TutorialProducer;
class TutorialNodeBase;

/// A tutorial: nodes that show, wait and act, walked by a `TutorialProducer` from its entries or from the last
/// checkpoint reached. The asset's name is the preference key of that checkpoint, so it is unique among tutorials.
class TutorialGraph : public Engine::NodeGraph {
protected:
    /// A chain that comes back to itself through nodes that never wait would be walked without end.
    void Check(const Engine::ContentNode& where) const override;
};

using TutorialNodeList = std::vector<Engine::Ref<TutorialNodeBase>>;

/// A node that the producer enters, waits for when it must, and leaves for its outputs.
class TutorialNodeBase : public Engine::Node {
public:
    static void Describe(Engine::Fields<TutorialNodeBase>& fields);

    void ListPorts(std::vector<Engine::PortInfo>& ports) const override;
    void Init() override;
    void OnCreateConnection(const Engine::NodePort& from, const Engine::NodePort& to) override;
    void OnRemoveConnection(const Engine::NodePort& port) override;

    /// True when the producer must wait for `OnComplete` before it walks on.
    virtual bool IsNotInstantCompletion() = 0;
    virtual void Entry() = 0;
    /// The walk leaves the node.
    virtual void Exit() = 0;
    /// Its producer goes while the node waits: what it shows goes, but it acts no further.
    virtual void Stop() { Exit(); }
    /// Whether the node can wait at all, as authored; a graph may not cycle through nodes that cannot.
    virtual bool MayWait() const;

    /// The link whose completion completes the node: the scene handler's link of `eventTag` when
    /// `eventHandlerName` is set, else a fresh link of the trigger node on `actionNode`. None when there is neither,
    /// or when what they name is missing.
    std::shared_ptr<GameEventLink> GoNextAction();
    /// Subscribes a given link; none unsubscribes and forgets the one held.
    void SetGoNextAction(std::shared_ptr<GameEventLink> link);
    bool HasTrigger();

    TutorialNodeList inputs;  ///< kept for the reader; the walk does not use it
    Engine::Ref<Engine::Node> actionNode;
    TutorialNodeList outputs;  ///< entered once this one is complete, in order

    Engine::Event<> OnComplete;
    Engine::Ref<TutorialProducer> Producer;

protected:
    void Complete() { OnComplete.Raise(); }
    void ReleaseGoNextAction() { SetGoNextAction(nullptr); }
    /// Makes the node complete when the resolved link does.
    void HookGoNextAction();

    std::string eventHandlerName;
    std::string eventTag;

private:
    void Forward(const std::shared_ptr<GameEventLink>& link);

    std::shared_ptr<GameEventLink> goNextAction;
};

/// Where a tutorial starts when no checkpoint of it was reached.
class EntryNode : public Engine::Node {
public:
    void ListPorts(std::vector<Engine::PortInfo>& ports) const override;
    void OnCreateConnection(const Engine::NodePort& from, const Engine::NodePort& to) override;
    void OnRemoveConnection(const Engine::NodePort& port) override;

    TutorialNodeList outputs;
};

/// Saves the tutorial's progress: a later start resumes behind the last checkpoint reached. A last checkpoint
/// without outputs ends the tutorial for good.
class CheckPointNode : public TutorialNodeBase {
public:
    static void Describe(Engine::Fields<CheckPointNode>& fields);

    int ScenarioStep() const { return _scenarioStep; }
    void SetScenarioStep(int step) { _scenarioStep = step; }

    bool IsNotInstantCompletion() override { return HasTrigger(); }
    void Entry() override;
    void Exit() override { ReleaseGoNextAction(); }

private:
    int _scenarioStep = 0;
};

/// Two ways on for a test of two groups; the walk always takes A.
class ABNode : public TutorialNodeBase {
public:
    void ListPorts(std::vector<Engine::PortInfo>& ports) const override;
    void OnCreateConnection(const Engine::NodePort& from, const Engine::NodePort& to) override;
    void OnRemoveConnection(const Engine::NodePort& port) override;

    bool IsNotInstantCompletion() override { return HasTrigger(); }
    void Entry() override { outputs = A; }
    void Exit() override;

    TutorialNodeList A;
    TutorialNodeList B;
};

/// Enters its targets together, and is complete when the first of those that wait is, or at once when one of them
/// meant to wait could not (its control is missing).
class MultipleEntryNode final : public TutorialNodeBase {
public:
    void ListPorts(std::vector<Engine::PortInfo>& ports) const override;
    void OnCreateConnection(const Engine::NodePort& from, const Engine::NodePort& to) override;
    void OnRemoveConnection(const Engine::NodePort& port) override;

    bool IsNotInstantCompletion() override;
    bool MayWait() const override;
    void Entry() override;
    void Exit() override;
    void Stop() override;

    TutorialNodeList targets;

private:
    bool _doneAtEntry = false;
};

namespace LogicOperators {

/// The base of logic operators over two values. No operator exists yet: as a node it waits only for its link.
class LogicNodeBase : public TutorialNodeBase {
public:
    static void Describe(Engine::Fields<LogicNodeBase>& fields);

    bool IsNotInstantCompletion() override { return HasTrigger(); }
    void Entry() override {}
    void Exit() override { ReleaseGoNextAction(); }

private:
    Engine::ContentNode A;
    Engine::ContentNode B;
};

}  // namespace LogicOperators

/// A list of nodes that the ports connected to `port` belong to, in connection order.
TutorialNodeList ConnectedNodes(const Engine::NodePort& port);

}  // namespace GameCore
