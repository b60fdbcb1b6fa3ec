#pragma once

#include <optional>

#include "battle/cannon/bullets/Bomb.h"
#include "battle/units/damage/DamageData.h"
#include "engine/scene/Component.h"

namespace GameCore {

class BombLauncher;
class BomberMovement;
class BomberTarget;

/// Flies over a target and, once past the point from which its bombs carry onto the near edge of the target's circle,
/// drops a stick that steps across it to the far edge.
class Bomber : public Engine::Component {
public:
    static void Describe(Engine::Fields<Bomber>& fields);

    /// From a spawner: `distance` is the flat distance from where the bomber starts to the target, in metres.
    void Set(const Engine::Ref<BomberTarget>& target, std::optional<ExplosionDamageData> bombData, int bombsCount,
             float distance, std::optional<BombSpeedData> bombSpeedData);

    /// m/s; 1 for a bomber that stands.
    float Speed() const;
    /// The gaps between the bombs of a stick; 1 for a single bomb.
    int Count() const;
    /// s between bombs that spreads them over the target's diameter.
    float Interval() const;

    /// The flat point (x, z) past which it drops.
    Engine::Vector2 StartTargetPoint() const { return startTargetPoint; }
    bool IsLaunched() const { return isLaunched; }
    Engine::Ref<BombLauncher> GetBombLauncher() const;
    Engine::Ref<BomberMovement> GetBomberMovement() const;

protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void SetTarget();

    Engine::Ref<BomberTarget> _target;
    Engine::Vector2 startTargetPoint;
    mutable Engine::Ref<BombLauncher> bombLauncher;
    mutable Engine::Ref<BomberMovement> bomberMovement;
    bool _isInitialized = false;
    bool isLaunched = false;
};

}  // namespace GameCore
