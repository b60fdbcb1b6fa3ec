/*
 * Keeps factors by key and multiplies them afresh on request. The event follows each change to the
 * map, so handlers read the new product.
 */
#include "toolkit/maths/VariableMultiplier.h"

namespace GameCore {

float VariableMultiplier::TotalMultiplier() const {
    float total = 1.0f;
    for (const auto& [key, multiplier] : _multipliers) total *= multiplier;
    return total;
}

void VariableMultiplier::SetMultiplier(const std::string& key, float multiplier) {
    _multipliers[key] = multiplier;
    MultiplierChangedEvent.Raise(*this);
}

bool VariableMultiplier::TryRemoveDamageMultiplier(const std::string& key, float& multiplier) {
    const float* found = _multipliers.TryGet(key);
    multiplier = found ? *found : 0.0f;
    if (!found) return false;
    // The pointer leads into the map, so the factor is copied out before this.
    _multipliers.erase(key);
    MultiplierChangedEvent.Raise(*this);
    return true;
}

}  // namespace GameCore
