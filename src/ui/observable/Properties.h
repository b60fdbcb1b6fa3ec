/*
 * Concrete properties for flags, texts, numbers, enumeration members and JSON records. Each class
 * supplies only its JSON form and, for numbers, a bounds check; storage, listeners and the key
 * come from `PropertyBase`. Loading goes through `TrySetValue`, and so through validation and the
 * listeners, except for a record.
 */
#pragma once

#include "engine/content/Enum.h"
#include "ui/observable/PropertyBase.h"

namespace Template::ObservableProperties {

class PropertyBool : public PropertyBase<bool> {
public:
    using PropertyBase::PropertyBase;

protected:
    Engine::JSONValue WriteMember() const override { return Value(); }
    void ReadMember(const Engine::JSONValue& member) override;
};

class PropertyString : public PropertyBase<std::string> {
public:
    using PropertyBase::PropertyBase;

protected:
    Engine::JSONValue WriteMember() const override { return Value(); }
    void ReadMember(const Engine::JSONValue& member) override { TrySetValue(member.AsString()); }
};

/// A number with optional, inclusive bounds. A value outside them is refused, not clamped.
template <class TNumber>
class PropertyNumber : public PropertyBase<TNumber> {
public:
    using PropertyBase<TNumber>::PropertyBase;

    // The starting value is not checked against the bounds and may lie outside them. With a
    // minimum above the maximum no later value is accepted.
    PropertyNumber(std::string key, TNumber value, std::optional<TNumber> minValue, std::optional<TNumber> maxValue,
                   ViewData viewData = {})
        : PropertyBase<TNumber>(std::move(key), value, std::move(viewData)), _minValue(minValue), _maxValue(maxValue) {}

    std::optional<TNumber> MinValue() const { return _minValue; }
    std::optional<TNumber> MaxValue() const { return _maxValue; }

    bool ValidateValue(const TNumber& value, std::string& error) const override {
        // An absent bound leaves its side open: with a minimum of 0 and no maximum, 0 and 1000
        // pass and -1 is refused. A NaN fails against any bound that is present.
        return (!_minValue || value >= *_minValue) && (!_maxValue || value <= *_maxValue);
    }

protected:
    Engine::JSONValue WriteMember() const override { return this->Value(); }

    void ReadMember(const Engine::JSONValue& member) override {
        if constexpr (std::is_integral_v<TNumber>) {
            // The result is ignored, so a loaded number outside the bounds leaves the former value
            // in place and no listener runs.
            this->TrySetValue(member.AsInt());
        } else {
            this->TrySetValue(member.AsFloat());
        }
    }

private:
    std::optional<TNumber> _minValue;
    std::optional<TNumber> _maxValue;
};

using PropertyInt = PropertyNumber<int>;
using PropertyFloat = PropertyNumber<float>;

/// Saved by the member's name.
template <Engine::NamedEnum T>
class PropertyEnum : public PropertyBase<T> {
public:
    using PropertyBase<T>::PropertyBase;

protected:
    Engine::JSONValue WriteMember() const override { return Engine::EnumName(this->Value()); }

    void ReadMember(const Engine::JSONValue& member) override {
        const std::optional<T> value = Engine::ParseEnum<T>(member.AsString());
        // Thrown before anything is set, so an unknown name leaves the property as it was.
        if (!value) throw Engine::JSONError(member.ToString() + " is not a value of " + this->Key());
        this->TrySetValue(*value);
    }
};

/// Holds a JSON record. Loading replaces it without validation, and without telling the listeners.
template <class TValue>
class Property : public PropertyBase<TValue> {
public:
    using PropertyBase<TValue>::PropertyBase;

protected:
    Engine::JSONValue WriteMember() const override { return this->Value().ToJson(); }

    void ReadMember(const Engine::JSONValue& member) override {
        // Filled apart from the current record and moved in last: a `FromJson` that throws leaves
        // the old value whole, and nothing of the old value is merged into the new one.
        TValue value;
        value.FromJson(member.AsObject());
        this->SetValue(std::move(value));
    }
};

}  // namespace Template::ObservableProperties
