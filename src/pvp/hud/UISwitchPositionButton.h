#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class PvpPlayer;

/// Moves the player's gun to its next firing position; between moves it shows the cooldown that is left.
class UISwitchPositionButton : public Engine::Component {
public:
    static void Describe(Engine::Fields<UISwitchPositionButton>& fields);

    void Set(const Engine::Ref<PvpPlayer>& player) { _player = player; }
    /// Nothing happens while the gun cools down from its last move, or without a gun.
    void OnSwitchPositonPressed();

protected:
    void OnEnabled() override;

private:
    Engine::Routine UpdateCooldownIndicator();
    void SetCooldownState(bool coolingDown);
    void UpdateIndicator(float secondsLeft, float progress01);

    Engine::Ref<Engine::SceneObject> _cooldown;
    Engine::Ref<Engine::Image> _iconImage;
    Engine::Color _defaultIconColor;
    Engine::Color _cooldownIconColor{1, 1, 1, 0.4f};
    Engine::Ref<Engine::Image> _cooldownImage;
    Engine::Ref<Engine::Label> _cooldownText;
    Engine::RoutineHandle _updateSwitchPositionCooldownIndicatorRoutine;
    Engine::Ref<PvpPlayer> _player;
};

}  // namespace GameCore
