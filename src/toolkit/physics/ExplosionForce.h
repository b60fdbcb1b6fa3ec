#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// Pushes every rigid body in range, its own object's aside, away from its object.
class ExplosionForce : public Engine::Component {
public:
    static void Describe(Engine::Fields<ExplosionForce>& fields);

    void Explode();

    int range = 0;  ///< m
    int force = 0;  ///< N, for one physics step
    bool playOnEnable = false;

protected:
    void OnEnabled() override;
};

}  // namespace GameCore
