#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine

namespace GameCore {

/// Puts the centre of mass of its object's rigid body at a chosen point.
class CenterOfMass : public Engine::Component {
public:
    static void Describe(Engine::Fields<CenterOfMass>& fields);

    Engine::Vector3 Position() const { return position; }
    void SetPosition(Engine::Vector3 value);

protected:
    void OnCreated() override;

private:
    void OnLateFrame() override;

    Engine::Vector3 position;  ///< m, in the body's space
    bool debug = false;        ///< marks the point while debug lines are shown
    Engine::Ref<Engine::Rigidbody> rb;
};

}  // namespace GameCore
