#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/economy/Resource.h"

namespace GameCore {

/// The templates of the effect that flies each resource to the header.
struct FlyingResources {
    static void Describe(Engine::Fields<FlyingResources>& fields);

    Engine::Ref<Engine::SceneObject> Get(ResourceType type) const;

    Engine::Ref<Engine::SceneObject> coin;
    Engine::Ref<Engine::SceneObject> gold;
    Engine::Ref<Engine::SceneObject> energy;
    Engine::Ref<Engine::SceneObject> exp;
};

/// The templates of the battle's effects, by key. In the registry.
class EffectCollection : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<EffectCollection>& fields);

    std::vector<Engine::Ref<Engine::SceneObject>> GetEffects() const;
    /// Logs an error and gives none for an empty or unknown key.
    Engine::Ref<Engine::SceneObject> GetEffect(const std::string& key) const;

    GameCore::FlyingResources FlyingResources;

private:
    std::map<std::string, Engine::Ref<Engine::SceneObject>> _effects;
};

}  // namespace GameCore
