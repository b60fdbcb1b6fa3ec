#pragma once

#include "engine/canvas/controls/TextField.h"
#include "ui/observable/Properties.h"
#include "ui/observable/views/PropertyView.h"

namespace Template::ObservableProperties::Views {

/// A view whose value is typed.
template <class TProperty, class TValue>
class InputFieldPropertyView : public PropertyView<TProperty, TValue> {
public:
    static void Describe(Engine::Fields<InputFieldPropertyView>& fields) {
        fields.template Inherit<IPropertyView>().Required("input", &InputFieldPropertyView::_input);
    }

protected:
    void OnCreated() override { _input->OnEndEdit.Subscribe(this, &InputFieldPropertyView::OnEdited); }

    /// Shows the property's value plus a step, so that presses add up only if each is applied.
    void OnChangePressed(const TValue& amount) {
        this->SetCurrentViewValue(this->Target().Value() + amount);
        this->OnEdited();
    }

    Engine::Ref<Engine::TextField> _input;
};

class FloatFieldPropertyView : public InputFieldPropertyView<PropertyFloat, float> {
public:
    static void Describe(Engine::Fields<FloatFieldPropertyView>& fields);

    /// A comma counts as a point.
    float CurrentViewValue() const override;

    /// By the property's change amount, or by a tenth of its value.
    void OnIncrementPressed() { OnChangePressed(Step()); }
    void OnDecrementPressed() { OnChangePressed(-Step()); }

protected:
    void SetCurrentViewValue(const float& value) override;

private:
    float Step() const;
};

class IntFieldPropertyView : public InputFieldPropertyView<PropertyInt, int> {
public:
    static void Describe(Engine::Fields<IntFieldPropertyView>& fields);

    int CurrentViewValue() const override;

    /// By the property's change amount, or by 1. Both signed steps are rounded up: 2.5 gives +3 and -2.
    void OnIncrementPressed() { OnChangePressed(Engine::CeilToInt(Step())); }
    void OnDecrementPressed() { OnChangePressed(Engine::CeilToInt(-Step())); }

protected:
    void SetCurrentViewValue(const int& value) override;

private:
    float Step() const;
};

class StringFieldPropertyView : public InputFieldPropertyView<PropertyString, std::string> {
public:
    std::string CurrentViewValue() const override { return _input->Text(); }

protected:
    void SetCurrentViewValue(const std::string& value) override { _input->SetTextWithoutNotify(value); }
};

}  // namespace Template::ObservableProperties::Views
