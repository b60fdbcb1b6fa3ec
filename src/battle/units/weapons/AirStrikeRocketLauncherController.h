#pragma once

#include <vector>

#include "battle/units/weapons/RocketLauncherController.h"

namespace GameCore {

class UITargetPointerHandler;
class Unit;

/// The gun's air strike: barrages of homing rockets at up to five of the enemies that the pointers show, one after the
/// other.
class AirStrikeRocketLauncherController : public RocketLauncherController {
public:
    static constexpr int MaxTargets = 5;

    static void Describe(Engine::Fields<AirStrikeRocketLauncherController>& fields);

    /// The enemies that a strike may hit now.
    int GetTargetsCount() const;
    /// s that the button waits after a strike.
    int ShotDelay() const { return shotDelay; }
    /// Chooses the targets and strikes them one by one.
    void DoShot();
    /// Up to `MaxTargets` of the visible ones; of more, that many at random.
    std::vector<Engine::Ref<Unit>> GetTargets() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    Engine::Ref<Rocket> GetBullet() const override;

private:
    Engine::Routine AirStrike(std::vector<Engine::Ref<Unit>> targets);
    std::vector<Engine::Ref<Unit>> GetRandomTargets(std::vector<Engine::Ref<Unit>> visible) const;

    Engine::Ref<UITargetPointerHandler> unitPointerHandler;  ///< the scene layer's, when none is set
    int shotDelay = 7;
};

}  // namespace GameCore
