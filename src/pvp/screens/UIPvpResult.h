#pragma once

#include <vector>

#include "engine/canvas/events/PointerEvent.h"
#include "game/economy/ResourcePack.h"
#include "ui/elements/UIElementAnimated.h"

namespace GameCore {

class PvpMatchResult_Finish;
class StateSwitcher;
class UICommonButton;
class UIPvpScoreTable;
class UIRewardContainer;

/// After a duel: the final places, what the match paid counted up, and the button that takes it. A tap hurries the
/// counters.
class UIPvpResult : public UIElementAnimated, public Engine::IClickHandler {
public:
    static void Describe(Engine::Fields<UIPvpResult>& fields);

    /// Ends once the reward is collected.
    Engine::Routine ShowResult(std::shared_ptr<const PvpMatchResult_Finish> result);
    void OnCollectRewardPressed();
    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    void SetRewardContainers(const ResourcePack& pack);
    void SetCollectButton(bool canClaim);
    Engine::Routine CollectReward();

    Engine::Ref<UIPvpScoreTable> _scoreTable;
    std::vector<Engine::Ref<UIRewardContainer>> uiRewardContainers;
    Engine::Ref<UICommonButton> takeRewardButton;
    Engine::Ref<StateSwitcher> rewardContainersStateSwitcher;
    ResourcePack _reward;
    bool _isRewardCollected = false;
    bool _isCollecting = false;
};

}  // namespace GameCore
