#pragma once

#include <vector>

#include "battle/units/modules/UnitModule.h"

namespace GameCore {

class DamageZoneCrane;
class RadiusScale;
class Unit;

namespace UnitModules {

struct HealModuleData {
    static void Describe(Engine::Fields<HealModuleData>& fields);

    float healAmount = 5;  ///< % of the patient's full hit points, each time
    float healAmountBroken = 2.5f;
    float healRadius = 24;  ///< m
    float healRadiusBroken = 12;
    float interval = 1;  ///< s
};

/// Repairs the friends round its unit. A hit on the crane breaks it: it then heals less, and less far.
class HealModule : public UnitModule {
public:
    static void Describe(Engine::Fields<HealModule>& fields);

    /// m
    float Radius() const { return IsDead() ? moduleData.healRadiusBroken : moduleData.healRadius; }
    /// %
    float HealAmount() const { return IsDead() ? moduleData.healAmountBroken : moduleData.healAmount; }

    void Die() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct UnitDeltaHeal {
        Engine::Ref<Unit> unit;
        float delta = 0;  ///< the fraction of a hit point that it is owed
    };

    void OnFrame() override;
    std::vector<Engine::Ref<Unit>> FindFriends() const;
    void DetectUnits();
    void HealUnits();
    void ShowRadius(float radius);
    /// On the unit's bar, if it has one by now.
    static void ShowHealIcon(const Engine::Ref<Unit>& unit, bool show);

    Engine::Ref<Unit> ownerUnit;
    HealModuleData moduleData;
    Engine::Ref<DamageZoneCrane> Crane;
    std::vector<Engine::Ref<Engine::SceneObject>> activateOnDeath;
    std::vector<Engine::Ref<Engine::SceneObject>> deactivateOnDeath;
    std::vector<Engine::Ref<RadiusScale>> radialEffects;

    std::vector<UnitDeltaHeal> unitsInside;
    float detectTimer = 0;  ///< the game time of the next look round
    float healTimer = 0;
};

}  // namespace UnitModules
}  // namespace GameCore
