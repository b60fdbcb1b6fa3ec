#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace GameCore {

class UISpecialAbilityButton;

/// A mission's special ability: earned in the battle and started from a button of the gun's HUD.
class ISpecialAbility {
public:
    /// Cuts a run short once it holds. May be empty.
    using StopCondition = std::function<bool()>;

    virtual ~ISpecialAbility() = default;

    virtual bool IsAvailable() const = 0;
    /// The HUD makes one of these for the ability.
    virtual Engine::Ref<UISpecialAbilityButton> ActivateAbilityButtonTemplate() const = 0;
    virtual Engine::Routine Run(StopCondition stopCondition) = 0;

    Engine::Event<Engine::Ref<ISpecialAbility>> IsAvailableChangedEvent;
};

/// The scene component that an ability is.
class SpecialAbilityBase : public Engine::Component, public ISpecialAbility {
public:
    static void Describe(Engine::Fields<SpecialAbilityBase>& fields);

    bool IsAvailable() const override { return _isAvailable; }
    /// Raises `IsAvailableChangedEvent` when it changes.
    void SetIsAvailable(bool available);

private:
    bool _isAvailable = false;
};

}  // namespace GameCore
