#pragma once

#include "battle/units/explosions/ExplodingBaseBehaviour.h"

namespace GameCore {

class BaseUnit;
class ContactDetector;
class SceneEventTrigger;
class Unit;

namespace UI {
class AlarmIco;
}

/// Blows up some time after the unit on its object has died.
class ExplodingBehaviour : public ExplodingBaseBehaviour {
public:
    static void Describe(Engine::Fields<ExplodingBehaviour>& fields);

    /// The unit on its object, looked up the first time.
    const Engine::Ref<BaseUnit>& CurrentUnit();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnUnitDied(const Engine::Ref<BaseUnit>& unit);
    Engine::Routine Explode(Engine::Ref<BaseUnit> unit);

    Engine::Ref<Engine::SceneObject> model;
    Engine::Ref<Engine::SceneObject> explodedModel;  ///< takes the model's place; without it the whole object goes
    bool _dontDisableSceneObject = false;
    float delay = 0;                  ///< s
    int percentDamage = 0;            ///< unless 0: the damage for each whole 100 of the unit's full hit points
    bool allowDamageAsPlayer = true;  ///< the blast is the player's if the killing hit was
    Engine::Ref<BaseUnit> baseUnit;
};

/// Counts down over the unit on its object, and then blows up.
class SelfDetonation : public ExplodingBaseBehaviour {
public:
    static void Describe(Engine::Fields<SelfDetonation>& fields);

    /// The trigger does the same.
    void StartDetonation();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine Countdown();
    void HurtOwner();

    float delay = 0;          ///< s
    bool instantKill = true;  ///< or else its unit only takes the blast's damage
    Engine::Ref<SceneEventTrigger> trigger;
    std::vector<Engine::Ref<Engine::SceneObject>> forDisable;
    Engine::Vector3 icoOffset;  ///< m from the unit's bar point, along the world's axes
    Engine::Ref<UI::AlarmIco> alarmIco;
    Engine::Ref<BaseUnit> ownerUnit;
};

/// Blows up, once, when the unit on its object touches an enemy or is killed.
class SelfDetonation_Contact : public ExplodingBaseBehaviour, public IUniqueDesignation {
public:
    static void Describe(Engine::Fields<SelfDetonation_Contact>& fields);

    void Detonate(bool killOwner);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnTouched(const Engine::Ref<ContactDetector>& detector, const Engine::Ref<Engine::Collider>& other);
    void OnUnitDied(const Engine::Ref<BaseUnit>& unit);

    Engine::Ref<ContactDetector> contact;
    bool detonateWhenUnitDie = true;
    std::vector<Engine::Ref<Engine::SceneObject>> forDisable;
    Engine::Vector3 icoOffset;  ///< m from the unit's bar point, along the world's axes

    bool isDetonated = false;
    Engine::Ref<Unit> ownerUnit;
    Engine::Ref<UI::AlarmIco> alarmIco;
};

}  // namespace GameCore
