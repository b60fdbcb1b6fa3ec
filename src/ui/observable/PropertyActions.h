#pragma once

#include "ui/observable/PropertyBase.h"

namespace Template::ObservableProperties {

/// Binds a property to a parameter of the game.
class IPropertyActions : public virtual Engine::Receiver {
public:
    virtual IProperty& GetProperty() const = 0;

    /// Offers the game's current value to the property, if the binding can read it.
    virtual void Init() = 0;
    /// Applies the property's current value to the game.
    virtual void TriggerListener() = 0;
    /// From now on each accepted change is applied, once for every call not undone by `Unsubscribe`.
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
};

template <class TProperty, class TValue = std::remove_cvref_t<decltype(std::declval<TProperty>().Value())>>
class PropertyActions : public IPropertyActions {
public:
    using Listener = typename PropertyBase<TValue>::Listener;

    /// Both functions are optional.
    PropertyActions(std::shared_ptr<TProperty> property, Listener applyPropertyToGame,
                    std::function<TValue()> getInitialValueFromGame = {})
        : _property(std::move(property)),
          _applyPropertyToGame(std::move(applyPropertyToGame)),
          _getInitialValue(std::move(getInitialValueFromGame)) {}

    TProperty& GetProperty() const override { return *_property; }

    void Init() override {
        if (_getInitialValue) _property->TrySetValue(_getInitialValue());
    }

    void TriggerListener() override {
        if (_applyPropertyToGame) _applyPropertyToGame(*_property);
    }

    void Subscribe() override { _property->AddValueChangedEventListener(this, &PropertyActions::TriggerListener); }
    void Unsubscribe() override { _property->RemoveValueChangedEventListener(this, &PropertyActions::TriggerListener); }

private:
    std::shared_ptr<TProperty> _property;
    Listener _applyPropertyToGame;
    std::function<TValue()> _getInitialValue;
};

}  // namespace Template::ObservableProperties
