/*
 * Keeps the firing state that the weapons share: a burst flag and a reload timer, which together
 * decide readiness. It also plays the effects of a shot and scatters directions.
 */
#include "battle/units/weapons/GunController.h"

#include "battle/cannon/audio/AudioItem.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/render/effects/ParticleSystem.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(GunController, Component);

void GunController::Describe(Fields<GunController>& fields) {
    fields.Add("damageArmorType", &GunController::_damageArmorType)
        .Add("reloadTimer", &GunController::reloadTimer)
        .Add("muzzleFlashVFX", &GunController::_muzzleFlashVFX)
        .Add("fireSFX", &GunController::_fireSFX);
}

void GunController::OnDisabled() {
    // Stopping the routines cuts a burst off before its own `Reload`, so a flag left set would
    // keep the weapon unready after it is enabled again.
    _isFiring = false;
    StopAllRoutines();
}

void GunController::Reload() {
    _isFiring = false;
    reloadTimer.Run();
}

void GunController::PlayShot(const Ref<ParticleSystem>& flash) const {
    if (flash) flash->Play();
    if (_fireSFX) _fireSFX->Play();
}

Vector3 GunController::Scatter(Vector3 direction, float radius, int distance) {
    const auto randomAngle = [&] {
        // A radius of 0.2 m at 10 m gives at most about 1.15 degrees either way.
        return std::atan2(Random::Range(-radius, radius), static_cast<float>(distance)) * RadToDeg;
    };
    const float pitch = randomAngle();
    const float yaw = randomAngle();
    return AngleAxis(pitch, Right) * AngleAxis(yaw, Up) * direction;
}

}  // namespace GameCore
