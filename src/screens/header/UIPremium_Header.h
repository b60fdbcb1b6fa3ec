#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "screens/header/HeaderItems.h"
#include "toolkit/timers/Timer.h"

namespace GameCore {

class StateSwitcher;

/// The premium days left, counted down to the second in the last minutes.
class UIPremium_Header : public Engine::Component, public IHeaderItemWithShopBtn {
public:
    static void Describe(Engine::Fields<UIPremium_Header>& fields);

    void Initialize();
    void SetTimeText();
    /// Replaces a count-down that is running.
    void SetTimer();
    void SetActiveShopButton(bool isState) override;
    /// Bound to the premium item: opens the shop at its offers.
    void BuyPremium();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine StepTimer();
    void OnTimerEnd();

    std::string EmptyState = "Empty";
    std::string FilledState = "Filled";
    Engine::Ref<Engine::Label> timeText;
    Engine::Ref<StateSwitcher> stateSwitcher;
    Engine::Ref<Engine::SceneObject> shopBtn;
    std::optional<ActionTimer> _actionTimer;
    Engine::RoutineHandle _timerRoutine;
};

}  // namespace GameCore
