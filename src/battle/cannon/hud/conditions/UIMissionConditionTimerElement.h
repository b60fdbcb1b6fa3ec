#pragma once

#include <string>

#include "engine/core/Color.h"
#include "missions/conditions/IsTimeOver.h"
#include "missions/conditions/KillConditions.h"
#include "missions/hud/UIMissionConditionElement.h"

namespace GameCore {

/// The time left of a time limit, "01:15", at the top of the screen; it turns to `timerColor` near the end and ticks
/// over the last ten seconds.
class UIMissionConditionTimerElement : public UIMissionConditionElement<IsTimeOver> {
public:
    static void Describe(Engine::Fields<UIMissionConditionTimerElement>& fields);

    /// The title is not shown.
    void SetText(const std::string& title, int seconds);
    void SetView() override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnChangeTimer(int seconds);

    Engine::Color timerColor = Engine::Color::Red;
    Engine::Color timerColorDefault = Engine::Color::White;
    float secondsToChangeColor = 10;  ///< s
};

/// The line of "destroy every enemy".
class UIMissionConditionElement_KillAll : public UIMissionConditionElement<IsAllEnemiesKilled> {};

}  // namespace GameCore
