/*
 * Views that edit a property with a slider, a toggle or a dropdown. Each one translates between
 * its control and the property's type by `CurrentViewValue` and `SetCurrentViewValue`, and
 * subscribes to the control in `OnCreated`. The slider and the dropdown also prepare their control
 * in `SetTarget` before they bind.
 */
#pragma once

#include "engine/canvas/controls/Dropdown.h"
#include "ui/observable/Properties.h"
#include "ui/observable/views/PropertyView.h"

namespace Engine {
class Slider;
class Toggle;
}  // namespace Engine

namespace Template::ObservableProperties::Views {

class FloatSliderPropertyView : public PropertyView<PropertyFloat, float> {
public:
    static void Describe(Engine::Fields<FloatSliderPropertyView>& fields);

    /// Takes the range from the property's hint, or else from its bounds; an absent end stays as authored.
    void SetTarget(PropertyFloat& property) override;
    float CurrentViewValue() const override;

    // The ends of the slider, which a hint can set wider than the property's bounds; the property
    // then refuses what lies beyond them.
    float MinValue() const;
    float MaxValue() const;

protected:
    void OnCreated() override;
    void SetCurrentViewValue(const float& value) override;

private:
    void OnValueChanged(float value);
    void ShowValue(float value);

    Engine::Ref<Engine::Slider> _slider;
    Engine::Ref<Engine::Label> _valueLabel;
};

/// Applies every click, whatever `ApplyWhenChanged` says.
class TogglePropertyView : public PropertyView<PropertyBool, bool> {
public:
    static void Describe(Engine::Fields<TogglePropertyView>& fields);

    bool CurrentViewValue() const override;

protected:
    void OnCreated() override;
    void SetCurrentViewValue(const bool& value) override;

private:
    Engine::Ref<Engine::Toggle> _toggle;
};

/// Lists the members by ascending value. Content needs a registered subclass or alias for each enumeration.
template <Engine::NamedEnum T>
class EnumDropdownPropertyView : public PropertyView<PropertyEnum<T>, T> {
public:
    static void Describe(Engine::Fields<EnumDropdownPropertyView>& fields) {
        fields.template Inherit<IPropertyView>().Required("dropdown", &EnumDropdownPropertyView::_dropdown);
    }

    // The options are rebuilt before `Bind`, because binding shows the current value by selecting
    // one of them. Clearing first keeps a second call from listing the members twice.
    void SetTarget(PropertyEnum<T>& property) override {
        _dropdown->ClearOptions();
        for (T member : Members()) _dropdown->AddOptions({Engine::EnumName(member)});
        this->Bind(property);
    }

    // The dropdown's index is a position in `Members()`, so both must keep the same order. An
    // index outside the list throws `std::out_of_range`.
    T CurrentViewValue() const override { return Members().at(_dropdown->Value()); }

protected:
    void OnCreated() override { _dropdown->OnChanged.Subscribe(this, &EnumDropdownPropertyView::OnEdited); }

    void SetCurrentViewValue(const T& value) override {
        const std::vector<T> members = Members();
        // Selects by position, not by numeric value: for members worth 1, 5 and 9, the value 5
        // selects option 1. A value that is no listed member gives the member count, one past the
        // last option.
        _dropdown->SetValueWithoutNotify(static_cast<int>(std::ranges::find(members, value) - members.begin()));
    }

private:
    static std::vector<T> Members() {
        std::vector<T> members = Engine::EnumValues<T>();
        // Compared as unsigned, so negative values come last: -1, 0 and 1 are listed as 0, 1, -1.
        std::ranges::sort(members, {}, [](T member) { return static_cast<unsigned>(member); });
        return members;
    }

    Engine::Ref<Engine::Dropdown> _dropdown;
};

}  // namespace Template::ObservableProperties::Views
