#pragma once

#include <vector>

#include "battle/cannon/bullets/Bomb.h"
#include "battle/units/damage/DamageData.h"
#include "engine/scene/Component.h"

namespace GameCore {

class Bomber;
class BomberTarget;

/// One bomber of a raid, and what it may change of its template.
struct BombardmentSpawnerData {
    static void Describe(Engine::Fields<BombardmentSpawnerData>& fields);

    Engine::Ref<BomberTarget> target;
    Engine::Ref<Bomber> bomber;  ///< the template
    bool overrideBomberSpeed = false;
    float bomberSpeed = 1;  ///< m/s
    bool overrideBombsCount = false;
    int bombsCount = 1;
    bool overrideExplosionDamageData = false;
    ExplosionDamageData explosionDamage;
    bool overrideBombSpeedData = false;
    BombSpeedData bombSpeedData;
    /// m along the gun's forward (z), up (y) and the world's left (x), drawn afresh for each bomber.
    Engine::Vector3 offsetMin{-10, 15, -15};
    Engine::Vector3 offsetMax{10, 20, -20};
};

/// Sends bombers over the player's gun, from behind it, towards their targets.
class BombardmentSpawner : public Engine::Component {
public:
    static void Describe(Engine::Fields<BombardmentSpawner>& fields);

    /// One bomber for each entry, `interval` apart. A second call starts a second raid beside the first.
    void Spawn();
    void Spawn(const BombardmentSpawnerData& data);

    /// The last one made, or none.
    const Engine::Ref<Bomber>& BomberInstance() const { return bomberInstance; }

protected:
    void OnDestroyed() override;

private:
    Engine::Routine SpawnAll(float interval);
    std::optional<Engine::Ref<Engine::Transform>> GunPosition() const;

    std::vector<BombardmentSpawnerData> _spawners;
    float _interval = 0.5f;  ///< s after each bomber

    Engine::RoutineHandle currentSpawn;
    Engine::Ref<Bomber> bomberInstance;
};

}  // namespace GameCore
