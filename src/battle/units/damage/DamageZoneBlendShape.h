#pragma once

#include <optional>
#include <vector>

#include "battle/units/damage/DamageZone.h"
#include "engine/content/Bindings.h"
#include "toolkit/collections/RandomEnumerator.h"

namespace Engine {
class Mesh;
}

namespace GameCore {

/// Which dents show a level of damage.
class BlendShapeActivation {
public:
    virtual ~BlendShapeActivation() = default;
    virtual void SetActive(bool active) = 0;
};

class SingleBlendShape : public BlendShapeActivation {
public:
    static void Describe(Engine::Fields<SingleBlendShape>& fields);

    void SetActive(bool active) override;

    int BlendShapeIndex = 0;

private:
    Engine::Ref<Engine::Mesh> _skinnedMeshRenderer;
};

/// All of several dents at once.
class MultipleBlendShapes : public BlendShapeActivation {
public:
    static void Describe(Engine::Fields<MultipleBlendShapes>& fields);

    void SetActive(bool active) override;

    std::vector<SingleBlendShape> BlendShapes;
};

/// One more of several dents at each activation, in random order.
class RandomOrderBlendShapes : public MultipleBlendShapes {
public:
    void SetActive(bool active) override;

private:
    std::optional<::Template::Tools::RandomOrder> _order;
};

/// Looks the worse the more damage it has taken.
class DamageZoneBlendShape : public DamageZone {
public:
    /// The look of one range of the damage taken so far.
    struct DamageLevelSettings {
        static void Describe(Engine::Fields<DamageLevelSettings>& fields);

        bool CheckDamageInRange(float accumulatedDamage) const;
        void SetActive(bool active);
        /// Switches the objects, and fires the event when `active`.
        void SwitchObjects(bool active) const;

        Engine::Vector2 EnableWhenDamageInRange{1, 100};
        bool IgnoreMaxDamage = false;
        int BlendShapeIndex = 0;                                             ///< of the zone's mesh, if it has one
        std::shared_ptr<BlendShapeActivation> BlendShapeActivationSettings;  ///< if it has none
        std::vector<Engine::Ref<Engine::SceneObject>> DisableObjects;
        std::vector<Engine::Ref<Engine::SceneObject>> EnableObjects;
        Engine::Bindings ActivateEvent;
        bool IsActive = false;
    };

    static void Describe(Engine::Fields<DamageZoneBlendShape>& fields);

    void Effect(const DamagePtr& damage) override;

private:
    /// With a mesh, a level switches its objects at every hit within its range, and never back.
    Engine::Ref<Engine::Mesh> _meshRenderer;
    std::vector<DamageLevelSettings> _damageLevelSettings;
    float _accumulatedDamage = 0;
};

}  // namespace GameCore
