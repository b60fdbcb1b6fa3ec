#pragma once

#include <string>
#include <vector>

#include "battle/units/UnitData.h"
#include "battle/units/statics/StaticUnit.h"

namespace Engine {
class ParticleSystem;
class Rigidbody;
}  // namespace Engine

namespace GameCore {

/// A store of fuel. A shell sets it off at once; a blast sets it alight, and it goes up a little later. The explosion
/// itself is an `ExplodingBehaviour` beside it.
class Barrel : public StaticUnit, public IDataReceiver<UnitData> {
public:
    static void Describe(Engine::Fields<Barrel>& fields);

    void SetData(const UnitData& data) override;
    void Set() override;
    void TakeDamage(const DamagePtr& damage) override;

private:
    Engine::Routine Burn();
    void OnDied() override;

    float delay = 0;                                           ///< s that it burns
    std::vector<Engine::Ref<Engine::ParticleSystem>> effects;  ///< inactive until it burns
    std::string decalEffect = "GroundFire";                    ///< left on the ground; may be empty
    bool delayedDeathState = false;
};

/// Goes off under a vehicle that enters its trigger.
class Mine : public Barrel {
public:
    static void Describe(Engine::Fields<Mine>& fields);

    /// The body that laid it never sets it off.
    void Setup(const Engine::Ref<Engine::Rigidbody>& initiator) { _initiatorRB = initiator; }

    void OnTriggerEnter(const Engine::Ref<Engine::Collider>& other) override;

private:
    bool IsSetOffBy(const Engine::Rigidbody& body) const;

    bool isTriggeredFriendlyOnly = true;  ///< only the player's allies set it off
    Engine::Ref<Engine::Rigidbody> _initiatorRB;
};

}  // namespace GameCore
