#pragma once

#include <memory>

#include "missions/conditions/Condition.h"

namespace GameCore {

class DamageData;

/// Done a moment after the player's last shell has left play. In a scene without one the gun never runs out.
class IsAmmoEmpty : public Condition {
public:
    static void Describe(Engine::Fields<IsAmmoEmpty>& fields);

    bool HasRestart() const override { return !disableRestart; }
    void Restart() override;

    /// The gun adds these two to its own ammunition.
    int ammoBoxCount = 1;
    int ammoCount = 1;  ///< shells a box; the mission's row in the balance replaces it
    float delay = 1;    ///< s
    bool disableRestart = false;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnAmmunitionEmpty() { isEmpty = true; }
    void OnShellGone(const std::shared_ptr<DamageData>& damage);
    Engine::Routine FinishAfterDelay();

    bool isEmpty = false;
};

}  // namespace GameCore
