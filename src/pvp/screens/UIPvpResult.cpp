/*
 * Shows the end of a match: the score table, the reward's counters and the button that collects
 * it. ShowResult fills the screen and then waits on a flag, which CollectReward sets after the
 * press and the reward effects. A second flag lets only the first press start the collecting, and
 * ShowResult clears both, so the screen can be used again.
 */
#include "pvp/screens/UIPvpResult.h"

#include "engine/content/Fields.h"
#include "engine/routine/Wait.h"
#include "engine/scene/SceneObject.h"
#include "pvp/hud/UIPvpScoreTable.h"
#include "pvp/match/PvpMatchResult.h"
#include "screens/mission/UIRewardContainer.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "toolkit/text/Loc.h"
#include "ui/switchers/StateSwitcher.h"

using namespace Engine;
using MetricService::FirebaseController;

namespace GameCore {
namespace {

constexpr float CollectWaitSec = 2;  ///< s of real time for the rewards to fly

}  // namespace

REGISTER_TYPE(UIPvpResult, UIElementAnimated);

void UIPvpResult::Describe(Fields<UIPvpResult>& fields) {
    fields.Required("scoreTable", &UIPvpResult::_scoreTable)
        .Add("uiRewardContainers", &UIPvpResult::uiRewardContainers)
        .Required("takeRewardButton", &UIPvpResult::takeRewardButton)
        .Add("rewardContainersStateSwitcher", &UIPvpResult::rewardContainersStateSwitcher);
}

Routine UIPvpResult::ShowResult(std::shared_ptr<const PvpMatchResult_Finish> result) {
    FirebaseController::Log("Setting UIPvpResult.");
    _reward = result->Reward;
    SetRewardContainers(_reward);
    SetCollectButton(true);
    _scoreTable->Set(*result);
    // Cleared before the wait below, which a value left from an earlier showing would end at once.
    _isRewardCollected = false;
    _isCollecting = false;
    co_await Until([this] { return _isRewardCollected; });
}

void UIPvpResult::SetRewardContainers(const ResourcePack& pack) {
    // The state's name is the count written as text, so a count of 2 switches to "2".
    if (rewardContainersStateSwitcher) rewardContainersStateSwitcher->Switch(std::to_string(pack.Count()));
    for (size_t i = 0; i < uiRewardContainers.size(); ++i) {
        const Ref<UIRewardContainer>& counter = uiRewardContainers[i];
        counter->Reset();
        // Containers are fixed to a resource type; those whose type is not in the pack are hidden.
        counter->GetObject()->SetActive(pack.Contains(counter->Type()));
        counter->Set();
        // The second argument grows with the container's place in the list: 0.75, 1.0, 1.25 and so
        // on. Hidden containers take up a step too.
        counter->AddAmountWithAnimation(pack, 0.5f + 0.25f * static_cast<float>(i + 1));
    }
}

void UIPvpResult::SetCollectButton(bool canClaim) {
    takeRewardButton->SetInteractable(true);
    takeRewardButton->SetTerm(canClaim ? "UI/Claim" : "UI/Common.Continue");
    takeRewardButton->SetViewPreset(ButtonViewPreset::orange);
    takeRewardButton->SetClickAction([this] { OnCollectRewardPressed(); });
}

void UIPvpResult::OnCollectRewardPressed() {
    // The exchange returns the old value, so a press during the collecting does nothing.
    if (std::exchange(_isCollecting, true)) return;
    StartRoutine(CollectReward());
}

Routine UIPvpResult::CollectReward() {
    FirebaseController::Log("UIMissionResult collecting reward...");
    takeRewardButton->CleanClickAction();
    takeRewardButton->SetInteractable(false);
    // A hidden counter's resource is not in the reward; it has nothing to fly, and could start no routine.
    for (const Ref<UIRewardContainer>& counter : uiRewardContainers) {
        if (counter->GetObject()->IsActiveSelf()) counter->PlayEffect(_reward);
    }
    // A fixed wait in real time: it does not ask the effects whether they have finished, and a
    // changed time scale does not alter it.
    co_await RealSeconds(CollectWaitSec);
    FirebaseController::Log("UIMissionResult finished collecting reward.");
    // Lets ShowResult end, so it has to come last.
    _isRewardCollected = true;
}

void UIPvpResult::OnPointerClick(const PointerEvent&) {
    for (const Ref<UIRewardContainer>& counter : uiRewardContainers) counter->ForceAnimation();
}

}  // namespace GameCore
