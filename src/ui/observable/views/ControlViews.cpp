/*
 * Connects a slider and a toggle to their properties. A user's change arrives by `OnChanged` and
 * is passed on to be applied, while a property's value is written to the control by a setter that
 * does not notify. This keeps the two directions from triggering each other.
 */
#include "ui/observable/views/ControlViews.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"

using namespace Engine;

namespace Template::ObservableProperties::Views {

REGISTER_TYPE(FloatSliderPropertyView, IPropertyView);
REGISTER_TYPE(TogglePropertyView, IPropertyView);

void FloatSliderPropertyView::Describe(Fields<FloatSliderPropertyView>& fields) {
    fields.Required("slider", &FloatSliderPropertyView::_slider)
        .Add("valueLabel", &FloatSliderPropertyView::_valueLabel);
}

void FloatSliderPropertyView::OnCreated() {
    _slider->OnChanged.Subscribe(this, &FloatSliderPropertyView::OnValueChanged);
}

void FloatSliderPropertyView::SetTarget(PropertyFloat& property) {
    const auto* hint = property.FirstViewData<MinMaxPropertyViewData>();
    // A hint replaces the bounds as a whole. With bounds 0 to 10 and a hint that has only a
    // maximum of 5, the minimum is the slider's own at that moment, not 0.
    const MinMaxPropertyViewData range =
        hint ? *hint : MinMaxPropertyViewData{property.MinValue(), property.MaxValue()};
    // The range must be set before `Bind`, which puts the property's value into the slider.
    _slider->SetRange(range.MinValue.value_or(MinValue()), range.MaxValue.value_or(MaxValue()));
    Bind(property);
}

float FloatSliderPropertyView::CurrentViewValue() const { return _slider->Value(); }
float FloatSliderPropertyView::MinValue() const { return _slider->MinValue(); }
float FloatSliderPropertyView::MaxValue() const { return _slider->MaxValue(); }

void FloatSliderPropertyView::SetCurrentViewValue(const float& value) {
    _slider->SetValueWithoutNotify(value);
    // The quiet setter does not lead to `OnValueChanged`, so the label has to be refreshed here as
    // well.
    ShowValue(value);
}

void FloatSliderPropertyView::OnValueChanged(float value) {
    ShowValue(value);
    OnEdited();
}

void FloatSliderPropertyView::ShowValue(float value) {
    if (_valueLabel) _valueLabel->SetText(Text::ToString(value, "0.0"));
}

void TogglePropertyView::Describe(Fields<TogglePropertyView>& fields) {
    fields.Required("toggle", &TogglePropertyView::_toggle);
}

// Subscribes `Apply` itself and not `OnEdited`, where `ApplyWhenChanged` is tested.
void TogglePropertyView::OnCreated() { _toggle->OnChanged.Subscribe(this, &TogglePropertyView::Apply); }
bool TogglePropertyView::CurrentViewValue() const { return _toggle->IsOn(); }
void TogglePropertyView::SetCurrentViewValue(const bool& value) { _toggle->SetOnWithoutNotify(value); }

}  // namespace Template::ObservableProperties::Views
