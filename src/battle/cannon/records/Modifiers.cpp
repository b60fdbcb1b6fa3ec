/*
 * Keeps the named entries of a stat with a cached sum, and combines both kinds of modifier into a
 * whole number. Each change to the entries must end in RecalculateValue, since Value only returns
 * the cache.
 */
#include "battle/cannon/records/Modifiers.h"

#include "engine/core/Maths.h"

namespace GameCore {

void Modifiers::AddModifier(std::string_view key, float value) {
    const auto entry = std::ranges::find(_modifiers, key, &std::pair<std::string, float>::first);
    if (entry == _modifiers.end()) {
        _modifiers.emplace_back(key, value);
    } else {
        entry->second = value;
    }
    RecalculateValue();
}

bool Modifiers::RemoveModifier(std::string_view key) {
    const size_t removed = std::erase_if(_modifiers, [key](const auto& entry) { return entry.first == key; });
    RecalculateValue();
    return removed > 0;
}

void Modifiers::Clear() {
    _modifiers.clear();
    RecalculateValue();
}

void Modifiers::RecalculateValue() {
    // The empty value is dropped once an entry exists: a lone factor of 1.2 yields 1.2, not 2.2.
    _value = HasAny() ? 0 : _emptyValue;
    for (const auto& [key, value] : _modifiers) _value += value;
}

float Round2(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0); }

int ApplyModifiers(float base, const Modifiers& added, const PercentModifiers& percent) {
    // Base 101, addition 3 and factor 1.25 give 126 + 4 = 130. Round2 first removes float noise
    // that floor or ceil could turn into a whole point.
    const double scaledBase = std::floor(Round2(percent.Value() * base));
    const double scaledAddition = std::ceil(Round2(added.Value() * percent.Value()));
    return Engine::TruncateToInt(scaledBase + scaledAddition);
}

}  // namespace GameCore
