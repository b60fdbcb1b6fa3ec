#pragma once

#include "ui/elements/UIElement.h"

namespace Engine {
class Image;
class Joystick;
class Slider;
}  // namespace Engine

namespace GameCore {

class AAGunController;
class CameraDrag;
class UIRotationBorders;

/// The anti-aircraft gun's HUD: its stick, its fire button, the camera drag, the edges at its limits and the heat
/// gauge, blue when cold and red at the limit.
class UIAAGun : public UIElement {
public:
    static void Describe(Engine::Fields<UIAAGun>& fields);

    void Initialize(const Engine::Ref<AAGunController>& controller);
    /// The gauge's maximum is the gun's heat capacity.
    void SetHeatCapacity();

    /// The stick's deflection, -1 to 1 on each axis; zero while it is not held.
    Engine::Vector2 Direction() const;

    void OnPressFireDown();
    void OnPressFireUp();

    /// True at the press of the fire button, false at its release.
    Engine::Event<bool> OnFire;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ShowHeat(float heat);

    Engine::Ref<Engine::Joystick> _joystick;
    Engine::Ref<CameraDrag> _cameraDrag;
    Engine::Ref<UIRotationBorders> _rotationBorders;
    Engine::Ref<Engine::Slider> _heatSlider;
    Engine::Ref<Engine::Image> _heatFill;
    Engine::Ref<AAGunController> _controller;
};

}  // namespace GameCore
