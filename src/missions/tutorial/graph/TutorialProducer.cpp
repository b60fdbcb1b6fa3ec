/*
 * Walks a tutorial graph from node to node. `Init` copies the authored graph and picks where to
 * begin, at a saved checkpoint or at the entries, and `InitializeNodes` enters the nodes found
 * there. A node that completes at once is left through `NextStep`, which calls `InitializeNodes`
 * again on its outputs; one that must wait is parked in `_waiting` until `OnNodeComplete` carries
 * its chain on. Destruction stops whatever is still parked. The manager at the end maps tags to
 * producers, for tutorials that other code starts.
 */
#include "missions/tutorial/graph/TutorialProducer.h"

#include "battle/cannon/cameras/CameraController.h"
#include "engine/camera/CameraBrain.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/routine/Wait.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "meta/hangar/HangarManager.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "missions/tutorial/graph/BattleNodes.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float StartDelay = 1;  ///< s of game time from enabling to a start by itself
// With a `tutorialStep` of 100 the waiting nodes report 100, 110, 120 and so on as they complete.
constexpr int FunnelStepSpacing = 10;

void SetBrainIgnoresTimeScale(bool ignores) {
    const auto controller = CameraController::Instance();
    // Does nothing where the scene has no camera controller or its rig has no brain.
    const auto brain = controller ? controller->CameraRigBrain() : nullptr;
    if (brain) brain->ignoreTimeScale = ignores;
}

}  // namespace

REGISTER_TYPE(TutorialProducer, Component);

void TutorialProducer::Describe(Fields<TutorialProducer>& fields) {
    fields.Add("isStartOnEnable", &TutorialProducer::isStartOnEnable)
        .Add("playerLevelToStart", &TutorialProducer::playerLevelToStart)
        .Add("campaign", &TutorialProducer::campaign)
        .Add("missionMode", &TutorialProducer::missionMode)
        .Add("isUpdateVCamOnPause", &TutorialProducer::isUpdateVCamOnPause)
        .Add("tutorialScenario", &TutorialProducer::tutorialScenario)
        .Add("canSendTutorialEvent", &TutorialProducer::canSendTutorialEvent)
        .Add("tutorialStep", &TutorialProducer::tutorialStep)
        .Operation("SetEnabled", &TutorialProducer::SetEnabled);
}

void TutorialProducer::OnCreated() {
    if (isUpdateVCamOnPause) SetBrainIgnoresTimeScale(true);
}

void TutorialProducer::OnDestroyed() {
    SetBrainIgnoresTimeScale(false);
    // What its waiting nodes show would outlive the scene, a veil over the next screen for one.
    for (const auto& node : TutorialNodeList(std::exchange(_waiting, {}))) {
        // `Stop`, not `Exit`, so that a focus node does not pass its click on while the scene
        // goes. The list was taken out of `_waiting` beforehand, so nothing a `Stop` sets off can
        // change the list being walked.
        if (node) node->Stop();
    }
    // The gun's HUD serves every battle: a run left before its end would hide the next battle's controls too.
    if (!_runs.empty() && UIManager::Instance() && UIManager::MainLayer()) {
        SetUICannonNode::SetCannonState(SetUICannonNode::UICannonState::All);
    }
}

bool TutorialProducer::StartsByItself() const {
    // The count must match exactly: with `playerLevelToStart` at 3, a campaign standing at 4 no
    // longer starts it.
    return isStartOnEnable && CampaignManager::GetTotalLevelCount(campaign, missionMode) == playerLevelToStart;
}

void TutorialProducer::OnEnabled() {
    // The level is tested now and not again after the delay.
    if (StartsByItself()) StartRoutine(StartAfterDelay());
}

bool TutorialProducer::ShowBeamsAhead() {
    if (!tutorialScenario || !StartsByItself()) return false;
    // These are the authored graph's own nodes, since no run has been copied yet.
    for (const auto& node : tutorialScenario->Nodes()) {
        const auto* beamNode = dynamic_cast<const SunlightEffectNode*>(node.get());
        if (!beamNode) continue;
        // The pool holds one beam, which stands on one unit at a time: the graph's first.
        if (const Ref<SunlightEffect> beam = beamNode->ShowAhead(*this)) {
            _shownAhead.push_back(beam);
            return true;
        }
    }
    return false;
}

void TutorialProducer::PutAwayShownAhead() {
    // Emptied as it is read, so a second call finds nothing to put away.
    for (const Ref<SunlightEffect>& beam : std::exchange(_shownAhead, {})) {
        if (beam) beam->PutAway();
    }
}

Routine TutorialProducer::StartAfterDelay() {
    co_await Seconds(StartDelay);
    Init();
}

