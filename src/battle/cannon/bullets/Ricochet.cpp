/*
 * Spawns a second shell that flies off along the mirrored direction while the incoming one is only
 * read. The copy gets its ricochet look before it is shot.
 */
#include "battle/cannon/bullets/Ricochet.h"

#include "battle/cannon/bullets/BulletTrail.h"
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "engine/physics/Contact.h"
#include "game/configs/CombatConfigs.h"
#include "toolkit/configs/ConfigsProvider.h"

namespace GameCore::Ricochet {

using namespace Engine;

namespace {

constexpr float CopyLifeTime = 5;  ///< s

}  // namespace

void Play(const Contact& contact) {
    const auto shell = contact.object ? contact.object->Get<PhysicsBullet>() : nullptr;
    if (!shell) return;

    const Ref<Transform> incoming = shell->GetTransform();
    const Vector3 direction = Normalized(Reflect(incoming->Forward(), contact.normal));
    // The direction has unit length, so the copy starts 1 m clear of the surface.
    const auto copy = Instantiate(shell, contact.point + direction, LookRotation(direction), incoming->Parent());
    if (const auto trail = copy->Get<BulletTrail>()) trail->ApplyRicochetParams();
    copy->Shot(shell->Damage(), {.velocity = direction * ConfigsProvider::GetConfig<HitConfig>()->ricochetSpeed});
    // The copy was instantiated here, not taken from a pool, so it is destroyed after its time.
    Destroy(copy->GetObject(), CopyLifeTime);
}

}  // namespace GameCore::Ricochet
