/*
 * Runs a bot gun's fight as one coroutine that alternates between sweeping the turret and
 * attacking. Each pass of Run asks the target selector for a target: without one it awaits the
 * sweep, which ends on a target, a stop or too long a wait, and with one it hands over to the
 * stationary attack. Init has to come before Run, since it gives the selector its match, side and
 * weights. The hold-fire flag is shared by all bot guns and read afresh at each test, so setting
 * it also ends attacks in progress.
 */
#include "pvp/bots/PvpBotCannonController.h"

#include "battle/ai/tasks/FightTasks.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/weapons/BulletGuns.h"
#include "battle/units/weapons/TankTowerController.h"
#include "battle/units/weapons/Tower.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "pvp/bots/PvpBot_FightTargetSelector.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpCannonPositionSwitch.h"
#include "toolkit/debug/Gizmos.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float SweepToleranceDeg = 5;
constexpr float FaceTargetSpeedDegPerSec = 30;
constexpr float DebugRayLength = 200;

// An empty condition counts as one that never holds, so a routine started without one runs until
// something else ends it.
bool Holds(const PvpBotCannonController::StopCondition& stopCondition) { return stopCondition && stopCondition(); }

}  // namespace

REGISTER_TYPE(PvpBotCannonController, Component);

void PvpBotCannonController::Describe(Fields<PvpBotCannonController>& fields) {
    using C = PvpBotCannonController;
    fields.Required("unit", &C::_unit)
        .Required("targetSelector", &C::_targetSelector)
        .Required("fightController", &C::_fightController)
        .Required("tower", &C::_tower)
        .Required("tankTowerController", &C::_tankTowerController)
        .Add("gun", &C::_gun)
        .Required("switchPosition", &C::_switchPosition)
        .Add("changePositionAfterIdleSec", &C::_changePositionAfterIdleSec)
        .Add("ShowLog", &C::ShowLog)
        .Add("drawDebugShapes", &C::_drawDebugShapes);
}

void PvpBotCannonController::Init(const Ref<IPvpMatchContext>& matchContext, const Ref<PvpPlayer>& player,
                                  const BotDifficultySettings& difficultySettings) {
    _matchContext = matchContext;
    _player = player;
    _difficultySettings = difficultySettings;
    _targetSelector->Init(matchContext, player);
    _targetSelector->SetWeightSettings(difficultySettings.TargetSelectionSettings);
    // The turret takes whole percent where the settings hold a fraction: 0.25 becomes 25, and
    // 0.256 is rounded to 26.
    _tankTowerController->DefaultMissChance = RoundToInt(static_cast<double>(difficultySettings.MissChance * 100));
}

// A gun without a unit counts as dead, which also keeps IsDead from being called on nothing.
bool PvpBotCannonController::CheckStopConditionOrDead(const StopCondition& stopCondition) const {
    return Holds(stopCondition) || !_unit || _unit->IsDead();
}

// Ends a single attack, not the fight: Run tests the version without hold fire in its loop, so a
// gun told to hold goes back to searching instead of returning.
bool PvpBotCannonController::CheckStopConditionOrDeadOrHoldFire(const StopCondition& stopCondition) const {
    return CheckStopConditionOrDead(stopCondition) || *_adminHoldFire;
}

bool PvpBotCannonController::AttackIsPossible() const { return _targetSelector->CurrentTarget() && !*_adminHoldFire; }

