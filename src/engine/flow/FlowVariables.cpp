/*
 * Keeps named flow values in two ways behind one interface: in an ordered map in memory, or in the
 * preferences. The map keeps each value as it was set, while the saved kind reduces it to an int,
 * a float or a string and parses the text again on reading, so a type may change on the way.
 */
#include "engine/flow/FlowVariables.h"

#include <fmt/format.h>

#include "engine/storage/Preferences.h"

namespace Engine {

bool FlowVariables::IsDefined(std::string_view name) const { return _values.contains(std::string(name)); }

FlowValue FlowVariables::Get(std::string_view name) const {
    if (const FlowValue* value = _values.TryGet(std::string(name))) return *value;
    throw std::runtime_error(fmt::format("No variable '{}' is defined", name));
}

void FlowVariables::Set(std::string_view name, FlowValue value) {
    _values.insert_or_assign(std::string(name), std::move(value));
}

FlowVariables FlowVariables::FromContent(const ContentNode& node) {
    FlowVariables variables;
    // Goes through `Set`, so if a name comes twice the later value wins.
    for (const auto& [key, value] : node.Entries()) variables.Set(key.Text(), FlowValue::FromContent(value));
    return variables;
}

FlowVariables FlowVariables::Remapped(const Remapper& remapper) const {
    FlowVariables copy;
    for (const auto& [name, value] : _values) copy.Set(name, value.Remapped(remapper));
    return copy;
}

namespace {
std::string SavedKey(std::string_view name) { return fmt::format("{}{}", SavedFlowVariables::KeyPrefix, name); }
}  // namespace

bool SavedFlowVariables::IsDefined(std::string_view name) const { return Preferences::HasKey(SavedKey(name)); }

FlowValue SavedFlowVariables::Get(std::string_view name) const {
    if (!IsDefined(name)) throw std::runtime_error(fmt::format("No saved variable '{}' is defined", name));
    // The type is worked out anew from the text: a saved string `12` comes back as the int 12.
    return FlowValue::FromContent(ContentNode().WithText(Preferences::AsText(SavedKey(name))));
}

void SavedFlowVariables::Set(std::string_view name, FlowValue value) {
    const std::string key = SavedKey(name);
    // A flag is stored as the int 1 or 0. Reading it with `As<bool>` still works, since a nonzero
    // number counts as true.
    if (value.Type() == typeid(int) || value.Type() == typeid(bool)) return Preferences::SetInt(key, value.As<int>());
    // A double is narrowed to float and may lose digits.
    if (value.Type() == typeid(float) || value.Type() == typeid(double))
        return Preferences::SetFloat(key, value.As<float>());
    if (value.Type() == typeid(std::string)) return Preferences::SetString(key, value.As<std::string>());
    // An empty value ends here as well, so setting one does not remove the saved name.
    throw std::runtime_error(
        fmt::format("A saved variable holds a number, a flag or a text, not {}", value.ToString()));
}

}  // namespace Engine
