#pragma once

#include <string>
#include <vector>

#include "battle/cannon/records/BulletType.h"
#include "engine/scene/Component.h"

namespace Engine {
struct Contact;
}

namespace GameCore {

/// The templates from which one kind of projectile's hit on one surface is drawn.
struct LinkedHitData {
    using Templates = std::vector<Engine::Ref<Engine::SceneObject>>;

    static void Describe(Engine::Fields<LinkedHitData>& fields);

    /// None from an empty list.
    Engine::Ref<Engine::SceneObject> GetRandomHitEffect() const;
    Engine::Ref<Engine::SceneObject> GetRandomDecalEffect() const;
    Engine::Ref<Engine::SceneObject> GetRandomDecal() const;
    /// Without the decals.
    Templates GetAllEffects() const;

    BulletType initiatorType = BulletType::Projectile;
    Templates hitEffects;
    Templates decalEffects;
    Templates decals;
};

/// A surface and what each kind of projectile does to it.
struct HitData {
    static void Describe(Engine::Fields<HitData>& fields);

    const LinkedHitData* GetHitData(BulletType bulletType) const;
    /// Each call draws anew. None for a kind without an entry.
    Engine::Ref<Engine::SceneObject> GetHitEffect(BulletType bulletType) const;
    Engine::Ref<Engine::SceneObject> GetDecalEffect(BulletType bulletType) const;
    Engine::Ref<Engine::SceneObject> GetDecal(BulletType bulletType) const;
    LinkedHitData::Templates GetAllEffects() const;

    std::string name;
    std::vector<std::string> linkedMaterials;  ///< of colliders and meshes
    std::vector<std::string> linkedTextures;   ///< layers of the terrain
    std::vector<LinkedHitData> effects;
};

/// Chooses the look of a hit by what was hit. In the registry. The first matching surface wins.
class HitEffectConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<HitEffectConfig>& fields);

    const std::vector<HitData>& Datas() const { return _hitEffects; }
    const std::string& DefaultHitEffectName() const { return _defaultHitEffectName; }
    const HitData* DefaultHitEffect() const { return GetData(_defaultHitEffectName); }

    const HitData* GetData(const std::string& name) const;
    const HitData* GetDataByMaterial(const std::string& material) const;
    const HitData* GetDataByTexture(const std::string& texture) const;
    /// For a projectile's contact: by an override on the collider or its body, by the material there, or the default.
    const HitData* GetData(const Engine::Contact& contact) const;

private:
    const HitData* GetOverridden(const Engine::Collider& collider) const;

    std::string _defaultHitEffectName;
    std::vector<HitData> _hitEffects;
};

/// Names the surface of its object outright, and another for the wreck.
class HitEffectOverride : public Engine::Component {
public:
    static void Describe(Engine::Fields<HitEffectOverride>& fields);

    const std::string& HitEffectName() const;
    /// Bound to the owner's death in its template.
    void Death() { _isDead = true; }

private:
    std::string _hitEffectName;
    std::string _hitEffectNameAfterDeath;  ///< empty keeps the other
    bool _isDead = false;
};

}  // namespace GameCore
