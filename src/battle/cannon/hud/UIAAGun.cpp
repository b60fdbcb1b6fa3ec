/*
 * Ties the HUD to one anti-aircraft gun: it hands the gun's look transforms to the camera drag and
 * its rotation to the border widget, and passes the fire button on through OnFire. Heat arrives by
 * event while the screen is enabled and drives both the slider and its colour. The gauge's range
 * follows the gun's heat capacity, which the admin panel's event makes it read again.
 */
#include "battle/cannon/hud/UIAAGun.h"

#include "admin/panel/UIAdminPanel.h"
#include "battle/cannon/gun/AAFire.h"
#include "battle/cannon/gun/AAGunController.h"
#include "battle/cannon/hud/CameraDrag.h"
#include "battle/cannon/hud/widgets/UIRotationBorders.h"
#include "engine/canvas/controls/Joystick.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(UIAAGun, UIElement);

void UIAAGun::Describe(Fields<UIAAGun>& fields) {
    fields.Required("joystick", &UIAAGun::_joystick)
        .Add("cameraDrag", &UIAAGun::_cameraDrag)
        .Add("rotationBorders", &UIAAGun::_rotationBorders)
        .Required("heatSlider", &UIAAGun::_heatSlider)
        .Required("heatFill", &UIAAGun::_heatFill)
        .Operation("OnPressFireDown", &UIAAGun::OnPressFireDown)
        .Operation("OnPressFireUp", &UIAAGun::OnPressFireUp);
}

void UIAAGun::Initialize(const Ref<AAGunController>& controller) {
    _controller = controller;
    // The drag is optional and so is the gun's look target; with either absent the rest of the HUD
    // still works.
    if (_cameraDrag && controller->LookAt()) {
        _cameraDrag->Initialize(controller->LookAtOrigin(), controller->LookAt());
        _cameraDrag->canDrag = true;
        _cameraDrag->SetToOrigin();
    }
    if (_rotationBorders) _rotationBorders->Initialize(controller->RotationBehaviour());
    _heatSlider->SetRange(0, _heatSlider->MaxValue());
    _heatSlider->SetValueWithoutNotify(0);
    SetHeatCapacity();
    _heatFill->SetColor(Color(0, 0, 1, 1));
}

void UIAAGun::SetHeatCapacity() {
    // OnEnabled and the admin event can come before Initialize has given a gun.
    if (!_controller) return;
    _heatSlider->SetRange(0, _controller->FireBehaviour()->HeatCapacity());
}

Vector2 UIAAGun::Direction() const { return _joystick->Direction(); }

void UIAAGun::OnPressFireDown() { OnFire.Raise(true); }

void UIAAGun::OnPressFireUp() { OnFire.Raise(false); }

void UIAAGun::OnEnabled() {
    // The event belongs to the class and not to one gun, so no controller is needed to subscribe.
    AAFire::OnHeatChange->Subscribe(this, &UIAAGun::ShowHeat);
    ::Vuroza::UI::UIAdminPanel::OnUpdateHeatCapacity->Subscribe(this, &UIAAGun::SetHeatCapacity);
    // Changes of capacity go unheard while the screen is disabled, so it is read afresh.
    SetHeatCapacity();
}

void UIAAGun::OnDisabled() {
    AAFire::OnHeatChange->UnsubscribeAll(this);
    ::Vuroza::UI::UIAdminPanel::OnUpdateHeatCapacity->UnsubscribeAll(this);
}

void UIAAGun::ShowHeat(float heat) {
    _heatSlider->SetValueWithoutNotify(heat);
    const float range = _heatSlider->MaxValue() - _heatSlider->MinValue();
    // On a range of 0 to 100, a heat of 25 gives t = 0.25 and the colour (0.25, 0, 0.75). An empty
    // range counts as cold, which avoids a division by zero.
    const float t = range > 0 ? Clamp01(_heatSlider->Value() / range) : 0;
    _heatFill->SetColor(Color(t, 0, 1 - t, 1));
}

}  // namespace GameCore
