#pragma once

#include <optional>

#include "battle/cannon/bullets/PhysicsBullet.h"

namespace GameCore {

/// The heavy bomb of the gliding-bomb run: it hangs under its plane, then falls and is steered sideways and along its
/// line by the player's stick.
class GlidingBomb : public PhysicsBullet {
public:
    static void Describe(Engine::Fields<GlidingBomb>& fields);

    /// Kinematic, without gravity, until it is shot.
    void SetAttached();

    const Engine::Ref<Engine::SceneObject>& Camera() const { return _camera; }

    /// None while the stick is not held.
    std::optional<Engine::Vector2> Input;
    bool IsAttached = false;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnContact(const Engine::Contact& contact) override;
    void Set(const DamagePtr& damageData, const PhysicsBulletData& data) override;

private:
    float _acceleration = 1;  ///< m/s² for a full deflection
    Engine::Ref<Engine::SceneObject> _camera;
};

}  // namespace GameCore
