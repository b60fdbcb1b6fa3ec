/*
 * Changes an amount under its rules and raises OnChanged for each accepted change, and scales
 * amounts by a float without overflowing.
 */
#include "game/economy/Resource.h"

#include <cmath>
#include <limits>

#include "engine/core/Text.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

void Resource::SetValue(int64_t value) {
    if (value == _value || (_isUnlimited && value < _value)) return;

    // A drop from 10 to 4 carries -6, but one from 10 to 0 carries 0.
    const int64_t change = value > 0 ? value - _value : 0;
    _value = std::max<int64_t>(value, 0);
    OnChanged.Raise(change);
}

void Resource::SetIsUnlimited(bool isUnlimited) {
    if (isUnlimited == _isUnlimited) return;
    _isUnlimited = isUnlimited;
    OnChanged.Raise(0);
}

void Resource::Clear() {
    _value = 0;
    _isUnlimited = false;
    OnChanged.Raise(0);
}

std::string Resource::Name() const { return Loc::Localized(fmt::format("Resource.{0}", _key)); }

std::string Resource::ToString() const { return Engine::Text::Number(_value, "N0"); }

int64_t ScaleAmount(int64_t amount, float factor) {
    using Limits = std::numeric_limits<int64_t>;
    const float product = static_cast<float>(amount) * factor;
    if (std::isnan(product)) return 0;
    // As a float the largest int64_t rounds up to 2^63, which the type cannot hold, so equality
    // must saturate too.
    if (product >= static_cast<float>(Limits::max())) return Limits::max();
    if (product <= static_cast<float>(Limits::min())) return Limits::min();
    return static_cast<int64_t>(product);
}

}  // namespace GameCore
