#pragma once

#include <string>
#include <vector>

#include "battle/units/statics/StaticUnit.h"

namespace Engine {
class NavigationObstacle;
}

namespace GameCore {

/// Topples when it is destroyed, by the kinematic rigid body on its object, and then lies out of everybody's way.
class Tree : public StaticUnit {
public:
    static void Describe(Engine::Fields<Tree>& fields);

private:
    void OnDied() override;
    Engine::Routine Topple();

    Engine::Ref<Engine::Collider> _trunkCollider;           ///< what it falls on
    std::vector<Engine::Ref<Engine::Collider>> _colliders;  ///< switched off before it falls
    Engine::Ref<Engine::NavigationObstacle> _obstacle;
    std::string _destroyEffectName = "TreeFall";  ///< may be empty
    bool _removeNoiseOnFallDown = true;           ///< stills its leaves
    std::string _noiseProperty = "_Wind_Noise_Scale";
};

/// A fence or the like, which any unit but a soldier flattens by entering its trigger.
class DemolishedByUnits : public StaticUnit {
public:
    static void Describe(Engine::Fields<DemolishedByUnits>& fields);

    void OnTriggerEnter(const Engine::Ref<Engine::Collider>& other) override;

private:
    void OnDied() override;

    std::string _destroyEffectName = "RunOver";  ///< may be empty
};

}  // namespace GameCore