Routine PvpBotCannonController::Run(StopCondition stopCondition) {
    while (!CheckStopConditionOrDead(stopCondition)) {
        if (!AttackIsPossible()) {
            Log(*_adminHoldFire ? "Holding fire" : "Waiting for target...");
            const float searchStart = Time::Now();
            const auto idleTooLong = [this, searchStart] {
                // Measured from the start of this search, so each new pass of the loop gets the
                // full wait again. Hold fire counts as idle time too.
                return Time::Now() - searchStart > _changePositionAfterIdleSec;
            };
            co_await SearchForEnemyAnimation([this, stopCondition, idleTooLong] {
                return AttackIsPossible() || CheckStopConditionOrDead(stopCondition) || idleTooLong();
            });
            // Tested before the idle time, so that a gun that died or was stopped during the sweep
            // does not move to another position.
            if (CheckStopConditionOrDead(stopCondition)) co_return;
            // Asked again because the sweep does not say which of its three reasons ended it. If
            // the time ran out just as a target appeared, the move wins.
            if (idleTooLong()) {
                Log(fmt::format("No target detected in {0} secs, changing position.", _changePositionAfterIdleSec));
                co_await _switchPosition->SwitchToNextCannonPosition();
                continue;
            }
        }

        // A target is certain to have been found here: either the test at the top of the pass
        // succeeded, or the sweep ended for neither of its other two reasons.
        Log("Attacking target " + _targetSelector->CurrentTarget()->GetTransform()->GetObject()->Name());
        const int attackStartedAt = Time::Frame();
        co_await UnitStates::AttackImpl::AttackStationary(
            _fightController, _targetSelector,
            [this, stopCondition] { return CheckStopConditionOrDeadOrHoldFire(stopCondition); }, nullptr, std::nullopt);
        // A target that the attack gives up at once would otherwise be attacked again within the frame.
        if (Time::Frame() == attackStartedAt) co_await NextFrame;
    }
}

Routine PvpBotCannonController::SearchForEnemyAnimation(StopCondition stopCondition) {
    // Whatever ends the sweep, stopped from outside too, the turret aims on its own again.
    struct AimingBack {
        // The guard holds its own reference, so it can switch the aiming back on when the
        // coroutine is destroyed halfway.
        Ref<::Vuroza::UnitComponents::TankTowerController> controller;
        ~AimingBack() {
            if (controller) controller->SetEnabled(true);
        }
    } aimingBack{_tankTowerController};
    // Left on, the turret's own aiming would compete with the sweep for the same turret. It goes
    // off only once the guard exists, so no way out skips the restoring.
    _tankTowerController->SetEnabled(false);

    while (!Holds(stopCondition)) {
        const float yaw = Random::Range(_tower->TowerScope.min, _tower->TowerScope.max);
        // The muzzle's scope is elevation, up positive; its turn takes a pitch, down positive.
        const float pitch = -Random::Range(_tower->MuzzleScope().min, _tower->MuzzleScope().max);
        const int pickedAt = Time::Frame();
        // The yaw alone decides when a pick is finished, and the call that tests it also does the
        // turning. The muzzle follows along and may not have reached its pitch when the next pair
        // is drawn.
        while (!_tower->RotateTowardsAngle(yaw, SweepToleranceDeg) && !Holds(stopCondition)) {
            _tower->RotateMuzzleTowardsAngle(pitch, SweepToleranceDeg);
            co_await NextFrame;
        }
        // Angles that are reached at once, as in a narrow range, are picked again only in the next frame.
        if (Time::Frame() == pickedAt) co_await NextFrame;
    }
}

Routine PvpBotCannonController::FaceTarget(StopCondition stopCondition) {
    while (!Holds(stopCondition)) {
        if (const auto target = _targetSelector->CurrentTarget()) {
            const Ref<Transform> self = GetTransform();
            const Vector3 toTarget = target->GetTransform()->Position() - self->Position();
            // At the very same position there is no direction to look in, so the rotation stays as
            // it is.
            if (SqrLength(toTarget) > 0) {
                // The step is scaled by the frame time to keep the speed independent of the frame
                // rate: a frame of 0.02 s turns by at most 0.6 degrees.
                self->SetRotation(RotateTowards(self->Rotation(), LookRotation(toTarget, Up),
                                                FaceTargetSpeedDegPerSec * Time::Delta()));
            }
        }
        co_await NextFrame;
    }
}

void PvpBotCannonController::Log(const std::string& message) const {
    // Run and its helpers call this freely; the flag silences them in one place. Before Init there
    // is no player, and the name in the prefix is then empty.
    if (!ShowLog) return;
    Engine::Log::Info("<color=pink>[Bot Vuroza Controller " + (_player ? _player->GetObject()->Name() : std::string()) +
                      "]</color> " + message);
}

void PvpBotCannonController::OnLateFrame() {
    if (!_drawDebugShapes || !_tower || !_tower->Muzzle()) return;
    const Ref<Transform> muzzle = _tower->Muzzle();
    GizmosImpls::DrawRaycast(muzzle->Position(), muzzle->Forward(), DebugRayLength,
                             LayerMask::Named({"Default", "UnitBody"}));
}

}  // namespace GameCore
