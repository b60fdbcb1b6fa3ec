#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "engine/content/Fields.h"

/// Finding classes and members at run time. The classes are those named by `REGISTER_TYPE`, components aside.
namespace Template::Tools::ReflectionTools {

/// Throws `std::logic_error` if the type cannot be made without arguments.
std::shared_ptr<void> CreateInstanceWithParameterlessConstructor(const Engine::TypeInfo& type);

namespace Detail {

struct Instance {
    const Engine::TypeInfo* type;
    std::shared_ptr<void> object;
};

const std::vector<Instance>& SharedInstances(const Engine::TypeInfo& base);

template <class Base>
std::shared_ptr<Base> AsBase(const Instance& instance) {
    return {instance.object, static_cast<Base*>(instance.type->CastTo(Engine::TypeOf<Base>(), instance.object.get()))};
}

/// Adds the member's value if it is declared as a `T`, or as a pointer or handle to one.
template <class T, class Value>
void AddIfDeclaredAs(std::vector<T*>& values, Value&& value) {
    if constexpr (std::is_lvalue_reference_v<Value> && std::is_convertible_v<std::remove_reference_t<Value>*, T*>) {
        values.push_back(&value);
    } else if constexpr (requires { values.push_back(std::addressof(*value)); }) {
        values.push_back(value ? std::addressof(*value) : nullptr);
    }
}

template <bool Fields, class T, class Object, class... Members>
void AddMembers(std::vector<T*>& values, Object& object, const std::tuple<Members...>& members) {
    const auto add = [&]<class Member>(Member member) {
        if constexpr (std::is_member_object_pointer_v<Member> == Fields)
            AddIfDeclaredAs(values, std::invoke(member, object));
    };
    std::apply([&](Members... member) { (add(member), ...); }, members);
}

}  // namespace Detail

/// One instance of each concrete subclass, in order of class name, shared by all callers.
template <class T>
std::vector<std::shared_ptr<T>> GetInstanceForEachSubclass() {
    std::vector<std::shared_ptr<T>> instances;
    for (const auto& instance : Detail::SharedInstances(Engine::TypeOf<T>()))
        instances.push_back(Detail::AsBase<T>(instance));
    return instances;
}

template <class Base, class KeyAccessor>
auto GetKeyForEachSubclass(KeyAccessor keyAccessor) {
    std::vector<std::decay_t<std::invoke_result_t<KeyAccessor&, Base&>>> keys;
    for (const auto& instance : GetInstanceForEachSubclass<Base>()) keys.push_back(std::invoke(keyAccessor, *instance));
    return keys;
}

/// A new instance of the one subclass with that key. Throws `std::invalid_argument` for none, `std::logic_error` for
/// several.
template <class Base, class KeyAccessor, class Key>
std::shared_ptr<Base> CreateInstanceOfSubclassByKey(KeyAccessor keyAccessor, const Key& keyValue) {
    const Engine::TypeInfo* found = nullptr;
    for (const auto& instance : Detail::SharedInstances(Engine::TypeOf<Base>())) {
        if (std::invoke(keyAccessor, *Detail::AsBase<Base>(instance)) != keyValue) continue;
        if (found) throw std::logic_error(fmt::format("{} and {} have the same key", found->name, instance.type->name));
        found = instance.type;
    }
    if (!found) {
        throw std::invalid_argument(
            fmt::format("Subclass of {0} with key {1} not found", Engine::PlainTypeName(typeid(Base)), keyValue));
    }
    return Detail::AsBase<Base>({found, CreateInstanceWithParameterlessConstructor(*found)});
}

/// The object's members that are declared as a `T`, or as a pointer or handle to one (null where that is empty): first
/// the properties, then the fields. The class lists its accessors and data members itself:
///
///     static auto PublicMembers() { return std::tuple(&Settings::Speed, &Settings::range); }
///     static auto PrivateMembers() { return std::tuple(&Settings::_seed); }  // if it has any
template <class T, class Object>
std::vector<T*> GetValuesForTProperties(Object& objectWithProperties, bool includePrivate = false,
                                        bool includeFields = false) {
    std::vector<T*> values;
    const auto addAll = [&]<bool Fields>(std::bool_constant<Fields>) {
        Detail::AddMembers<Fields>(values, objectWithProperties, Object::PublicMembers());
        if constexpr (requires { Object::PrivateMembers(); }) {
            if (includePrivate) Detail::AddMembers<Fields>(values, objectWithProperties, Object::PrivateMembers());
        }
    };
    addAll(std::false_type());
    if (includeFields) addAll(std::true_type());
    return values;
}

}  // namespace Template::Tools::ReflectionTools
