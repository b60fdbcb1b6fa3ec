/*
 * Collects the targets below its object, puts them all down, brings up the first few and lets a
 * repeating timer add one more at a time. It brings up each target at most once, as `Activate`
 * clears the flag that the random choice looks at; after that the target returns by itself. Every
 * death is reported back here and, until the mission ends, becomes a message, points and a reward
 * entry.
 */
#include "missions/polygon/TargetsController.h"

#include <stdexcept>

#include "battle/cannon/hud/messages/UIMessage.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "missions/Mission.h"
#include "missions/polygon/Target.h"
#include "screens/widgets/layout/TrackWorldPoint.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/tweener/DunmarTweener.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(TargetsController, Component);

void TargetsController::Describe(Fields<TargetsController>& fields) {
    fields.Add("startTargetsCount", &TargetsController::startTargetsCount)
        .Add("ActivationTime", &TargetsController::ActivationTime);
}

void TargetsController::SetScores(float scores) {
    // The total is stored before the event, so listeners that read `Scores` get the new value.
    _scores = scores;
    _onScoresChanged.Raise();
}

void TargetsController::OnEnabled() {
    for (const Ref<Target>& target : GetAllInChildren<Target>()) {
        _targets.push_back(target);
        target->OnTargetDie.Subscribe(this, &TargetsController::OnTargetDie);
        // Progress 1 is the hidden pose, from which `Activate` later plays the tween backwards.
        if (const auto& tween = target->DeathTween()) tween->SetProgress(1);
        target->SetEnabled(false);
    }
    Mission::OnMissionComplete->Subscribe(this, &TargetsController::OnMissionEnded);
    Mission::OnMissionFailed->Subscribe(this, &TargetsController::OnMissionEnded);
    // This has to come last: it draws from `_targets`, and a target brought up before the loop had
    // passed it would be disabled again.
    InitTargets();
}

void TargetsController::InitTargets() {
    // Four targets with a count of 5 throw; five are enough, because no target is chosen twice.
    if (std::ssize(_targets) < startTargetsCount) throw std::invalid_argument("startTargetsCount");
    for (int i = 0; i < startTargetsCount; ++i) ActivateRandomTarget();
}

void TargetsController::OnStarted() {
    _activationTimer.emplace(ActivationTime);
    _activationTimer->SubscribeOnFinish(this, &TargetsController::ActivateRandomTarget);
    // The timer starts itself again each time it finishes. With a count of 5 and a time of 3, the
    // sixth target comes up after about 3 s and the seventh after about 6 s; once none is left,
    // the rounds go on without effect.
    _activationTimer->SubscribeOnFinish(this, &TargetsController::RunTimer);
    _activationTimer->Run();
}

void TargetsController::RunTimer() { _activationTimer->Run(); }

void TargetsController::OnFrame() {
    // The timer exists only from `OnStarted` on.
    if (_activationTimer) _activationTimer->UpdateActions();
}

void TargetsController::OnDisabled() {
    Mission::OnMissionComplete->Unsubscribe(this, &TargetsController::OnMissionEnded);
    Mission::OnMissionFailed->Unsubscribe(this, &TargetsController::OnMissionEnded);
    for (const Ref<Target>& target : _targets) {
        if (target) target->OnTargetDie.Unsubscribe(this, &TargetsController::OnTargetDie);
    }
}

void TargetsController::ActivateRandomTarget() {
    std::vector<Ref<Target>> candidates;
    for (const Ref<Target>& target : _targets) {
        if (target && target->IsCanBeActivated) candidates.push_back(target);
    }
    if (candidates.empty()) return;
    candidates[Random::Range(0, static_cast<int>(candidates.size()))]->Activate();
}

// A win and a failure both end up here; the mission is kept so that `IsCeaseFire` can ask later
// whether it runs again.
void TargetsController::OnMissionEnded(const Ref<Mission>& mission, const Ref<Condition>&) {
    _isCeaseFire = true;
    _endedMission = mission;
}

bool TargetsController::IsCeaseFire() const {
    // A second chance enables the mission again, and the run goes on.
    return _isCeaseFire && !(_endedMission && _endedMission->IsEnabled());
}

void TargetsController::OnTargetDie(const Ref<Target>& target) {
    Log::Info("Target died: {0} {1} {2}", target->TargetType(), target->Scores(), target->GetObject()->Path());
    // After the end a target still falls and returns, but earns no message, points or reward.
    if (IsCeaseFire()) return;
    if (UIManager::Instance()) {
        const auto line = UIManager::MainLayer()->GetElement<UISingleMessage>();
        const auto labels = line ? line->GetInChildren<UIMultipleMessages>() : nullptr;
        if (labels) {
            labels->ShowMessage(fmt::format("+{}", target->Scores()), std::nullopt, false);
            // The newest message is the one just shown. It is given the target's position at this
            // moment, not its transform.
            const Ref<UIMessage>& shown = labels->LastMessage();
            const auto tracker = shown ? shown->Get<TrackWorldPoint>() : nullptr;
            if (tracker && target->PointerTransform()) tracker->SetTargetPoint(target->PointerTransform()->Position());
        }
    }
    SetScores(_scores + target->Scores());
    PolygonData result;
    // Each death reports only itself, a count of one for its type, not the running total.
    result.TargetsCount[target->TargetType()] = 1;
    RewardManager::AddPolygonResults(result);
}

}  // namespace GameCore
