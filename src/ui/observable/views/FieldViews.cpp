/*
 * Turns typed text into numbers and back, and sets the step of the increase and decrease buttons.
 * A press adds the signed step to the property's value, shows the sum as text and reports an edit,
 * so it is parsed again like typed input.
 */
#include "ui/observable/views/FieldViews.h"

#include "engine/content/Fields.h"
#include "engine/core/Text.h"

using namespace Engine;

namespace Template::ObservableProperties::Views {
namespace {

template <class Number>
Number Required(std::optional<Number> number, const std::string& text) {
    // `CurrentViewValue` must return a plain number, so text that does not parse can only be
    // reported by an exception.
    if (!number) throw std::invalid_argument(fmt::format("'{}' is not a number that this field can hold", text));
    return *number;
}

}  // namespace

REGISTER_TYPE(FloatFieldPropertyView, InputFieldPropertyView<PropertyFloat, float>);
REGISTER_TYPE(IntFieldPropertyView, InputFieldPropertyView<PropertyInt, int>);
REGISTER_TYPE(StringFieldPropertyView, InputFieldPropertyView<PropertyString, std::string>);

void FloatFieldPropertyView::Describe(Fields<FloatFieldPropertyView>& fields) {
    fields.Operation("OnIncrementPressed", &FloatFieldPropertyView::OnIncrementPressed)
        .Operation("OnDecrementPressed", &FloatFieldPropertyView::OnDecrementPressed);
}

float FloatFieldPropertyView::CurrentViewValue() const {
    std::string text = _input->Text();
    // Works on a copy: "1,5" is parsed as 1.5 while the field keeps its comma. An error message
    // quotes the changed copy.
    std::ranges::replace(text, ',', '.');
    return Required(Text::ParseFloat(text), text);
}

void FloatFieldPropertyView::SetCurrentViewValue(const float& value) {
    _input->SetTextWithoutNotify(Text::ToString(value));
}

float FloatFieldPropertyView::Step() const {
    const auto* step = Target().SingleViewData<ChangeAmountViewData>();
    // The absolute value keeps the step's sign right for negative values: -50 gives 5, so an
    // increase leads to -45. A value of 0 gives a step of 0.
    return step ? step->ChangeAmount : std::abs(Target().Value()) / 10.0f;
}

void IntFieldPropertyView::Describe(Fields<IntFieldPropertyView>& fields) {
    fields.Operation("OnIncrementPressed", &IntFieldPropertyView::OnIncrementPressed)
        .Operation("OnDecrementPressed", &IntFieldPropertyView::OnDecrementPressed);
}

int IntFieldPropertyView::CurrentViewValue() const { return Required(Text::ParseInt(_input->Text()), _input->Text()); }

void IntFieldPropertyView::SetCurrentViewValue(const int& value) {
    _input->SetTextWithoutNotify(std::to_string(value));
}

float IntFieldPropertyView::Step() const {
    // Two change amounts on one property throw here, at the press of a button and not at binding.
    const auto* step = Target().SingleViewData<ChangeAmountViewData>();
    // Stays a float because the press handlers round only after they have applied the sign.
    return step ? step->ChangeAmount : 1.0f;
}

}  // namespace Template::ObservableProperties::Views
