/*
 * Keeps the pressed, hovered and selected flags of a control and shows the state that results from
 * them. The pointer and selection handlers just set a flag and call `Refresh`, which derives the
 * state anew and starts the fades of zoom and tint. `Affect` then passes the current zoom on to
 * the canvas context.
 */
#include "engine/canvas/controls/Control.h"

#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"

namespace Engine {

REGISTER_TYPE(Control, Surface);

void ControlColors::Describe(Fields<ControlColors>& fields) {
    fields.Add("normal", &ControlColors::normal)
        .Add("highlighted", &ControlColors::highlighted)
        .Add("pressed", &ControlColors::pressed)
        .Add("selected", &ControlColors::selected)
        .Add("disabled", &ControlColors::disabled)
        .Add("fadeDuration", &ControlColors::fadeDuration);
}

Color ControlColors::Of(ControlState state) const {
    switch (state) {
        case ControlState::Normal: return normal;
        case ControlState::Highlighted: return highlighted;
        case ControlState::Pressed: return pressed;
        case ControlState::Selected: return selected;
        case ControlState::Disabled: return disabled;
    }
    return Color::White;
}

void Control::Describe(Fields<Control>& fields) {
    fields.Add("interactable", &Control::_interactable)
        .Add("target", &Control::_target)
        .Add("colors", &Control::_colors)
        .Add("pressScale", &Control::_pressScale);
}

void Control::SetInteractable(bool interactable) {
    // `std::exchange` hands back the old value, so setting the same one again starts no fade.
    if (std::exchange(_interactable, interactable) != interactable) Refresh();
}

// The order of the checks is the priority: a control that is pressed, selected and hovered shows
// as pressed, and one that is not interactable shows as disabled whatever its flags say.
ControlState Control::State() const {
    if (!_interactable) return ControlState::Disabled;
    if (_isPressed) return ControlState::Pressed;
    if (_isSelected) return ControlState::Selected;
    return _isHovered ? ControlState::Highlighted : ControlState::Normal;
}

void Control::Select() { EventSystem::Select(GetObject()); }

bool Control::Covers(Vector2 point) const {
    if (!Surface::Covers(point)) return false;
    const Ref<Graphic> graphic = Get<Graphic>();
    if (!graphic || !graphic->IsEnabled() || graphic.As<Label>()) return true;
    const Ref<RectTransform> rect = GetRectTransform();
    // The base test can accept points outside the rectangle. There only `CatchesInput` counts,
    // since the graphic's own shape is asked just for points inside.
    const bool isInPadding = !rect->GetRect().Contains(rect->ScreenToLocal(point));
    return graphic->CatchesInput() && (isInPadding || graphic->Covers(point));
}

void Control::Affect(CanvasContext& context) const {
    const float zoom = _zoom.Value();
    if (zoom == 1.0f) return;
    // Keeps the centre in place while the rest shrinks towards it. With a centre at 200, a context
    // zoom of 1 and a zoom of 0.95, the shift grows by 10, and 200 * 0.95 + 10 is 200 again. It
    // has to use the context's zoom from before the next line changes it.
    context.shift += GetRectTransform()->ScreenRect().Center() * context.zoom * (1.0f - zoom);
    context.zoom *= zoom;
}

void Control::OnPointerDown(const PointerEvent& event) {
    _isPressed = true;
    Refresh();
}

void Control::OnPointerUp(const PointerEvent& event) {
    _isPressed = false;
    Refresh();
}

void Control::OnPointerEnter(const PointerEvent& event) {
    _isHovered = true;
    Refresh();
}

void Control::OnPointerExit(const PointerEvent& event) {
    _isHovered = false;
    Refresh();
}

void Control::OnSelect() {
    _isSelected = true;
    Refresh();
}

void Control::OnDeselect() {
    _isSelected = false;
    Refresh();
}

void Control::OnEnabled() { Refresh(true); }

void Control::OnDisabled() {
    // Without this it would come back pressed or hovered when it is enabled again.
    _isPressed = _isHovered = _isSelected = false;
    if (EventSystem::Selected() == GetObject()) EventSystem::Select(nullptr);
    Refresh(true);
}

void Control::ShowState(ControlState state, bool instant) {
    const Ref<Graphic> target = _target ? _target : Get<Graphic>();
    if (target) target->FadeTint(_colors.Of(state), instant ? 0.0f : _colors.fadeDuration);
}

void Control::Refresh(bool instant) {
    // While it is off, changes apply at once instead of fading.
    instant = instant || !IsActiveAndEnabled();
    _zoom.Start(State() == ControlState::Pressed ? _pressScale : 1.0f, instant ? 0.0f : _colors.fadeDuration);
    ShowState(State(), instant);
}

}  // namespace Engine
