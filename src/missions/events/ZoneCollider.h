#pragma once

#include <vector>

#include "battle/units/Team.h"
#include "engine/content/Enum.h"
#include "missions/events/GameEvents.h"

namespace GameCore {

class Unit;

enum class ColliderInteractionType { OnEnter, OnExit };

/// A unit has entered or left a zone.
struct OnColliderEventArgs : EventArgs {
    OnColliderEventArgs(Engine::Ref<GameCore::Unit> unit, ColliderInteractionType type)
        : Unit(std::move(unit)), TriggerType(type) {}

    Engine::Ref<GameCore::Unit> Unit;
    ColliderInteractionType TriggerType;
};

/// Keeps the list of the units in the trigger volume on its object, which it knows by their "UnitBody" colliders.
class ZoneCollider : public Engine::Component {
public:
    enum class CheckType { AllUnits, ConcreteUnits, Team };

    static void Describe(Engine::Fields<ZoneCollider>& fields);

    /// In order of entry, reported or not.
    const std::vector<Engine::Ref<Unit>>& UnitsInside() const { return _unitsInside; }

    /// Whether the zone reports this unit.
    bool NeedSend(const Engine::Ref<Unit>& unit) const;

    void OnTriggerEnter(const Engine::Ref<Engine::Collider>& other) override;
    void OnTriggerExit(const Engine::Ref<Engine::Collider>& other) override;

    Engine::Event<std::shared_ptr<const OnColliderEventArgs>> OnTriggerInteraction;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Remove(const Engine::Ref<Unit>& unit);
    void Report(const Engine::Ref<Unit>& unit, ColliderInteractionType type) const;

    CheckType _checkType = CheckType::AllUnits;
    Team _team;                             ///< reported with `Team`
    std::vector<Engine::Ref<Unit>> _units;  ///< reported with `ConcreteUnits`
    std::vector<Engine::Ref<Unit>> _unitsInside;
};
ENUM_NAMES(ZoneCollider::CheckType, AllUnits, ConcreteUnits, Team);

}  // namespace GameCore
