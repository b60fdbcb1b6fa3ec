#pragma once

#include "engine/scene/Component.h"
#include "ui/observable/PropertyBase.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Template::ObservableProperties::Views {

/// A row that shows and edits one property, with its name and its icon.
///
/// While it is enabled it shows every accepted change; it does not catch up on those it missed while disabled.
class IPropertyView : public Engine::Component {
public:
    static void Describe(Engine::Fields<IPropertyView>& fields);

    /// None until it is bound.
    const Engine::Ref<IProperty>& TargetProperty() const { return _target; }

    virtual void ResetViewValueToTargetValue() = 0;

    /// Offers the shown value to the property. A refused one stays on show. Throws on text that cannot be read.
    virtual bool TryApplyValue(std::string& error) = 0;

    Engine::Event<IPropertyView&> TargetPropertyChangedEvent;
    bool ApplyWhenChanged = false;  ///< Each finished edit is offered at once.

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    void Bind(IProperty& property);

    /// Offers the shown value, and drops the answer.
    void Apply();
    void OnEdited();

private:
    void ShowNameAndIcon();

    Engine::Ref<IProperty> _target;
    Engine::Ref<Engine::Label> _label;
    Engine::Ref<Engine::Image> _image;
};

/// The typed side of a view.
template <class TProperty, class TValue>
class PropertyView : public IPropertyView {
public:
    virtual void SetTarget(TProperty& property) { Bind(property); }

    /// What the controls show.
    virtual TValue CurrentViewValue() const = 0;

    void ResetViewValueToTargetValue() final { SetCurrentViewValue(Target().Value()); }

    bool TryApplyValue(std::string& error) final {
        return Target().ValidateValue(CurrentViewValue(), error) && Target().TrySetValue(CurrentViewValue());
    }

protected:
    virtual void SetCurrentViewValue(const TValue& value) = 0;

    TProperty& Target() const { return dynamic_cast<TProperty&>(*TargetProperty()); }
};

/// Beside a view: shows the tooltip text of the view's property, if it has one.
class PropertyViewTooltip : public Engine::Component {
public:
    static void Describe(Engine::Fields<PropertyViewTooltip>& fields);

protected:
    void OnCreated() override;

private:
    void UpdateTooltip();

    Engine::Ref<IPropertyView> _propertyView;
    Engine::Ref<Engine::Label> _tooltipText;
};

}  // namespace Template::ObservableProperties::Views
