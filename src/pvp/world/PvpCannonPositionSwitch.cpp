/*
 * Moves a gun between firing positions and keeps each position marked as taken or free. The switch
 * routines turn down a request during a move or a cooldown, then leave the timing to the subclass,
 * which calls SetPosition when the gun may jump. The subclass also raises and lowers
 * IsSwitchingCannonPosition, the flag those guards read. The bot's gun jumps first and waits
 * afterwards, while the player's jumps behind a transition screen. Both end the move early when
 * the gun dies.
 */
#include "pvp/world/PvpCannonPositionSwitch.h"

#include "battle/cannon/gun/CannonCamera.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonRotation.h"
#include "battle/units/PlayerUnit.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "game/flow/UIStateCollection.h"
#include "pvp/world/PvpCannon.h"
#include "pvp/world/PvpCannonPosition.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpCannonPosition, CannonPosition<PvpCannonPosition, PvpCannon>);
REGISTER_TYPE(PvpCannonPositionSwitch, Component);
REGISTER_TYPE(PvpCannonPositionSwitch_Bot, PvpCannonPositionSwitch);
REGISTER_TYPE(PvpCannonPositionSwitch_ObservablePlayer, PvpCannonPositionSwitch);

void PvpCannonPositionSwitch::Describe(Fields<PvpCannonPositionSwitch>& fields) {
    fields.Add("cannonPositions", &PvpCannonPositionSwitch::_cannonPositions)
        .Add("CooldownTimeSec", &PvpCannonPositionSwitch::CooldownTimeSec);
}

void PvpCannonPositionSwitch::SetPosition(const Ref<PvpCannonPosition>& position) {
    // The old position is freed before the new one is occupied, because both can be the same one:
    // clearing last would leave the gun on a position marked as free.
    if (CurrentPosition) CurrentPosition->Clear();
    CurrentPosition = position;
    const auto cannon = PvpCannon();
    cannon->GetTransform()->SetPose(position->GetTransform()->Position(), position->GetTransform()->Rotation());
    ResetRotationAndTurnAngles(position);
    position->Occupy(cannon);
    // Raised last, so listeners find the gun in place, its turn limits set and the position
    // occupied.
    SwitchPositionEvent.Raise(this, position);
}

Routine PvpCannonPositionSwitch::SwitchToNextCannonPosition() {
    if (IsSwitchingCannonPosition || IsCoolingDown()) co_return;
    co_await StartRoutine(SwitchToNext());
}

Routine PvpCannonPositionSwitch::SwitchToNext() {
    std::vector<Ref<PvpCannonPosition>> candidates;
    // The current position stays in the list although it is occupied, since its index tells where
    // the cycle goes on. With A, B, C, the gun on A and B taken, the candidates are A and C: index
    // 0 leads to 1, which is C, and from C (1 + 1) % 2 leads back to A.
    for (const auto& position : _cannonPositions)
        if (position == CurrentPosition || !position->IsOccupied()) candidates.push_back(position);
    if (candidates.empty()) co_return;

    const auto current = std::find(candidates.begin(), candidates.end(), CurrentPosition);
    // A gun with no position in the list starts at the first candidate. If its own position is the
    // only candidate, 1 % 1 gives 0 and it is placed there again.
    const size_t next = current == candidates.end() ? 0 : (current - candidates.begin() + 1) % candidates.size();
    co_await SwitchCannonPositionImpl(candidates[next]);
    // Counted from the end of the move, so the move's own time takes nothing off the cooldown. A
    // move cut short by death starts it too.
    _cooldownStartTime = Time::Now();
}

// The position is taken by value because the routine outlives the call, and a reference could
// dangle after the first wait.
Routine PvpCannonPositionSwitch::SwitchCannonPosition(Ref<PvpCannonPosition> nextPosition) {
    if (IsSwitchingCannonPosition || IsCoolingDown()) co_return;
    co_await SwitchCannonPositionImpl(nextPosition);
}

bool PvpCannonPositionSwitch::IsCoolingDown() const {
    return _cooldownStartTime && Time::Now() - *_cooldownStartTime < CooldownTimeSec;
}

float PvpCannonPositionSwitch::CooldownProgress01() const {
    if (!_cooldownStartTime) return 1;
    if (CooldownTimeSec == 0) return 0;
    // With a cooldown of 3 s, 1.5 s after its start gives 0.5; from 3 s on the clamp holds it at
    // 1.
    return std::clamp((Time::Now() - *_cooldownStartTime) / CooldownTimeSec, 0.0f, 1.0f);
}

float PvpCannonPositionSwitch::CooldownTimeLeftSec() const {
    if (!_cooldownStartTime) return 0;
    return *_cooldownStartTime + CooldownTimeSec - Time::Now();
}

void PvpCannonPositionSwitch::OnDestroyed() {
    // Frees the position only while this gun still holds it, so that another occupant is not
    // thrown off.
    if (CurrentPosition && CurrentPosition->Occupant == PvpCannon()) CurrentPosition->Clear();
}

bool PvpCannonPositionSwitch::IsCannonDead() const {
    const auto cannon = PvpCannon();
    // A missing gun or unit counts as dead, so the waits that test this end instead of running on
    // for a gun that is gone.
    return !cannon || !cannon->GetUnit() || cannon->GetUnit()->IsDead();
}

