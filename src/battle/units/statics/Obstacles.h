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

    Engine::Ref<Engine::Collider> trunkCollider;           ///< what it falls on
    std::vector<Engine::Ref<Engine::Collider>> colliders;  ///< switched off before it falls
    Engine::Ref<Engine::NavigationObstacle> obstacle;
    std::string destroyEffectName = "TreeFall";  ///< may be empty
    bool removeNoiseOnFallDown = true;           ///< stills its leaves
    std::string noiseProperty = "_Wind_Noise_Scale";
};

/// A fence or the like, which any unit but a soldier flattens by entering its trigger.
class DemolishedByUnits : public StaticUnit {
public:
    static void Describe(Engine::Fields<DemolishedByUnits>& fields);

    void OnTriggerEnter(const Engine::Ref<Engine::Collider>& other) override;

private:
    void OnDied() override;

    std::string destroyEffectName = "RunOver";  ///< may be empty
};

}  // namespace GameCore
