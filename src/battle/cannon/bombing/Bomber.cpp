/*
 * Works out where a bomber has to release and drops its stick once it is past that point.
 * OnStarted computes the release point a single time, and OnFrame then compares the direction to
 * it with the direction of flight until it can start the launcher. A spawner's call to Set has to
 * come before OnStarted, because the point depends on the target, the bomb count and the bomb
 * speeds as they are then.
 */
#include "battle/cannon/bombing/Bomber.h"

#include "battle/cannon/bombing/BombLauncher.h"
#include "battle/units/movement/flight/BomberMovement.h"
#include "engine/content/Fields.h"
#include "toolkit/physics/KinematicsExtensions.h"

namespace GameCore {

using namespace Engine;

namespace {

Vector2 Flat(Vector3 point) { return {point.x, point.z}; }

/// How far a bomb goes on while its horizontal speed falls evenly to nothing. A speed that never falls gives no lead,
/// rather than an endless one.
float Lead(const BombSpeedData& speed) {
    if (speed.horizontalStopTimeSec <= 0) return 0;
    float acceleration = 0;
    // The distance is the mean speed times the time: 20 m/s falling to 0 over 3 s gives 30 m.
    return Template::Tools::KinematicsExtensions::CalculateDisplacementForSpeedChange(
        speed.startSpeedHorizontal, 0, speed.horizontalStopTimeSec, acceleration);
}

}  // namespace

REGISTER_TYPE(Bomber, Component);

void Bomber::Describe(Fields<Bomber>& fields) { fields.Add("target", &Bomber::_target); }

Ref<BombLauncher> Bomber::GetBombLauncher() const {
    if (!bombLauncher) bombLauncher = Get<BombLauncher>();
    return bombLauncher;
}

Ref<BomberMovement> Bomber::GetBomberMovement() const {
    if (!bomberMovement) bomberMovement = Get<BomberMovement>();
    return bomberMovement;
}

float Bomber::Speed() const {
    const float speed = GetBomberMovement()->speed;
    // Interval divides by this value, so a speed of 0 must not get through.
    return speed != 0 ? speed : 1;
}

int Bomber::Count() const {
    const int bombs = GetBombLauncher()->BombsCount();
    return bombs > 1 ? bombs - 1 : 1;
}

// With a radius of 20 m, 50 m/s and 5 bombs this is 40 / 50 / 4 = 0.2 s, so the last bomb leaves
// 40 m after the first. The launcher raises a pause below its minimum, which stretches the stick.
float Bomber::Interval() const { return 2 * _target->Radius() / Speed() / static_cast<float>(Count()); }

void Bomber::Set(const Ref<BomberTarget>& target, std::optional<ExplosionDamageData> bombData, int bombsCount,
                 float distance, std::optional<BombSpeedData> bombSpeedData) {
    _isInitialized = true;
    _target = target;
    GetBombLauncher()->Set(std::move(bombData), bombsCount, bombSpeedData);
    GetBomberMovement()->Set(distance);
}

void Bomber::OnStarted() {
    // Without a call to Set, the bomber keeps the target from its fields and has to be turned
    // towards it here.
    if (!_isInitialized) {
        Vector3 heading = _target->GetTransform()->Position() - GetTransform()->Position();
        heading.y = 0;
        GetTransform()->SetRotation(LookRotation(Normalized(heading)));
    }
    SetTarget();
}

void Bomber::SetTarget() {
    const Vector2 target = Flat(_target->GetTransform()->Position());
    const Vector2 away = Normalized(Flat(GetTransform()->Position()) - target);
    const float lead = Lead(GetBombLauncher()->GetBombSpeedData());
    // For a bomber coming from x = 0 to a target at x = 100, away is (-1, 0). With a radius of 10
    // and a lead of 30, a stick is aimed at x = 90 and released at 60; a single bomb is aimed at
    // the centre and released at 70.
    const Vector2 aim = GetBombLauncher()->BombsCount() == 1 ? target : target + away * _target->Radius();
    startTargetPoint = aim + away * lead;
}

void Bomber::OnFrame() {
    const Ref<BombLauncher> launcher = GetBombLauncher();
    if (isLaunched || launcher->InProcess) return;
    const Vector2 toRelease = Normalized(startTargetPoint - Flat(GetTransform()->Position()));
    // The product is positive while the point lies ahead and drops to 0 or below once it is abeam
    // or behind, so the bomber need not pass exactly over it.
    if (Dot(toRelease, Flat(GetTransform()->Forward())) > 0) return;
    launcher->Bombardment(Interval());
    isLaunched = true;
}

void Bomber::OnDestroyed() {
    if (const auto launcher = GetBombLauncher()) launcher->Stop();
}

}  // namespace GameCore
