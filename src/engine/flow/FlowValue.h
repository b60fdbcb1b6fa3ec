#pragma once

#include <any>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/ContentNode.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class FlowValue;
class Remapper;

/// A sequence that a flow graph hands from port to port.
using FlowList = std::vector<FlowValue>;

/// Key and value pairs in the order written.
struct FlowDictionary {
    std::vector<std::pair<FlowValue, FlowValue>> entries;
};

namespace Detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Item = T;
};

[[noreturn]] void ThrowFlowCast(const std::type_info& held, const std::type_info& wanted);
}  // namespace Detail

/// A value of a flow graph: empty (none), a number, a flag, a text, a scene object or component, a list, a dictionary
/// or any other copyable value.
///
/// Scene objects and components are held as their `SceneMember`, so that a port asking for a component or an interface
/// takes an object that carries one: a value is read as what the reader needs.
class FlowValue {
public:
    FlowValue() = default;

    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, FlowValue>)
    FlowValue(T value) {
        using Plain = std::decay_t<T>;
        if constexpr (Detail::IsRef<Plain>::value) {
            if constexpr (std::is_base_of_v<SceneMember, typename Detail::IsRef<Plain>::Target>) {
                _value = Ref<SceneMember>(value);
            } else {
                _value = value.template As<SceneMember>();
            }
        } else if constexpr (Detail::IsVector<Plain>::value && !std::is_same_v<Plain, FlowList>) {
            FlowList list;
            for (auto& item : value) list.emplace_back(std::move(item));
            _value = std::move(list);
        } else if constexpr (std::is_same_v<Plain, const char*>) {
            _value = std::string(value);
        } else {
            _value = std::move(value);
        }
    }

    /// A scalar written in content reads as a whole number, a number, a flag or else a text; a list as a `FlowList`
    /// and a map as a `FlowDictionary`.
    static FlowValue FromContent(const ContentNode& node);

    bool IsEmpty() const { return !_value.has_value(); }
    const std::type_info& Type() const { return _value.type(); }

    /// Empty reads as the type's own empty value. Throws when the value cannot stand for a `T`.
    template <class T>
    T As() const;

    /// The value of `Ref<SceneMember>`, or none.
    Ref<SceneMember> Member() const;

    /// The same value with its scene references turned to their counterparts in a copy.
    FlowValue Remapped(const Remapper& remapper) const;

    /// For values of the same type: numbers, flags, texts and references compare; others are never equal.
    bool operator==(const FlowValue& other) const;

    /// For the log.
    std::string ToString() const;

private:
    double Number() const;

    std::any _value;
};

template <class T>
T FlowValue::As() const {
    if (IsEmpty()) return T{};
    if (const T* same = std::any_cast<T>(&_value)) return *same;
    if constexpr (Detail::IsRef<T>::value) {
        using Target = typename Detail::IsRef<T>::Target;
        const auto* held = std::any_cast<Ref<SceneMember>>(&_value);
        if (!held) Detail::ThrowFlowCast(Type(), typeid(T));
        const Ref<SceneMember>& member = *held;
        if (!member) return T{};
        if (auto direct = member.template As<Target>()) return direct;
        if constexpr (std::is_same_v<Target, SceneObject>) {
            return member->GetObject();
        } else {
            return member->template Get<Target>();
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (_value.type() == typeid(int) || _value.type() == typeid(float) || _value.type() == typeid(double))
            return Number() != 0;
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (_value.type() == typeid(int) || _value.type() == typeid(float) || _value.type() == typeid(double) ||
            _value.type() == typeid(bool))
            return static_cast<T>(Number());
    } else if constexpr (Detail::IsVector<T>::value && !std::is_same_v<T, FlowList>) {
        if (const FlowList* list = std::any_cast<FlowList>(&_value)) {
            T items;
            for (const FlowValue& item : *list) items.push_back(item.As<typename Detail::IsVector<T>::Item>());
            return items;
        }
    }
    Detail::ThrowFlowCast(Type(), typeid(T));
}

}  // namespace Engine
