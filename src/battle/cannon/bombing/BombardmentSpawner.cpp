/*
 * Runs a raid as a coroutine that walks the configured entries and, for each usable one, places a
 * bomber relative to the gun, turns it towards its target and passes on its overrides. The gun's
 * place is looked up again for each bomber, so a raid follows a change of mission step. From there
 * the bomber flies and releases by itself, while the spawner keeps hold of the latest one and
 * destroys it when it is destroyed itself.
 */
#include "battle/cannon/bombing/BombardmentSpawner.h"

#include "battle/cannon/bombing/Bomber.h"
#include "battle/units/movement/flight/BomberMovement.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scenes.h"
#include "game/GameTagsAndLayers.h"
#include "missions/Mission.h"
#include "missions/events/MissionMessage.h"
#include "missions/steps/StepByStepMissionSettings.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using namespace Engine;

void BombardmentSpawnerData::Describe(Fields<BombardmentSpawnerData>& fields) {
    using Self = BombardmentSpawnerData;
    fields.Add("target", &Self::target)
        .Add("bomber", &Self::bomber)
        .Add("overrideBomberSpeed", &Self::overrideBomberSpeed)
        .Add("bomberSpeed", &Self::bomberSpeed)
        .Add("overrideBombsCount", &Self::overrideBombsCount)
        .Add("bombsCount", &Self::bombsCount)
        .Add("overrideExplosionDamageData", &Self::overrideExplosionDamageData)
        .Add("explosionDamage", &Self::explosionDamage)
        .Add("overrideBombSpeedData", &Self::overrideBombSpeedData)
        .Add("bombSpeedData", &Self::bombSpeedData)
        .Add("offsetMin", &Self::offsetMin)
        .Add("offsetMax", &Self::offsetMax);
}

REGISTER_TYPE(BombardmentSpawner, Component);

void BombardmentSpawner::Describe(Fields<BombardmentSpawner>& fields) {
    fields.Add("spawners", &BombardmentSpawner::_spawners).Add("interval", &BombardmentSpawner::_interval);
}

void BombardmentSpawner::Spawn() { currentSpawn = StartRoutine(SpawnAll(_interval)); }

Routine BombardmentSpawner::SpawnAll(float interval) {
    for (std::size_t i = 0; i < _spawners.size(); ++i) {
        const BombardmentSpawnerData& data = _spawners[i];
        // An entry with neither target nor bomber is skipped without a pause. One with only one of
        // the two goes on to Spawn, which logs an error, and still costs the interval.
        if (!data.target && !data.bomber) continue;
        Spawn(data);
        co_await Seconds(interval);
    }
}

// Tries three sources in order: the first object with the cannon tag, the point of the current
// mission step, then the mission's own point. The result is empty when none of them gives a place.
std::optional<Ref<Transform>> BombardmentSpawner::GunPosition() const {
    const auto places = Scenes::FindWithTag(GameTagsAndLayers::CANNON_POSITION);
    if (!places.empty()) return places.front()->GetTransform();
    const auto mission = Scenes::Find<Mission>();
    if (!mission) return std::nullopt;
    if (const auto steps = mission->Get<StepByStepMissionSettings>()) {
        // A step without a point of its own falls through to the mission's.
        if (const auto& point = steps->CurrentStepData().CannonPointOnStep) return point;
    }
    if (mission->cannonPoint) return mission->cannonPoint;
    return std::nullopt;
}

void BombardmentSpawner::Spawn(const BombardmentSpawnerData& data) {
    if (!data.target || !data.bomber) return Log::Error("BombardmentSpawner is not set properly");
    const auto gun = GunPosition();
    if (!gun) return Log::Error("Bombardment spawner can't find mission");

    const float x = Random::Range(data.offsetMin.x, data.offsetMax.x);
    const float y = Random::Range(data.offsetMin.y, data.offsetMax.y);
    const float z = Random::Range(data.offsetMin.z, data.offsetMax.z);
    // Draws of x = 10, y = 15 and z = -20 put the bomber 20 m behind the gun, 15 m up and 10 m to
    // the world's left. Only z turns with the gun.
    const Vector3 position = (*gun)->Position() + (*gun)->Forward() * z + Up * y + Left * x;
    Vector3 heading = data.target->GetTransform()->Position() - position;
    // Flattened before it is used, so the bomber starts level and Length(heading) is the
    // horizontal distance: a target 400 m ahead and 30 m lower gives 400.
    heading.y = 0;

    bomberInstance = Instantiate(data.bomber, position, LookRotation(Normalized(heading)));
    // Empty optionals and a count of 0 make the launcher keep the values of its template.
    bomberInstance->Set(data.target,
                        data.overrideExplosionDamageData ? std::optional(data.explosionDamage) : std::nullopt,
                        data.overrideBombsCount ? data.bombsCount : 0, Length(heading),
                        data.overrideBombSpeedData ? std::optional(data.bombSpeedData) : std::nullopt);
    // Bomber::Interval divides by this speed later, so the override also changes the pause between
    // bombs.
    if (data.overrideBomberSpeed) bomberInstance->GetBomberMovement()->speed = data.bomberSpeed;
    MissionMessage::ShowMessage(fmt::format("<color=#FEBA00>{}</color>", Loc::Localized("UI/Puma.Airstrike")));
}

void BombardmentSpawner::OnDestroyed() {
    currentSpawn.Stop();
    if (bomberInstance) DestroyNow(bomberInstance->GetObject());
}

}  // namespace GameCore
