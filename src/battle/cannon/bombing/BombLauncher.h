#pragma once

#include <optional>
#include <vector>

#include "battle/cannon/bullets/Bomb.h"
#include "battle/units/damage/DamageData.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// Drops a stick of pooled bombs from a bomber, one every so often.
class BombLauncher : public Engine::Component {
public:
    static constexpr float DefaultInterval = 0.4f;  ///< s

    static void Describe(Engine::Fields<BombLauncher>& fields);

    /// Replaces only what is given: a count above 0, a record.
    void Set(std::optional<ExplosionDamageData> explosionDamage, int bombsCount,
             std::optional<BombSpeedData> bombSpeedData);

    /// Ignored while a stick is being dropped. The pause is at least `minLaunchInterval`.
    void Bombardment(float interval);
    void Bombardment() { Bombardment(DefaultInterval); }
    void StopBombardment();
    /// Also hides the bombs of this launcher that are still falling, and hands them back to their pool.
    void Stop();

    void DropBomb(Engine::Vector3 position);

    const Engine::Ref<Engine::Transform>& LaunchPoint() const { return bombSpawnPoint; }
    int BombsCount() const { return _bombsCount; }
    const GameCore::BombSpeedData& GetBombSpeedData() const { return _bombSpeedData; }
    const std::vector<Engine::Ref<Bomb>>& Bombs() const { return _bombs; }
    bool InProcess = false;

private:
    Engine::Routine DropStick(float interval);
    bool Holds(const Engine::Ref<Bomb>& bomb) const;

    Engine::Ref<Engine::Transform> bombSpawnPoint;  ///< where bombs leave, and how they are turned
    std::vector<Engine::Vector3> bombSpawnOffset;   ///< m in its own axes, bomb by bomb and round again
    float minLaunchInterval = 0;                    ///< s
    int _bombsCount = 1;
    ExplosionDamageData _explosionDamage;
    GameCore::BombSpeedData _bombSpeedData;

    Engine::RoutineHandle currentBombardment;
    std::vector<Engine::Ref<Bomb>> _bombs;
};

}  // namespace GameCore
