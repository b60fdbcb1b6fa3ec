#pragma once

#include "game/economy/ResourcePack.h"
#include "toolkit/pools/SimplePool.h"

namespace Engine {
class Label;
class Transform;
}  // namespace Engine

namespace GameCore {

class SpriteSwitcher;

/// One resource as an icon and an amount.
class UIResource : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIResource>& fields);

    /// The switcher's states are the type names: "SoftCurrency", "HardCurrency", "EnergyCurrency", "PlayerEXP".
    void Set(const Resource& resource);

private:
    Engine::Ref<Engine::Label> text;
    Engine::Ref<SpriteSwitcher> spriteSwitcher;
};

/// A pack as a row of icons, gold first; the cells are kept for the next pack.
class UIResourceReward : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIResourceReward>& fields);

    void Set(const ResourcePack& pack);
    void Set(const Resource& resource);

private:
    Engine::Ref<UIResource> resourcePrefab;
    Engine::Ref<Engine::Transform> holder;
    DunmarTools::SimplePool<UIResource> resourcesPool;
};

}  // namespace GameCore
