/*
 * Joins tutorial nodes into a graph and lets a node wait for an event. Making or removing
 * connections keeps each node's lists of neighbours current, and Check rejects a graph in which
 * nodes that never wait form a cycle. GoNextAction gets a node's link, either from an event
 * handler in the scene or from the trigger node on its actionNode port, and completion of the link
 * completes the node. The link is kept until it is released. A group node runs several targets as
 * one step, which ends when one of them completes.
 */
#include "missions/tutorial/graph/TutorialGraph.h"

#include <functional>
#include <set>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "missions/events/GameEvents.h"
#include "missions/tutorial/Tutorial.h"
#include "missions/tutorial/graph/TutorialProducer.h"

namespace GameCore {

using namespace Engine;

namespace {

// Port names, shared by ListPorts and the connection handlers, which compare them with a port's
// fieldName. A name changed in only one place would leave its connections ignored.
constexpr std::string_view Inputs = "inputs";
constexpr std::string_view ActionNode = "actionNode";
constexpr std::string_view Outputs = "outputs";
constexpr std::string_view Targets = "targets";

Ref<TutorialNodeBase> AsTutorialNode(Node* node) {
    auto* tutorial = dynamic_cast<TutorialNodeBase*>(node);
    return tutorial ? Ref<TutorialNodeBase>(tutorial) : Ref<TutorialNodeBase>();
}

// Nodes of other kinds, and null, are dropped silently. An EntryNode is a plain Node, for
// instance, so a link from it adds nothing to the inputs of the node it leads to.
void Append(TutorialNodeList& list, Node* node) {
    if (const auto tutorial = AsTutorialNode(node)) list.push_back(tutorial);
}

}  // namespace

TutorialNodeList ConnectedNodes(const NodePort& port) {
    TutorialNodeList nodes;
    for (const NodePort& other : port.node->GetConnections(port)) Append(nodes, other.node);
    return nodes;
}

REGISTER_TYPE(TutorialGraph, NodeGraph);

// Each node is tried as a start, so cycles that no entry reaches are found as well. A node that
// may wait ends the search along that way, since the walk can pause there.
void TutorialGraph::Check(const ContentNode& where) const {
    // Depth first along the ways a walk can take without waiting; meeting a node still on the path is a cycle.
    std::set<const Node*> done;
    std::vector<const Node*> path;
    std::function<void(const TutorialNodeBase&)> visit = [&](const TutorialNodeBase& node) {
        // The done set keeps nodes reached by several ways from being searched again. A node
        // enters it only after leaving the path, so a node met while still on the path is not
        // taken for a finished one.
        if (node.MayWait() || done.contains(&node)) return;
        if (std::ranges::find(path, &node) != path.end()) {
            std::string names;
            // The message lists the whole path, lead-in included: with S leading to X, X to Y and
            // Y back to X, it reads "S > X > Y > X". Fail must not return, or the recursion would
            // go round the cycle without end.
            for (const Node* each : path) names += each->Name() + " > ";
            where.Fail(fmt::format("the nodes {}{} never wait and form a cycle", names, node.Name()));
        }
        path.push_back(&node);
        for (const auto& next : node.outputs) visit(*next);
        if (const auto* ab = dynamic_cast<const ABNode*>(&node)) {
            for (const auto& next : ab->A) visit(*next);
        }
        path.pop_back();
        done.insert(&node);
    };
    for (const auto& node : Nodes()) {
        if (const auto* tutorial = dynamic_cast<const TutorialNodeBase*>(node.get())) visit(*tutorial);
    }
}

REGISTER_TYPE(TutorialNodeBase, Node);

void TutorialNodeBase::Describe(Fields<TutorialNodeBase>& fields) {
    fields.Add("eventHandlerName", &TutorialNodeBase::eventHandlerName).Add("eventTag", &TutorialNodeBase::eventTag);
}

void TutorialNodeBase::ListPorts(std::vector<PortInfo>& ports) const {
    ports.push_back({std::string(Inputs), PortDirection::Input});
    ports.push_back({std::string(ActionNode), PortDirection::Input});
    ports.push_back({std::string(Outputs), PortDirection::Output});
}

void TutorialNodeBase::Init() { goNextAction = nullptr; }

// A trigger node is not a tutorial node, so actionNode holds a plain Node, and a later connection
// to that port replaces the earlier one. A node linked from outputs to its own inputs is recorded
// among its outputs only, which is enough for Check to report it.
void TutorialNodeBase::OnCreateConnection(const NodePort& from, const NodePort& to) {
    if (from.node != this && to.node == this) {
        if (to.fieldName == Inputs) Append(inputs, from.node);
        if (to.fieldName == ActionNode) actionNode = Ref<Node>(from.node);
    } else if (from.node == this && from.fieldName == Outputs) {
        Append(outputs, to.node);
    }
}

// The lists are rebuilt from the port's connections instead of erasing one entry. Losing the
// action node also releases the link, which came from its trigger.
void TutorialNodeBase::OnRemoveConnection(const NodePort& port) {
    if (port.node != this) return;
    if (port.fieldName == Inputs) inputs = ConnectedNodes(port);
    if (port.fieldName == Outputs) outputs = ConnectedNodes(port);
    if (port.fieldName == ActionNode) {
        actionNode = nullptr;
        ReleaseGoNextAction();
    }
}

// Judged from the setup alone, without building a link, so Check can ask it of a graph that is not
// running. It can be true where HasTrigger is false, for example when the named handler is not in
// the scene.
bool TutorialNodeBase::MayWait() const { return actionNode || !eventHandlerName.empty(); }

// Subscribed under this node as owner, which is what lets SetGoNextAction remove it by
// UnsubscribeAll(this).
void TutorialNodeBase::Forward(const std::shared_ptr<GameEventLink>& link) {
    link->OnComplete.Subscribe(this, [this] { Complete(); });
}

// A handler name takes precedence over an action node, and a failed lookup does not fall back to
// that node. Failures are not stored, so the next call tries again and, for a handler, warns
// again.
std::shared_ptr<GameEventLink> TutorialNodeBase::GoNextAction() {
    if (goNextAction) return goNextAction;
    if (!eventHandlerName.empty()) {
        const Ref<SceneObject> holder = Scenes::FindObject(eventHandlerName);
        const Ref<GameEventHandler> handler = holder ? holder->Get<GameEventHandler>() : nullptr;
        const auto link = handler ? handler->FindLink(eventTag) : nullptr;
        if (!link) {
            Log::Warning("Tutorial node {}: no event handler '{}' with a link tagged '{}'", Name(), eventHandlerName,
                         eventTag);
            return nullptr;
        }
        // The scene's handler runs its links itself.
        goNextAction = link;
        Forward(link);
        return link;
    }
    if (!actionNode) return nullptr;
    const auto ports = actionNode->Ports();
    if (ports.empty()) return nullptr;
    const std::any value = actionNode->GetValue(*actionNode->GetPort(ports.front().name));
    // The pointer form of any_cast gives null for a value of another type instead of throwing; the
    // second test covers a trigger node that could not make its trigger.
    const auto* link = std::any_cast<std::shared_ptr<GameEventLink>>(&value);
    if (!link || !*link) return nullptr;
    goNextAction = *link;
    // Forward comes before Subscribe, so that a trigger sending as soon as it is subscribed still
    // completes this node.
    goNextAction->Init(Producer);
    Forward(goNextAction);
    goNextAction->Subscribe();
    return goNextAction;
}

void TutorialNodeBase::SetGoNextAction(std::shared_ptr<GameEventLink> link) {
    if (link) {
        goNextAction = std::move(link);
        Forward(goNextAction);
        goNextAction->Subscribe();
        return;
    }
    // A null link means release: the link stops listening, this node's subscriptions to it go, and
    // the next GoNextAction starts afresh.
    if (!goNextAction) return;
    goNextAction->Unsubscribe();
    goNextAction->OnComplete.UnsubscribeAll(this);
    goNextAction = nullptr;
}

// Not a pure query: the first call may build the link and subscribe its trigger, so a node starts
// listening when it is asked whether it completes instantly.
bool TutorialNodeBase::HasTrigger() {
    const auto link = GoNextAction();
    return link && link->HasTrigger();
}

void TutorialNodeBase::HookGoNextAction() {
    if (const auto link = GoNextAction()) Forward(link);
}

REGISTER_TYPE(EntryNode, Node);

void EntryNode::ListPorts(std::vector<PortInfo>& ports) const {
    ports.push_back({std::string(Outputs), PortDirection::Output});
}

// Takes whichever end is not this node, so the order in which the two ports are given does not
// matter.
void EntryNode::OnCreateConnection(const NodePort& from, const NodePort& to) {
    Append(outputs, from.node == this ? to.node : from.node);
}

void EntryNode::OnRemoveConnection(const NodePort& port) {
    if (port.node == this) outputs = ConnectedNodes(port);
}

REGISTER_TYPE(CheckPointNode, TutorialNodeBase);

void CheckPointNode::Describe(Fields<CheckPointNode>& fields) {
    fields.Add("ScenarioStep", &CheckPointNode::_scenarioStep);
}

// The step is stored under the graph's asset name, so all checkpoints of one graph write to the
// same key.
void CheckPointNode::Entry() { Tutorial::TutorialUserData::SetValue(Graph()->AssetName(), _scenarioStep); }

REGISTER_TYPE(ABNode, TutorialNodeBase);

void ABNode::ListPorts(std::vector<PortInfo>& ports) const {
    TutorialNodeBase::ListPorts(ports);
    ports.push_back({"A", PortDirection::Output});
    ports.push_back({"B", PortDirection::Output});
}

// The branch ports are handled first because the base class knows only its own three ports and
// would ignore A and B.
void ABNode::OnCreateConnection(const NodePort& from, const NodePort& to) {
    if (from.node == this && from.fieldName == "A") return Append(A, to.node);
    if (from.node == this && from.fieldName == "B") return Append(B, to.node);
    TutorialNodeBase::OnCreateConnection(from, to);
}

void ABNode::OnRemoveConnection(const NodePort& port) {
    if (port.node == this && port.fieldName == "A") return void(A = ConnectedNodes(port));
    if (port.node == this && port.fieldName == "B") return void(B = ConnectedNodes(port));
    TutorialNodeBase::OnRemoveConnection(port);
}

// Clear drops every listener, including a group's that has this node as a target.
void ABNode::Exit() {
    OnComplete.Clear();
    ReleaseGoNextAction();
}

REGISTER_TYPE(MultipleEntryNode, TutorialNodeBase);

void MultipleEntryNode::ListPorts(std::vector<PortInfo>& ports) const {
    TutorialNodeBase::ListPorts(ports);
    ports.push_back({std::string(Targets), PortDirection::Input});
}

void MultipleEntryNode::OnCreateConnection(const NodePort& from, const NodePort& to) {
    if (to.node == this && to.fieldName == Targets && from.node != this) return Append(targets, from.node);
    TutorialNodeBase::OnCreateConnection(from, to);
}

void MultipleEntryNode::OnRemoveConnection(const NodePort& port) {
    if (port.node == this && port.fieldName == Targets) return void(targets = ConnectedNodes(port));
    TutorialNodeBase::OnRemoveConnection(port);
}

// After an entry in which a target turned out unable to wait, the answer is no, even if other
// targets still wait. Otherwise the group waits if it has a trigger of its own or at least one
// target waits.
bool MultipleEntryNode::IsNotInstantCompletion() {
    if (_doneAtEntry) return false;
    if (HasTrigger()) return true;
    return std::ranges::any_of(targets, [](const auto& target) { return target->IsNotInstantCompletion(); });
}

bool MultipleEntryNode::MayWait() const {
    return TutorialNodeBase::MayWait() ||
           std::ranges::any_of(targets, [](const auto& target) { return target->MayWait(); });
}

void MultipleEntryNode::Entry() {
    _doneAtEntry = false;
    for (const auto& target : targets) {
        // Set before the target is asked whether it waits, because asking may build its link,
        // which is initialised with the producer.
        target->Producer = Producer;
        const bool waits = target->IsNotInstantCompletion();
        // Subscribed before Entry, so a target that completes during its own entry is heard. One
        // completed target is enough to complete the group.
        if (waits) target->OnComplete.Subscribe(this, [this] { Complete(); });
        target->Entry();
        // A target that could not wait after all (its control is missing) is done at once, and so is the group:
        // its siblings would otherwise point at a step that can never be taken.
        if (waits && !target->IsNotInstantCompletion()) _doneAtEntry = true;
    }
}

// The flag is reset so that the next visit is judged anew. The group drops its own listeners and
// link before its targets exit, so nothing they do on the way out is reported as a completion to
// those listeners.
void MultipleEntryNode::Exit() {
    _doneAtEntry = false;
    OnComplete.Clear();
    ReleaseGoNextAction();
    for (const auto& target : targets) target->Exit();
}

// Same order as Exit, but the targets are stopped and not exited.
void MultipleEntryNode::Stop() {
    _doneAtEntry = false;
    OnComplete.Clear();
    ReleaseGoNextAction();
    for (const auto& target : targets) target->Stop();
}

namespace LogicOperators {

REGISTER_TYPE(LogicNodeBase, TutorialNodeBase);

// Here A and B are content fields, unlike the ports of the same names on ABNode, which are filled
// by connections.
void LogicNodeBase::Describe(Fields<LogicNodeBase>& fields) {
    fields.Add("A", &LogicNodeBase::A).Add("B", &LogicNodeBase::B);
}

}  // namespace LogicOperators

}  // namespace GameCore