void TutorialProducer::Init() {
    if (!tutorialScenario) {
        Log::Error("Tutorial producer {} has no graph", GetObject()->Name());
        return;
    }
    // The walk changes its nodes (their producer, their links, the outputs of an `ABNode`), so the
    // authored graph stays untouched for the next start.
    const auto run = std::static_pointer_cast<TutorialGraph>(tutorialScenario->Copy());
    // Kept in the producer because a waiting node may complete long after this call has returned.
    _runs.push_back(run);
    if (TryStartFromCheckpoint(*run)) return;
    for (const auto& node : run->Nodes()) {
        // A graph may have several entries; the chain of one is walked up to its first waits
        // before the next begins.
        if (const auto* entry = dynamic_cast<const EntryNode*>(node.get())) InitializeNodes(entry->outputs);
    }
}

bool TutorialProducer::TryStartFromCheckpoint(const TutorialGraph& graph) {
    const int saved = Preferences::GetInt(graph.AssetName());
    for (const auto& node : graph.Nodes()) {
        const auto* checkpoint = dynamic_cast<const CheckPointNode*>(node.get());
        // With 3 saved, the walk goes on from the outputs of the checkpoint whose step is 3. The
        // checkpoint itself is not entered again.
        if (!checkpoint || checkpoint->ScenarioStep() != saved) continue;
        InitializeNodes(checkpoint->outputs);
        // True even when the checkpoint has no outputs, which keeps `Init` from falling back to
        // the entries of a finished tutorial.
        return true;
    }
    // A step that no checkpoint has is damage, or the mark of a graph that has changed since.
    Preferences::ReportUnreadable(graph.AssetName(), "the step of one of its checkpoints",
                                  "none, and the tutorial starts from its beginning");
    return false;
}

void TutorialProducer::InitializeNodes(const TutorialNodeList& nodes) {
    // A copy: a node's entry may change the list it stands in.
    const TutorialNodeList list = nodes;
    for (const auto& node : list) {
        if (!node) continue;
        // Set before `Entry`, which may already need its producer.
        node->Producer = this;
        node->Entry();
        // Asked only after `Entry`, whose outcome can decide it, as in `MultipleEntryNode` when a
        // target's control is missing.
        if (node->IsNotInstantCompletion()) {
            _waiting.push_back(node);
            node->OnComplete.Subscribe(this, [this, node] { OnNodeComplete(node); });
        } else {
            // Goes deep first: for A and C in the list, with B behind A, the order is A, B, C,
            // unless A waits.
            NextStep(node);
        }
    }
}

void TutorialProducer::OnNodeComplete(const Ref<TutorialNodeBase>& node) {
    // Taken off first, so that `OnDestroyed` does not stop a node that has already completed.
    std::erase(_waiting, node);
    // Nodes that complete at once send nothing. The index is shared by all chains, so a step tells
    // how many waits are over, not which node ended.
    GameMetricsTutorial::SendSecondTutorialEvent(tutorialStep + index * FunnelStepSpacing);
    ++index;
    NextStep(node);
}

void TutorialProducer::NextStep(const Ref<TutorialNodeBase>& node) {
    // Left before its outputs are entered, so that a next node using the same overlay element does
    // not have it closed again behind it.
    node->Exit();
    InitializeNodes(node->outputs);
}

void TutorialPair::Describe(Fields<TutorialPair>& fields) {
    fields.Add("Key", &TutorialPair::Key).Add("Value", &TutorialPair::Value);
}

REGISTER_TYPE(TutorialProducerManager, Component);

void TutorialProducerManager::Describe(Fields<TutorialProducerManager>& fields) {
    fields.Add("pairList", &TutorialProducerManager::pairList);
}

Ref<TutorialProducer> TutorialProducerManager::GetTutorialProducer(std::string_view tag) const {
    for (const TutorialPair& pair : pairList) {
        // The first pair with the tag wins.
        if (pair.Key == tag) return pair.Value;
    }
    return nullptr;
}

void TutorialProducerManager::StartTutorial(std::string_view tag) {
    const auto producer = GetTutorialProducer(tag);
    // Also true for a known tag whose pair names no producer.
    if (!producer) {
        Log::Error("Can't start tutorial producer with tag {}", tag);
        return;
    }
    // Begins at once: neither the level condition nor the start delay applies here.
    producer->Init();
}

void StartHangarTutorial(std::string_view tag) {
    const auto hangar = HangarManager::Instance();
    const auto manager = hangar ? hangar->TutorialManager() : nullptr;
    if (!manager) {
        Log::Error("No tutorial manager in the hangar to start {}", tag);
        return;
    }
    manager->StartTutorial(tag);
}

}  // namespace GameCore
