#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace GameCore {

/// The air strike's button on the battle screen: it costs gold, but for the one strike of the level that brings it in,
/// where it bounces; it cools down after a strike and greys out while no enemy is in sight.
class UIAirStrike : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIAirStrike>& fields);

    /// Greys the button and counts down whole seconds.
    void StartTimer(int seconds);
    /// Ends a countdown and the bounce, and gives back the free strike of its level.
    void StopTimer();
    /// Ignored during a countdown.
    void UpdateAvailability(bool noTargets);
    void OnClick();
    /// At the level that brings the strike in.
    bool CanShotWithoutPrice() const;

    bool CanClick() const { return canClick; }
    int TimerSeconds() const { return timerSeconds; }

    /// What a strike does; the HUD fires the gun's launcher here.
    Engine::Event<> OnDoAirStrike;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine BuyForGold();
    Engine::Routine Countdown();
    void DoStrike();
    void StopBounce();

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::SceneObject> fade;
    Engine::Ref<Engine::SceneObject> price;
    Engine::Ref<Engine::Label> priceText;
    Engine::Ref<Engine::Label> timerText;
    int goldPrice = 50;
    Engine::RoutineHandle tryBuy;
    int levelCount = 0;
    bool canClick = true;
    Engine::Tween tween;
    Engine::RoutineHandle timer;
    int timerSeconds = 0;
    bool isFreeTime = false;
    bool freeStrikeTaken = false;
};

}  // namespace GameCore
