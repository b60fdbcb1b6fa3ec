#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/physics/Physics.h"

/// Overlap queries through one shared buffer of limited length. Each appends to a list and returns how many it added.
namespace Template::PhysicsExtensions {

using ColliderRef = Engine::Ref<Engine::Collider>;

/// Runs a query into the start of `CollidersCache` and returns how many it has found.
using OverlapAction = std::function<int()>;

/// Without one, the component is looked for on the collider's own object.
template <class T>
using GetComponent = std::type_identity_t<std::function<Engine::Ref<T>(const ColliderRef&)>>;

/// 100 slots, unless set otherwise. What does not fit is lost, and an error logged.
std::vector<ColliderRef>& CollidersCache();
void SetCollidersCacheSize(int cacheSize);

/// What overlaps a box or sphere collider at its unscaled size, itself aside. Throws for any other kind.
int OverlapCollider(const ColliderRef& collider, std::vector<ColliderRef>& overlapResults, Engine::LayerMask whiteList,
                    Engine::Triggers queryTriggerInteraction = Engine::Triggers::Include);

namespace Detail {

int FillCache(const std::vector<ColliderRef>& found);
std::vector<ColliderRef> TakeFromCache(int count);

template <class T>
int AddComponents(const std::vector<ColliderRef>& colliders, std::vector<Engine::Ref<T>>& components,
                  const GetComponent<T>& getComponent) {
    const size_t before = components.size();
    for (const ColliderRef& collider : colliders) {
        const Engine::Ref<T> component = getComponent ? getComponent(collider) : collider->Get<T>();
        if (component && std::ranges::count(components, component) == 0) components.push_back(component);
    }
    return static_cast<int>(components.size() - before);
}

}  // namespace Detail

/// These add each component once.
template <class T>
int OverlapColliderToGetComponent(const ColliderRef& collider, std::vector<Engine::Ref<T>>& resultComponents,
                                  const GetComponent<T>& getComponent, Engine::LayerMask whiteList,
                                  Engine::Triggers queryTriggerInteraction = Engine::Triggers::Include) {
    std::vector<ColliderRef> colliders;
    OverlapCollider(collider, colliders, whiteList, queryTriggerInteraction);
    return Detail::AddComponents(colliders, resultComponents, getComponent);
}

template <class T>
int OverlapColliderToGetComponent(const OverlapAction& overlapAction, std::vector<Engine::Ref<T>>& resultComponents,
                                  const GetComponent<T>& getComponent = {}) {
    return Detail::AddComponents(Detail::TakeFromCache(overlapAction()), resultComponents, getComponent);
}

template <class T>
int OverlapSphereToGetComponent(Engine::Vector3 center, float radius, std::vector<Engine::Ref<T>>& resultComponents,
                                const GetComponent<T>& getComponent, Engine::LayerMask whiteList,
                                Engine::Triggers queryTriggerInteraction = Engine::Triggers::Include) {
    const OverlapAction query = [&] {
        return Detail::FillCache(Engine::Physics::OverlapSphere(center, radius, whiteList, queryTriggerInteraction));
    };
    return OverlapColliderToGetComponent(query, resultComponents, getComponent);
}

}  // namespace Template::PhysicsExtensions
