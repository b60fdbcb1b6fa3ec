#pragma once

#include <map>
#include <memory>

#include "battle/cannon/gun/CannonBase.h"

namespace GameCore {

class AAFire;
class AAGunConfig;
class UIAAGun;

/// The player's anti-aircraft gun: builds its stats, hands them to its parts and relays the HUD's stick and button.
class AAGunController : public CannonBase {
public:
    static void Describe(Engine::Fields<AAGunController>& fields);

    /// The crew's abilities do not apply to this gun.
    void Setup(const UpgradesLevels& upgrades, const CrewAbilityValues& crewAbilities) override;

    void CannonView_OnFire(bool isFiring);

    /// The working stats. None before the set-up.
    const std::shared_ptr<AAGunConfig>& Data() const { return _currentData; }
    const Engine::Ref<AAFire>& FireBehaviour() const { return _fireBehaviour; }
    const Engine::Ref<Engine::Transform>& LookAtOrigin() const { return _lookAtOrigin; }
    const Engine::Ref<Engine::Transform>& LookAt() const { return _lookAt; }
    /// The HUD on the main layer, found on first use.
    Engine::Ref<UIAAGun> CannonUI();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    /// The working record of each gun id, which a later set-up of the same id goes on with.
    static inline Engine::Static<std::map<int, std::shared_ptr<AAGunConfig>>> savedData;

    Engine::Ref<AAFire> _fireBehaviour;
    Engine::Ref<Engine::Transform> _lookAtOrigin;
    Engine::Ref<Engine::Transform> _lookAt;
    Engine::Ref<AAGunConfig> _templateData;
    std::shared_ptr<AAGunConfig> _currentData;
    Engine::Ref<UIAAGun> cannonUI;
};

}  // namespace GameCore