void PvpCannonPositionSwitch_Bot::Describe(Fields<PvpCannonPositionSwitch_Bot>& fields) {
    fields.Add("cannon", &PvpCannonPositionSwitch_Bot::_cannon)
        .Add("transitionTimeSec", &PvpCannonPositionSwitch_Bot::_transitionTimeSec);
}

Ref<PvpCannon> PvpCannonPositionSwitch_Bot::PvpCannon() const { return _cannon; }

void PvpCannonPositionSwitch_Bot::ResetRotationAndTurnAngles(const Ref<PvpCannonPosition>& position) {
    _cannon->ResetRotation();
    if (position->OverrideRotationAngle) {
        _cannon->SetTurnAngles(position->OverrideMaxLeftAngleDeg, position->OverrideMaxRightAngleDeg);
    } else {
        _cannon->ResetTurnAngles();
    }
}

Routine PvpCannonPositionSwitch_Bot::SwitchCannonPositionImpl(Ref<PvpCannonPosition> nextPosition) {
    IsSwitchingCannonPosition = true;
    // The gun is on its new position from the start; the wait only keeps the switching flag up,
    // which blocks further moves. Death ends it early.
    const float finishTime = Time::Now() + _transitionTimeSec;
    SetPosition(nextPosition);
    co_await Until([this, finishTime] { return Time::Now() >= finishTime || IsCannonDead(); });
    IsSwitchingCannonPosition = false;
}

void PvpCannonPositionSwitch_ObservablePlayer::Describe(Fields<PvpCannonPositionSwitch_ObservablePlayer>& fields) {
    fields.Add("cannon", &PvpCannonPositionSwitch_ObservablePlayer::_cannon)
        .Add("backViewTransitionTimeSec", &PvpCannonPositionSwitch_ObservablePlayer::_backViewTransitionTimeSec)
        .Add("fadeTimeSec", &PvpCannonPositionSwitch_ObservablePlayer::_fadeTimeSec)
        .Add("transitionScreenTimeSec", &PvpCannonPositionSwitch_ObservablePlayer::_transitionScreenTimeSec);
}

Ref<PvpCannon> PvpCannonPositionSwitch_ObservablePlayer::PvpCannon() const { return _cannon; }

void PvpCannonPositionSwitch_ObservablePlayer::ResetRotationAndTurnAngles(const Ref<PvpCannonPosition>& position) {
    const auto rotation = _cannon->GetCannonController()->RotationBehaviour();
    // Without a rotation behaviour there is nothing to turn or limit, and the move goes on.
    if (!rotation) return;
    rotation->SetRotationToDefault();
    if (position->OverrideRotationAngle) {
        rotation->OverrideMaxLeftAngle = position->OverrideMaxLeftAngleDeg;
        rotation->OverrideMaxRightAngle = position->OverrideMaxRightAngleDeg;
    } else {
        // Limits set by the previous position would otherwise stay in force on this one.
        rotation->OverrideMaxLeftAngle.reset();
        rotation->OverrideMaxRightAngle.reset();
    }
}

Routine PvpCannonPositionSwitch_ObservablePlayer::SwitchCannonPositionImpl(Ref<PvpCannonPosition> nextPosition) {
    IsSwitchingCannonPosition = true;
    const auto controller = _cannon->GetCannonController();
    controller->SetNormalViewState(true);
    if (const auto camera = controller->CameraBehaviour()) camera->SetWreckedView(false);
    co_await Seconds(_backViewTransitionTimeSec);

    _transitionState = UIStateCollection::UICannonTransition(_transitionScreenTimeSec);
    UIManager::MainLayer()->AddState(_transitionState);
    // Both deadlines run from the opening of the screen, so the fade is part of the screen time.
    // With the defaults the gun moves 1 s after the opening and the screen closes at 2 s, or 2.5 s
    // after the request with the pull-back.
    const float finishTime = Time::Now() + _transitionScreenTimeSec;
    const float fadeEnd = Time::Now() + _fadeTimeSec;
    co_await Until([this, fadeEnd] { return Time::Now() >= fadeEnd || IsCannonDead(); });
    // Death during the fade leaves the gun on its old position; after SetPosition it stays on the
    // new one.
    if (IsCannonDead()) {
        Cancel();
        co_return;
    }

    SetPosition(nextPosition);
    co_await Until([this, finishTime] { return Time::Now() >= finishTime || IsCannonDead(); });
    if (IsCannonDead()) {
        Cancel();
        co_return;
    }
    // Only the transition screen: the pause menu may be above it, since a match does not stop for it.
    UIManager::MainLayer()->CloseState(std::exchange(_transitionState, nullptr));
    controller->SetNormalViewState(true);
    IsSwitchingCannonPosition = false;
}

void PvpCannonPositionSwitch_ObservablePlayer::Cancel() {
    // The exchange empties the field as it hands the screen over, so the same screen is not closed
    // twice.
    if (_transitionState) UIManager::MainLayer()->CloseState(std::exchange(_transitionState, nullptr));
    IsSwitchingCannonPosition = false;
}

}  // namespace GameCore
