#pragma once

#include <cstdint>
#include <string>

#include "engine/content/Enum.h"
#include "engine/core/Event.h"

namespace GameCore {

/// Silver, gold, energy and experience.
enum class ResourceType { SoftCurrency, HardCurrency, EnergyCurrency, PlayerEXP };
ENUM_NAMES(ResourceType, SoftCurrency, HardCurrency, EnergyCurrency, PlayerEXP);

/// An amount of one resource. A copy has no subscribers.
class Resource {
public:
    Resource() = default;
    Resource(ResourceType key, int64_t value) : _key(key), _value(value) {}

    ResourceType Key() const { return _key; }

    int64_t Value() const { return _value; }
    /// Never stores less than 0, and ignores a decrease while unlimited.
    void SetValue(int64_t value);

    bool IsUnlimited() const { return _isUnlimited; }
    void SetIsUnlimited(bool isUnlimited);

    bool IsNotEmpty() const { return _value > 0 || _isUnlimited; }
    /// Makes it 0 and limited.
    void Clear();

    /// Localised.
    std::string Name() const;
    /// The amount with group separators.
    std::string ToString() const;

    /// Carries the change of the amount; 0 when it fell to nothing, was cleared, or only the unlimited flag changed.
    Engine::Event<int64_t> OnChanged;

private:
    ResourceType _key = ResourceType::SoftCurrency;
    int64_t _value = 0;
    bool _isUnlimited = false;
};

/// `amount` times `factor` in single precision, cut towards zero. Saturates, and gives 0 for a NaN.
int64_t ScaleAmount(int64_t amount, float factor);

}  // namespace GameCore
