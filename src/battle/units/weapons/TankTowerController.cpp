/*
 * Runs two endless routines side by side: AimAtTarget decides on a miss and turns the tower each
 * frame, while WaitAimOnTargetAndShoot fires once CanShoot agrees. They work together through
 * _currentTarget, _decidedTarget and missOffset. ShootUntilDestroyed and ShootOnce fire nothing
 * themselves: through Engage they set the current target and wait. Reset has to have started the
 * routines for anything to be aimed or fired.
 */
#include "battle/units/weapons/TankTowerController.h"

#include "battle/ai/behaviours/squads/MissionSquad.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/Unit.h"
#include "battle/units/weapons/BulletGuns.h"
#include "battle/units/weapons/ShellingBehaviour.h"
#include "battle/units/weapons/Tower.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTagsAndLayers.h"

using namespace Engine;
using namespace GameCore;

namespace Vuroza::UnitComponents {
namespace {

/// What the shooter needs of a target.
struct Mark {
    Ref<BaseUnit> unit;  ///< none for a kind that cannot be shot at
    Ref<ShellingBehaviour> shelling;
};

Mark MarkOf(const FightTargetRef& target) {
    if (const auto unit = target.As<IUnitFightTarget>()) return {unit->GetUnit(), unit->GetShellingBehaviour()};
    if (const auto player = target.As<IPlayerFightTarget>()) return {player->GetUnit(), player->GetShellingBehaviour()};
    // A mission squad is one target of many bodies: the shells go at the foremost that still stands.
    if (const auto squad = target.As<Velmora::Squads::Squad>()) {
        const auto members = squad->AliveMembers();
        if (!members.empty()) return MarkOf(FightTargetRef(members.front()->Unit()));
    }
    return {};
}

Ref<Transform> AimPointOf(const FightTargetRef& target) {
    if (!target) return nullptr;
    // A target without a unit still yields its own transform, so the tower can follow what it
    // cannot shoot at.
    const auto unit = MarkOf(target).unit;
    return unit ? unit->TargetPoint() : target->GetTransform();
}

}  // namespace

REGISTER_TYPE(TankTowerController, Component);

void TankTowerController::Describe(Fields<TankTowerController>& fields) {
    using Shooter = TankTowerController;
    fields.Required("tower", &Shooter::_tower)
        .Required("gun", &Shooter::_gun)
        .Add("dontShoot", &Shooter::_dontShoot)
        .Add("defaultMissChance", &Shooter::DefaultMissChance)
        .Add("missOffsetMultiplier", &Shooter::_missOffsetMultiplier)
        .Add("useRandomDelayBetweenShots", &Shooter::_useRandomDelayBetweenShots)
        .Add("randomDelayBetweenShotsMinSec", &Shooter::_randomDelayBetweenShotsMinSec)
        .Add("randomDelayBetweenShotsMaxSec", &Shooter::_randomDelayBetweenShotsMaxSec)
        .Add("showLog", &Shooter::_showLog);
}

Routine TankTowerController::ShootUntilDestroyed(FightTargetRef target, StopCondition stopCondition) {
    return Engage(std::move(target), std::move(stopCondition));
}

Routine TankTowerController::ShootOnce(FightTargetRef target, StopCondition stopCondition) {
    // Shoot lowers this flag, which ends the wait in Engage. It has to be raised first, or Engage
    // would count as over from the start.
    _waitingShotFlag = true;
    co_await Engage(target, [this, stopCondition] { return !_waitingShotFlag || (stopCondition && stopCondition()); });
}

Routine TankTowerController::Engage(FightTargetRef target, StopCondition isOver) {
    _currentTarget = target;
    // The target is stored before this check, so one that has no unit stays current and is
    // followed, though the routine ends at once.
    if (!target || !MarkOf(target).unit) co_return;

    co_await While([&] {
        const bool goesOn = _currentTarget == target && LiveTarget() && !(isOver && isOver());
        return goesOn || _gun->IsFiring();
    });
    // A later call may have set another target in the meantime. If B replaces A, the wait for A
    // ends, and clearing without this test would drop B.
    if (_currentTarget == target) _currentTarget = nullptr;
}

void TankTowerController::Reset() {
    // Without this, a second Reset, such as one after OnEnabled, would leave two pairs of routines
    // driving the same tower and gun. The current target is kept, but its miss is decided afresh.
    StopRoutines();
    _decidedTarget = nullptr;
    _aimAtTarget = StartRoutine(AimAtTarget());
    _shootAtTarget = StartRoutine(WaitAimOnTargetAndShoot());
}

void TankTowerController::Death() {
    StopRoutines();
    // Engage runs in the caller's routine, which StopRoutines does not touch. Clearing the target
    // is what lets its wait end, once the gun has stopped firing.
    _currentTarget = nullptr;
}

void TankTowerController::StopRoutines() {
    _aimAtTarget.Stop();
    _shootAtTarget.Stop();
}

bool TankTowerController::IsVisible(const Ref<Transform>& target) const {
    using namespace GameTagsAndLayers;
    const Vector3 origin = _tower->GetTransform()->Position();
    const Vector3 toTarget = target->Position() + Up - origin;
    const auto hits = Physics::RaycastAll(Ray(origin, toTarget), Length(toTarget), ALL_LAYERS_WITHOUT_BULLET);
    // A hit without a rigidbody blocks the view, and no hits at all count as visible. The target
    // is compared with the transform of the body that was hit, so pass the transform that carries
    // the rigidbody.
    return std::ranges::all_of(hits, [&](const RaycastHit& hit) {
        const Ref<Transform> body = hit.rigidbody ? hit.rigidbody->GetTransform() : nullptr;
        return body && (body == GetTransform() || body == target);
    });
}

Routine TankTowerController::AimAtTarget() {
    while (true) {
        const auto target = LiveTarget();
        // Decided before FocusOn, so that the tower turns by the new offset in the same frame.
        if (target && !IsMissDecisionValid()) CalculateMissParameters();
        _tower->FocusOn(AimPointOf(target), missOffset);
        co_await NextFrame;
    }
}

FightTargetRef TankTowerController::LiveTarget() const {
    return _currentTarget && _currentTarget->IsAlive() ? _currentTarget : nullptr;
}

bool TankTowerController::IsMissDecisionValid() const {
    if (_decidedTarget != _currentTarget) return false;
    // Other shooters use up a unit's sure misses too.
    const auto unit = _currentTarget.As<IUnitFightTarget>();
    const auto shelling = unit ? unit->GetShellingBehaviour() : nullptr;
    // If other shooters use up the last sure miss, MissChance may drop from 100 to 20, say. It
    // then differs from the chance this decision was made with, and a new one is due.
    return !shelling || shelling->MissChance() == currentMissChance;
}

void TankTowerController::CalculateMissParameters() {
    constexpr int HalfTurn = 180;
    // Set before the early returns below, so that a decision to hit also counts as made. The zero
    // offset is what marks it as a hit.
    _decidedTarget = _currentTarget;
    missOffset = Zero;
    const auto [unit, shelling] = MarkOf(_currentTarget);
    if (!unit) return;

    currentMissChance = shelling ? shelling->MissChance() : DefaultMissChance;
    // A chance of 0 returns here whatever the roll, so it never misses.
    if (Random::Range(0, 100) >= currentMissChance) return;

    // Somewhere on the half circle over the target, so that a miss never goes into the ground short of it.
    const Vector3 lineOfFire = Normalized(unit->TargetPoint()->Position() - _tower->Muzzle()->Position());
    // With a RadialSize of 1.5 and a multiplier of 2 the offset is 3 m long. The turn below
    // changes its direction, not its length.
    const Vector3 beside = Normalized(Cross(Up, lineOfFire)) * unit->RadialSize() * _missOffsetMultiplier;
    missOffset = AngleAxis(static_cast<float>(Random::Range(0, HalfTurn)), lineOfFire) * beside;
}

Routine TankTowerController::WaitAimOnTargetAndShoot() {
    while (true) {
        Log("Waiting aiming and gun ready...");
        co_await Until([this] { return CanShoot(); });
        Shoot();
        co_await While([this] { return _gun->IsFiring(); });

        // The next shot waits for a decision of its own, which also keeps it out of this frame.
        _decidedTarget = nullptr;
        // AimAtTarget keeps running during the delay, so the tower is already turning for the next
        // shot.
        if (_useRandomDelayBetweenShots) co_await WaitRandomDelay();
    }
}

bool TankTowerController::CanShoot() const {
    // Just after a change of target, missOffset still belongs to the old one. Comparing the two
    // targets holds fire until AimAtTarget has decided for the new one.
    if (_dontShoot || !LiveTarget() || _decidedTarget != _currentTarget || !_gun->IsReady()) return false;
    const auto unit = MarkOf(_currentTarget).unit;
    return unit && _tower->CheckFocus(unit->TargetPoint(), missOffset);
}

void TankTowerController::Shoot() {
    const auto [unit, shelling] = MarkOf(_currentTarget);
    const std::string offset = fmt::format("({:.2f}, {:.2f}, {:.2f})", missOffset.x, missOffset.y, missOffset.z);
    Log(fmt::format("Shooting with miss chance {0} with resulting miss offset {1}", currentMissChance, offset));

    const auto hunter = _gun.As<HunterTankCannonController>();
    if (hunter && missOffset != Zero) {
        hunter->ShotWithMissOffset();
    } else {
        // For these guns a miss lies in where the muzzle points: Shot is given the real unit
        // either way.
        _gun->Shot(unit);
    }
    // Counted once for each Shoot, however many rounds the gun fires for it.
    if (shelling) shelling->CountShots();
    _waitingShotFlag = false;
}

Routine TankTowerController::WaitRandomDelay() {
    Log("Waiting gun reload...");
    co_await Until([this] { return _gun->IsReady(); });
    const float delay = Random::Range(_randomDelayBetweenShotsMinSec, _randomDelayBetweenShotsMaxSec);
    Log(fmt::format("Waiting random delay {0}...", delay));
    co_await Seconds(delay);
}

void TankTowerController::Log(std::string_view text) const {
    // Log is qualified here because inside the class the plain name means this method.
    if (_showLog) Engine::Log::Info("<color=orange>[Tank Tower Controller]</color> {}", text);
}

}  // namespace Vuroza::UnitComponents
