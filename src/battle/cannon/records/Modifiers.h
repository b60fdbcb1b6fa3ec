#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GameCore {

/// Named additions to a stat. Each source (an upgrade, a crew ability, a condition) has one entry, so none stacks.
class Modifiers {
public:
    Modifiers() = default;

    /// The sum of the entries; 0 without any.
    float Value() const { return _value; }

    /// Replaces an earlier entry of that name.
    void AddModifier(std::string_view key, float value);
    bool RemoveModifier(std::string_view key);
    bool HasAny() const { return !_modifiers.empty(); }
    void Clear();

protected:
    explicit Modifiers(float emptyValue) : _emptyValue(emptyValue), _value(emptyValue) {}

private:
    void RecalculateValue();

    std::vector<std::pair<std::string, float>> _modifiers;
    float _emptyValue = 0;
    float _value = 0;
};

/// Named factors of a stat: 1 while empty, otherwise the plain sum of the entries.
class PercentModifiers : public Modifiers {
public:
    PercentModifiers() : Modifiers(1) {}
};

/// To two decimals, halves to the even neighbour.
float Round2(float value);

/// A whole stat under both kinds of modifier: the scaled base is rounded down and the scaled addition up.
int ApplyModifiers(float base, const Modifiers& added, const PercentModifiers& percent);

}  // namespace GameCore
