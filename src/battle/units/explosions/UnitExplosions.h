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

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnUnitDied(const Engine::Ref<BaseUnit>& unit);
    Engine::Routine Explode(Engine::Ref<BaseUnit> unit);

    Engine::Ref<Engine::SceneObject> _model;
    Engine::Ref<Engine::SceneObject> _explodedModel;  ///< takes the model's place; without it the whole object goes
    bool _dontDisableSceneObject = false;
    float _delay = 0;                  ///< s
    int _percentDamage = 0;            ///< unless 0: the damage for each whole 100 of the unit's full hit points
    bool _allowDamageAsPlayer = true;  ///< the blast is the player's if the killing hit was
};

/// Counts down over the unit on its object, and then blows up.
class SelfDetonation : public ExplodingBaseBehaviour {
public:
    static void Describe(Engine::Fields<SelfDetonation>& fields);

    /// The trigger does the same.
    void StartDetonation();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine Countdown();
    void HurtOwner();

    float _delay = 0;          ///< s
    bool _instantKill = true;  ///< or else its unit only takes the blast's damage
    Engine::Ref<SceneEventTrigger> _trigger;
    std::vector<Engine::Ref<Engine::SceneObject>> _forDisable;
    Engine::Vector3 _icoOffset;  ///< m from the unit's bar point, along the world's axes
    Engine::Ref<UI::AlarmIco> _alarmIco;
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

    Engine::Ref<ContactDetector> _contact;
    bool _detonateWhenUnitDie = true;
    std::vector<Engine::Ref<Engine::SceneObject>> _forDisable;
    Engine::Vector3 _icoOffset;  ///< m from the unit's bar point, along the world's axes

    bool _isDetonated = false;
    Engine::Ref<Unit> _ownerUnit;
    Engine::Ref<UI::AlarmIco> _alarmIco;
};

}  // namespace GameCore
