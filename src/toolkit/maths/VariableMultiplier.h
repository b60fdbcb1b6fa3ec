#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"

namespace GameCore {

/// A product of named factors.
class VariableMultiplier {
public:
    const Engine::OrderedMap<std::string, float>& Multipliers() const { return _multipliers; }
    /// 1 without factors.
    float TotalMultiplier() const;

    void SetMultiplier(const std::string& key, float multiplier);
    /// Gives the removed factor, or 0 and false if there is none.
    bool TryRemoveDamageMultiplier(const std::string& key, float& multiplier);

    Engine::Event<const VariableMultiplier&> MultiplierChangedEvent;

private:
    Engine::OrderedMap<std::string, float> _multipliers;
};

}  // namespace GameCore
