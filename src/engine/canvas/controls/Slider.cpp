/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Presses
 * and drags become a share of the track's width, then a value, and go through the same setter as
 * calls from code, which raises the event only if the stored value changed.
 */
#include "engine/canvas/controls/Slider.h"

#include "engine/content/Fields.h"

namespace Engine {

REGISTER_TYPE(Slider, Control);

void Slider::Describe(Fields<Slider>& fields) {
    fields.Add("value", &Slider::_value)
        .Add("min", &Slider::_min)
        .Add("max", &Slider::_max)
        .Add("wholeNumbers", &Slider::_wholeNumbers)
        .Add("fill", &Slider::_fill)
        .Add("handle", &Slider::_handle);
}

void Slider::SetValue(float value) {
    const float previous = _value;
    SetValueWithoutNotify(value);
    if (_value != previous) OnChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // Rounding comes before clamping, so an end that is not whole can still be reached: with a
    // maximum of 2.5, 2.7 becomes 3 and then 2.5.
    _value = std::isnan(value) ? _min : Clamp(_wholeNumbers ? Round(value) : value, _min, _max);
    Show();
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    SetValueWithoutNotify(_value);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    SetValueWithoutNotify(_value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    // Asked at each movement, so a drag stops having effect once the slider is switched to not
    // interactable.
    if (!Interactable() || !CatchesInput()) return;
    const Ref<RectTransform> track = _handle ? RectTransform::Of(_handle->Parent()) : GetRectTransform();
    const Rect rect = track->GetRect();
    SetValue(Lerp(_min, _max, InverseLerp(rect.x, rect.XMax(), track->ScreenToLocal(event.position).x)));
}

void Slider::OnEnabled() {
    Control::OnEnabled();
    Show();
}

void Slider::Show() {
    const float share = InverseLerp(_min, _max, _value);
    if (_fill) _fill->SetAnchors({0.0f, _fill->AnchorMin().y}, {share, _fill->AnchorMax().y});
    // Both anchors share one x, so the handle moves without stretching.
    if (_handle) _handle->SetAnchors({share, _handle->AnchorMin().y}, {share, _handle->AnchorMax().y});
}

}  // namespace Engine
