#pragma once

#include "engine/content/Enum.h"

namespace GameCore {

/// The kinds of projectile, by which hit effects are chosen.
enum class BulletType { Projectile, Bullet, Rocket, Bomb, AirStrikeRocket, TurretRocket, TestKillBullet, BombingHeavy };
ENUM_NAMES(BulletType, Projectile, Bullet, Rocket, Bomb, AirStrikeRocket, TurretRocket, TestKillBullet, BombingHeavy);

}  // namespace GameCore
