/*
 * Turns content into typed flow values, and holds the conversions and comparisons that depend on
 * the type a value holds. The methods probe the stored `std::any` with pointer casts, which give
 * null on a mismatch instead of throwing, and then try the next type. `Number` widens the numeric
 * types and flags to double; equality, the log text and the `As` template in the header all rest
 * on it.
 */
#include "engine/flow/FlowValue.h"

#include <charconv>

#include "engine/content/Fields.h"
#include "engine/content/Types.h"

namespace Engine {

void Detail::ThrowFlowCast(const std::type_info& held, const std::type_info& wanted) {
    throw std::runtime_error(
        fmt::format("A flow value of type {} cannot be read as {}", PlainTypeName(held), PlainTypeName(wanted)));
}

namespace {

template <class T>
bool Parse(const std::string& text, T& value) {
    // The whole text must be used up: `12a` stops at the `a` and is refused, and so is an empty
    // text. A number out of range is an error too, so `3000000000` fails as an int and is then
    // tried as a float.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

}  // namespace

FlowValue FlowValue::FromContent(const ContentNode& node) {
    if (node.IsNull()) return {};
    if (node.IsList()) {
        FlowList list;
        for (const ContentNode& item : node.Items()) list.push_back(FromContent(item));
        return list;
    }
    if (node.IsMap()) {
        FlowDictionary dictionary;
        for (const auto& [key, value] : node.Entries())
            dictionary.entries.emplace_back(FromContent(key), FromContent(value));
        return dictionary;
    }
    const std::string& text = node.Text();
    // Whole numbers go first because the float parse would take them as well: `3` becomes an int,
    // while `3.5` stops the int parse at the dot and becomes a float. `+5` fits neither, since
    // `from_chars` takes no plus sign, and stays a text.
    if (int whole = 0; Parse(text, whole)) return whole;
    if (float number = 0; Parse(text, number)) return number;
    if (text == "true" || text == "false") return text == "true";
    return text;
}

// A reference to nothing and a value that is no reference give the same result here; `Type` tells
// them apart.
Ref<SceneMember> FlowValue::Member() const {
    const auto* member = std::any_cast<Ref<SceneMember>>(&_value);
    return member ? *member : Ref<SceneMember>();
}

FlowValue FlowValue::Remapped(const Remapper& remapper) const {
    if (const auto* member = std::any_cast<Ref<SceneMember>>(&_value)) {
        Ref<SceneMember> copy;
        Codec<Ref<SceneMember>>::Copy(*member, copy, remapper);
        return copy;
    }
    // The list is rebuilt item by item, so references in nested lists are turned too and this
    // value's own list stays as it was.
    if (const auto* list = std::any_cast<FlowList>(&_value)) {
        FlowList copy;
        for (const FlowValue& item : *list) copy.push_back(item.Remapped(remapper));
        return copy;
    }
    return *this;
}

// Throws for an empty value as for any other type without a number, so callers rule out empty
// first.
double FlowValue::Number() const {
    if (const auto* whole = std::any_cast<int>(&_value)) return *whole;
    if (const auto* number = std::any_cast<float>(&_value)) return *number;
    if (const auto* number = std::any_cast<double>(&_value)) return *number;
    if (const auto* flag = std::any_cast<bool>(&_value)) return *flag ? 1 : 0;
    Detail::ThrowFlowCast(Type(), typeid(double));
}

bool FlowValue::operator==(const FlowValue& other) const {
    // Two empty values are equal, but empty does not equal 0, false or an empty text. Past this
    // line both sides hold something.
    if (IsEmpty() || other.IsEmpty()) return IsEmpty() == other.IsEmpty();
    const auto numeric = [](const std::type_info& type) {
        return type == typeid(int) || type == typeid(float) || type == typeid(double) || type == typeid(bool);
    };
    // Numbers compare across types, as doubles: int 1 equals float 1 and also the flag true.
    if (numeric(Type()) && numeric(other.Type())) return Number() == other.Number();
    if (Type() != other.Type()) return false;
    if (const auto* text = std::any_cast<std::string>(&_value))
        return *text == *std::any_cast<std::string>(&other._value);
    if (const auto* member = std::any_cast<Ref<SceneMember>>(&_value)) return *member == other.Member();
    // Lists, dictionaries and other held types end here, so a list is unequal even to itself.
    return false;
}

std::string FlowValue::ToString() const {
    if (IsEmpty()) return "none";
    if (const auto* text = std::any_cast<std::string>(&_value)) return *text;
    if (const auto* member = std::any_cast<Ref<SceneMember>>(&_value)) {
        // A reference to nothing prints like an empty value, although `IsEmpty` is false for it.
        return *member ? (*member)->GetObject()->Path() : "none";
    }
    if (const auto* list = std::any_cast<FlowList>(&_value)) return fmt::format("a list of {}", list->size());
    // Flags are left out here, though `Number` would take them, so that they print as true or
    // false and not as 1 or 0.
    const auto numeric = Type() == typeid(int) || Type() == typeid(float) || Type() == typeid(double);
    if (numeric) return fmt::format("{}", Number());
    if (const auto* flag = std::any_cast<bool>(&_value)) return *flag ? "true" : "false";
    return PlainTypeName(Type());
}

}  // namespace Engine
