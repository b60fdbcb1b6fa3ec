#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {
template <class T>
class Fields;
}

namespace Template::Tools {

/// A row of an authored look-up table: `{Key: 100, Value: shop/coins-small}`.
template <class KeyType, class ObjectType>
struct KeyObjectPair {
    static void Describe(Engine::Fields<KeyObjectPair>& fields) {
        fields.Add("Key", &KeyObjectPair::Key).Add("Value", &KeyObjectPair::Value);
    }

    KeyType Key{};
    ObjectType Value{};
};

template <class TKey, class TValue>
using KeyDataPair = KeyObjectPair<TKey, TValue>;

/// A row with several values: `{Key: 1, List: [a, b]}`.
template <class KeyType, class ObjectType>
struct KeyListPair {
    static void Describe(Engine::Fields<KeyListPair>& fields) {
        fields.Add("Key", &KeyListPair::Key).Add("List", &KeyListPair::List);
    }

    KeyType Key{};
    std::vector<ObjectType> List;
};

/// An authored value that can be switched off without being erased: `{enabled: false, value: 5}`.
template <class T>
class OptionalValue {
public:
    OptionalValue() = default;
    OptionalValue(T value) : _enabled(true), _value(std::move(value)) {}

    static void Describe(Engine::Fields<OptionalValue>& fields) {
        fields.Add("enabled", &OptionalValue::_enabled).Add("value", &OptionalValue::_value);
    }

    bool HasValue() const { return _enabled; }

    const T& Value() const {
        if (_enabled) return _value;
        throw std::logic_error("Trying to access optional Value, but it is disabled. Check HasValue first.");
    }

    /// The default of `T` while switched off.
    operator T() const { return _enabled ? _value : T{}; }

private:
    bool _enabled = false;
    T _value{};
};

}  // namespace Template::Tools

namespace Utils {

/// A read-only row of an authored list: `{key: Main, value: map/banner-main}`.
template <class TKey, class TValue>
class SerializableKeyValuePair {
public:
    SerializableKeyValuePair() = default;
    SerializableKeyValuePair(TKey key, TValue value) : key(std::move(key)), value(std::move(value)) {}

    static void Describe(Engine::Fields<SerializableKeyValuePair>& fields) {
        fields.Add("key", &SerializableKeyValuePair::key).Add("value", &SerializableKeyValuePair::value);
    }

    const TKey& Key() const { return key; }
    const TValue& Value() const { return value; }

private:
    TKey key{};
    TValue value{};
};

}  // namespace Utils
