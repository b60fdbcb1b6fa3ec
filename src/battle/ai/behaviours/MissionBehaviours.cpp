/*
 * Runs a fight from a standing position as a task and reports whom it destroyed and who escaped.
 * Run and RunUntilStopCondition both lead to Fight, which takes the selector's current target,
 * lets the fight controller shoot at it, sorts it into one of two lists and goes on to the next.
 * If asked to, FaceTarget runs beside it under the same end test and gives the driving a position
 * to face. The lists may hold repeats during the fight; FightResult removes them at the end.
 */
#include "battle/ai/behaviours/MissionBehaviours.h"

#include <typeinfo>

#include "battle/units/Unit.h"
#include "battle/units/movement/driving/VehicleDriving.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "toolkit/extensions/Extensions.h"

using namespace Engine;
using Template::FightTargets::IFightTarget;
using Template::Tools::Task;
using Template::Tools::Extensions::Happened;

namespace Velmora::Behaviours {
namespace {

void AddOnce(TargetList& list, const Ref<IFightTarget>& target) {
    if (std::ranges::count(list, target) == 0) list.push_back(target);
}

}  // namespace

// The destroyed go in first, since the escaped are checked against them. Destroyed A, A and
// escaped A, B give destroyed A and escaped B.
FightResult::FightResult(TargetList destroyed, TargetList escaped) {
    for (const auto& target : destroyed) AddOnce(_destroyedTargets, target);
    for (const auto& target : escaped) {
        if (std::ranges::count(_destroyedTargets, target) == 0) AddOnce(_escapedTargets, target);
    }
}

void FightResult::Merge(const IFightResult& other) {
    for (const auto& target : other.DestroyedTargets()) AddOnce(_destroyedTargets, target);
    // The earlier escaped are filtered again along with the new ones, because a target that
    // escaped in this result may be among the other's destroyed.
    TargetList escaped = _escapedTargets;
    escaped.insert(escaped.end(), other.EscapedTargets().begin(), other.EscapedTargets().end());
    _escapedTargets.clear();
    for (const auto& target : escaped) {
        if (std::ranges::count(_destroyedTargets, target) == 0) AddOnce(_escapedTargets, target);
    }
}

Ref<GameCore::IFightTarget_Ihw> AsGameTarget(const Ref<IFightTarget>& target) {
    const auto game = target.As<GameCore::IFightTarget_Ihw>();
    // An empty target passes through as empty; only an existing one of another kind throws.
    if (target && !game) throw std::bad_cast();
    return game;
}

std::string TargetName(const Ref<IFightTarget>& target) {
    return target && !target->IsSceneObjectDestroyed() ? target->GetTransform()->GetObject()->Name() : "";
}

std::string TargetNames(const TargetList& targets) {
    std::string names;
    for (const auto& target : targets) names += (names.empty() ? "" : ", ") + TargetName(target);
    return names;
}

REGISTER_TYPE(MissionBehaviourBase, Engine::Component);

void MissionBehaviourBase::Describe(Fields<MissionBehaviourBase>& fields) {
    fields.Add("ownerFightTarget", &MissionBehaviourBase::_ownerFightTarget)
        .Add("showLog", &MissionBehaviourBase::_showLog);
}

Ref<GameCore::IFightTarget_Ihw> MissionBehaviourBase::Owner() const {
    // A lookup that finds nothing is not remembered, so the next call tries again.
    if (!_ownerCache && _ownerFightTarget) _ownerCache = _ownerFightTarget->Get<GameCore::IFightTarget_Ihw>();
    return _ownerCache;
}

bool MissionBehaviourBase::IsOwnerAlive() const {
    const auto owner = Owner();
    // A missing owner counts as a dead one, which ends a fight before its first shot.
    return owner && owner->IsAlive();
}

void MissionBehaviourBase::Log(const std::string& message) const {
    if (_showLog) Engine::Log::Info("<b>[{}]</b> {}", TypeName(), message);
}

REGISTER_TYPE(FightBehaviourBase, MissionBehaviourBase);
REGISTER_TYPE(StayAndShootBehaviour, FightBehaviourBase);

void StayAndShootBehaviour::Describe(Fields<StayAndShootBehaviour>& fields) {
    using Behaviour = StayAndShootBehaviour;
    fields.Add("fightController", &Behaviour::_fightController)
        .Add("targetSelector", &Behaviour::_targetSelector)
        .Add("faceTarget", &Behaviour::_faceTarget)
        .Add("fromDeg", &Behaviour::_fromDeg)
        .Add("toDeg", &Behaviour::_toDeg)
        .Add("tankDriving", &Behaviour::_tankDriving);
}

Task<FightResultPtr> StayAndShootBehaviour::Run(StopCondition stopCondition) { return Fight(stopCondition, false); }

Task<FightResultPtr> StayAndShootBehaviour::RunUntilStopCondition(StopCondition stopCondition) {
    return Fight(stopCondition, true);
}

Ref<IFightTarget> StayAndShootBehaviour::SelectedTarget() const {
    return _targetSelector ? _targetSelector->CurrentTarget() : nullptr;
}

Task<FightResultPtr> StayAndShootBehaviour::Fight(StopCondition stopCondition, bool endless) {
    // Lives in the coroutine's frame, so IsRunning() stays true through every wait below.
    const RunMark running(*this);
    TargetList destroyed;
    TargetList escaped;
    // An endless fight differs only in the middle condition: a lack of targets does not end it.
    // The captures are copies, since the test is handed on to FaceTarget and to the waits.
    const auto ended = [this, stopCondition, endless] {
        return Happened(stopCondition) || (!endless && !SelectedTarget()) || !IsOwnerAlive();
    };
    RoutineHandle facing;
    if (_faceTarget) facing = StartRoutine(FaceTarget(ended));
    while (true) {
        if (ended()) {
            // FaceTarget clears the position to face as its last step; waiting for it means the
            // driving is released before the caller gets the result.
            if (facing) co_await facing;
            co_return std::make_shared<FightResult>(destroyed, escaped);
        }
        if (!SelectedTarget()) {
            // Reached in an endless fight, as otherwise the lack of a target has already ended it.
            co_await Until([this, ended] { return ended() || SelectedTarget(); });
            continue;
        }
        // Kept for the whole shooting, both to notice that the selector has moved on and to record
        // the right target afterwards.
        const Ref<IFightTarget> selected = SelectedTarget();
        const auto target = AsGameTarget(selected);
        const int frame = Time::Frame();
        co_await _fightController->ShootUntilDestroyed(
            target, [this, ended, selected] { return ended() || SelectedTarget() != selected; });
        // A target still alive counts as escaped whatever stopped the shooting: a new selection,
        // the stop condition or the owner's death.
        if (target && target->IsAlive()) {
            escaped.push_back(selected);
        } else {
            // A target that got away earlier may be picked again and destroyed. This takes out one
            // entry; FightResult drops any others.
            if (const auto found = std::ranges::find(escaped, selected); found != escaped.end()) escaped.erase(found);
            destroyed.push_back(selected);
        }
        // A target that was dead already, and that the selector still holds, must not spin the fight in one frame.
        if (Time::Frame() == frame) co_await NextFrame;
    }
}

Routine StayAndShootBehaviour::FaceTarget(StopCondition stopCondition) {
    if (!_tankDriving) throw std::invalid_argument("Для поворота на цель необходима ссылка на TankDriving.");
    // The smaller of the two angles serves as the tolerance: -20 and 20 give 20, while -10 and 30
    // give 10.
    _tankDriving->FaceDirectionToleranceDeg = std::min(std::abs(_fromDeg), std::abs(_toDeg));
    while (!Happened(stopCondition)) {
        if (!SelectedTarget()) {
            // During this wait the last position to face stays set.
            co_await Until([this, stopCondition] { return Happened(stopCondition) || SelectedTarget(); });
            if (Happened(stopCondition)) break;
        }
        const Ref<IFightTarget> target = SelectedTarget();
        const auto unit = target.As<GameCore::IUnitFightTarget>();
        // A unit is faced at its own target point, anything else at its transform. The choice is
        // made once for each selected target.
        const Ref<Transform> aim = unit && unit->GetUnit() ? unit->GetUnit()->TargetPoint() : target->GetTransform();
        while (!Happened(stopCondition) && SelectedTarget() == target) {
            // Written anew every frame, so the hull follows a moving target.
            if (aim) _tankDriving->FaceWorldPosition = aim->Position();
            co_await NextFrame;
        }
    }
    _tankDriving->FaceWorldPosition.reset();
}

}  // namespace Velmora::Behaviours
