#pragma once

#include "engine/scene/Component.h"
#include "toolkit/pools/ObjectPool.h"
#include "toolkit/pools/PoolableTemplateProvider.h"

namespace Engine {
class Rigidbody;
}

namespace GameCore {

/// A spent case thrown out of a barrel, which lies a while and goes back to its pool.
class Sleeve : public Engine::Component, public IPoolableMark {
public:
    static void Describe(Engine::Fields<Sleeve>& fields);

    /// templates/Sleeves/<name>, loaded anew on every call. None if there is no such case.
    static Engine::Ref<Sleeve> GetTemplate(std::string_view name);

    /// Activates it and throws it along `direction`, spinning about its own up.
    void Force(Engine::Vector3 direction, float force);
    void Destroy();

    static inline Engine::Static<DunmarTools::ObjectPool<Sleeve>> Pool;

protected:
    void OnEnabled() override { currentlifeTime = 0; }
    void OnFrame() override;

private:
    Engine::Ref<Engine::Rigidbody> RigidBody() const;

    float _lifeTime = 3;  ///< s
    float currentlifeTime = 0;
    mutable Engine::Ref<Engine::Rigidbody> rigidBody;
};

}  // namespace GameCore
