#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

namespace Engine {

/// The names and numbers of an enumeration, in the order listed.
class EnumTable {
public:
    template <class E>
    EnumTable(const char* typeName, const char* names, std::initializer_list<E> values) : EnumTable(typeName, names) {
        for (E value : values) _values.push_back(static_cast<int>(value));
    }

    const std::string& TypeName() const { return _typeName; }
    const std::vector<std::string>& Names() const { return _names; }
    const std::vector<int>& Values() const { return _values; }

    std::string NameOf(int value) const;  ///< the number, if it has no name
    std::optional<int> ValueOf(std::string_view name) const;

private:
    EnumTable(const char* typeName, const char* names);

    std::string _typeName;
    std::vector<std::string> _names;
    std::vector<int> _values;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumTableOf(value); };

template <NamedEnum E>
std::string EnumName(E value) {
    return EnumTableOf(value).NameOf(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    if (const auto value = EnumTableOf(E{}).ValueOf(name)) return static_cast<E>(*value);
    return std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (int value : EnumTableOf(E{}).Values()) values.push_back(static_cast<E>(value));
    return values;
}

}  // namespace Engine

template <Engine::NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
    auto format(E value, auto& context) const {
        return fmt::formatter<std::string_view>::format(Engine::EnumName(value), context);
    }
};

/// Lists an enumeration's names, in its namespace (after the class, for a nested one): `ENUM_NAMES(Side, Left, Right);`
/// It can then be a content field, and fmt prints its name.
#define ENUM_NAMES(Type, ...)                                                       \
    [[maybe_unused]] inline const ::Engine::EnumTable& EnumTableOf(Type) {          \
        using enum Type;                                                            \
        static const ::Engine::EnumTable table(#Type, #__VA_ARGS__, {__VA_ARGS__}); \
        return table;                                                               \
    }                                                                               \
    static_assert(std::is_enum_v<Type>)
