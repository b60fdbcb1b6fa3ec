#pragma once

#include <algorithm>
#include <any>
#include <stdexcept>
#include <vector>

#include "engine/core/Event.h"
#include "toolkit/json/Serializable.h"
#include "ui/observable/PropertyViewData.h"

namespace Template::ObservableProperties {

using ViewData = std::vector<IPropertyViewData>;

template <class TProperty>
using PropertyValueChangedListener = std::function<void(TProperty&)>;

/// A named value that validates each change and then tells its listeners. Its JSON form is an object with one member,
/// named by the key.
class IProperty : public Tools::Json::ISerializable, public virtual Engine::Receiver {
public:
    const std::string& Key() const { return _key; }

    virtual std::any UntypedValue() const = 0;
    virtual const std::type_info& ValueType() const = 0;
    /// These two throw when the value is not of exactly the property's type.
    virtual bool TrySetUntypedValue(const std::any& value) = 0;
    virtual bool ValidateUntypedValue(const std::any& value, std::string& error) const = 0;

    const ViewData& PropertyViewData() const { return _viewData; }

    /// The first hint of a kind, or none.
    template <class Hint>
    const Hint* FirstViewData() const {
        const auto found = std::ranges::find_if(_viewData, IsA<Hint>);
        return found == _viewData.end() ? nullptr : &std::get<Hint>(*found);
    }

    /// The same, for a kind of which two are a mistake: it then throws.
    template <class Hint>
    const Hint* SingleViewData() const {
        if (std::ranges::count_if(_viewData, IsA<Hint>) > 1) ThrowRepeatedHint(typeid(Hint));
        return FirstViewData<Hint>();
    }

    /// As with any event. The listener takes nothing, or a reference to the property's own class or a base of it.
    template <class R, class Listener>
    Engine::Subscription AddValueChangedEventListener(R* receiver, Listener listener) {
        return _valueChangedEvent.Subscribe(receiver, std::move(listener));
    }

    /// By receiver and member function, or by subscription.
    template <class... Listener>
    void RemoveValueChangedEventListener(Listener... listener) {
        _valueChangedEvent.Unsubscribe(listener...);
    }

protected:
    IProperty(std::string key, ViewData viewData) : _key(std::move(key)), _viewData(std::move(viewData)) {}

    void SetPropertyViewData(ViewData viewData) { _viewData = std::move(viewData); }
    void NotifyListeners() { _valueChangedEvent.Raise({*this}); }
    void RequireValueType(const std::any& value, const char* verb) const;

private:
    /// Lets typed and untyped listeners share one list.
    struct Changed {
        template <std::derived_from<IProperty> TProperty>
        operator TProperty&() const {
            return dynamic_cast<TProperty&>(property);
        }

        IProperty& property;
    };

    template <class Hint>
    static bool IsA(const IPropertyViewData& hint) {
        return std::holds_alternative<Hint>(hint);
    }
    [[noreturn]] void ThrowRepeatedHint(const std::type_info& kind) const;

    std::string _key;
    ViewData _viewData;
    Engine::Event<Changed> _valueChangedEvent;
};

/// The typed side of a property. The value given at construction is not validated.
template <class TValue>
class PropertyBase : public IProperty {
public:
    using Listener = PropertyValueChangedListener<PropertyBase>;

    PropertyBase(std::string key, TValue value, ViewData viewData = {})
        : IProperty(std::move(key), std::move(viewData)), _value(std::move(value)) {}

    /// The listener, which may be empty, lasts as long as the property.
    PropertyBase(std::string key, TValue value, Listener listener, ViewData viewData = {})
        : PropertyBase(std::move(key), std::move(value), std::move(viewData)) {
        if (listener) AddValueChangedEventListener(this, [this, listener] { listener(*this); });
    }

    const TValue& Value() const { return _value; }

    /// Tells the listeners of every accepted value, also of one equal to the last. A refused one changes nothing.
    bool TrySetValue(TValue value) {
        std::string error;
        if (!ValidateValue(value, error)) return false;
        _value = std::move(value);
        NotifyListeners();
        return true;
    }

    /// A refusal may leave its reason in `error`.
    virtual bool ValidateValue(const TValue& value, std::string& error) const { return true; }

    std::any UntypedValue() const final { return _value; }
    const std::type_info& ValueType() const final { return typeid(TValue); }

    bool TrySetUntypedValue(const std::any& value) final {
        RequireValueType(value, "set");
        return TrySetValue(std::any_cast<const TValue&>(value));
    }

    bool ValidateUntypedValue(const std::any& value, std::string& error) const final {
        RequireValueType(value, "validate");
        return ValidateValue(std::any_cast<const TValue&>(value), error);
    }

    Engine::JSONObject ToJson() const override { return Engine::JSONObject().Add(Key(), WriteMember()); }

    /// Nothing happens without the member. One of the wrong kind throws `Engine::JSONError` and changes nothing.
    void FromJson(const Engine::JSONObject& json) override {
        if (json.ContainsKey(Key())) ReadMember(json.Get(Key()));
    }

protected:
    virtual Engine::JSONValue WriteMember() const = 0;
    virtual void ReadMember(const Engine::JSONValue& member) = 0;

    /// Without validation, and without telling the listeners.
    void SetValue(TValue value) { _value = std::move(value); }

private:
    TValue _value;
};

}  // namespace Template::ObservableProperties
