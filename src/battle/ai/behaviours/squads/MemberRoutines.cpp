/*
 * Lets a mission squad member walk and shoot by turns, and throws its body when it dies. The
 * auto-run component waits for the member's squad and then awaits the formation routine. That
 * routine chases the member's marker until it is near enough, then fires single shots at the
 * target of the squad's fight controller until the marker is out of reach again. The squad must
 * have placed its markers before the routine starts, since the marker is looked up once.
 */
#include "battle/ai/behaviours/squads/MemberRoutines.h"

#include <stdexcept>

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/units/Unit.h"
#include "battle/units/death/RigidbodyRagdoll.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Contact.h"
#include "toolkit/extensions/Extensions.h"

using namespace Engine;
using ::Vuroza::UnitComponents::FightTargetRef;
using ::Vuroza::UnitComponents::StopCondition;

namespace Velmora::Infantry {
namespace {

// Keeps a member from switching between walking and standing at the edge: with a least distance of
// 0.5 m the walk is asked to end at 0.5 m, and the next one starts beyond 0.6 m.
constexpr float MarkerTolerance = 0.1f;    ///< m beyond the least distance before a member walks again
constexpr float ChaseUpdatePeriod = 0.1f;  ///< s
constexpr float PushRange = 1;             ///< m, of the push of a direct hit

}  // namespace

REGISTER_TYPE(FollowFormationAndShootBehaviour, Engine::Component);

void FollowFormationAndShootBehaviour::Describe(Fields<FollowFormationAndShootBehaviour>& fields) {
    using Behaviour = FollowFormationAndShootBehaviour;
    fields.Required("unit", &Behaviour::_unit)
        .Required("squadMember", &Behaviour::_squadMember)
        .Required("movement", &Behaviour::_movement)
        .Required("fightController", &Behaviour::_fightController)
        .Add("minDistance", &Behaviour::_minDistance);
}

// An empty condition counts as not met, which leaves the unit's death or loss to end the routine.
bool FollowFormationAndShootBehaviour::Interrupted(const StopCondition& stopCondition) const {
    return (stopCondition && stopCondition()) || !_unit || _unit->IsDead();
}

bool FollowFormationAndShootBehaviour::NeedsToMove(const Ref<Transform>& marker) const {
    return !_movement->CheckIsCloseEnough(marker->Position(), _minDistance + MarkerTolerance);
}

// Null without a squad, a fight controller or a target. It is asked again before each shot, so a
// new squad target counts from the next shot on.
FightTargetRef FollowFormationAndShootBehaviour::SquadTarget() const {
    const auto squad = _squadMember->GetSquad();
    const auto shooter = squad ? squad->FightController() : nullptr;
    return shooter ? shooter->CurrentTarget() : nullptr;
}

Routine FollowFormationAndShootBehaviour::Run(StopCondition stopCondition) {
    const auto squad = _squadMember->GetSquad();
    if (!squad) throw std::logic_error("Squad member must join Squad first!");
    const auto& markers = squad->FormationManager()->FormationPositions();
    const auto found = markers.find(_squadMember);
    const Ref<Transform> marker = found == markers.end() ? nullptr : found->second;
    const auto interrupted = [this, stopCondition] { return Interrupted(stopCondition); };

    while (!interrupted()) {
        const int passFrame = Time::Frame();
        if (marker) co_await _movement->ChaseUntilTargetReached(marker, _minDistance, ChaseUpdatePeriod, interrupted);
        if (interrupted()) co_return;
        // The wait must also end on interruption, or a member standing without a target would
        // sleep on after its unit's death. It ends only with a marker, so the code after it never
        // handles a null one.
        const auto wakeUp = [this, marker, interrupted] {
            return marker && (NeedsToMove(marker) || SquadTarget() || interrupted());
        };
        co_await Until(wakeUp);
        if (interrupted()) co_return;
        while (!NeedsToMove(marker) && !interrupted()) {
            const FightTargetRef target = SquadTarget();
            if (!target) {
                co_await Until(wakeUp);
                if (interrupted()) co_return;
                continue;
            }
            const int frame = Time::Frame();
            // The condition turns true once the marker is out of reach; the inner loop then ends
            // and the next pass walks.
            co_await _fightController->ShootOnce(target, [this, marker, stopCondition] {
                return (stopCondition && stopCondition()) || NeedsToMove(marker);
            });
            // A shot that ends at once must not spin the loop within the frame.
            if (Time::Frame() == frame) co_await NextFrame;
        }
        // Nor may a walk to a marker that cannot be reached.
        if (Time::Frame() == passFrame) co_await NextFrame;
    }
}

REGISTER_QUALIFIED_TYPE(Velmora::Infantry::SoldierDeathBehaviour, GameCore::Infantry::SoldierDeathBehaviour);

// Null damage means a fall without a push, as `Throw` adds no force for it.
void SoldierDeathBehaviour::Death() { StartRoutine(Death(0, nullptr)); }

// The ragdoll is switched on before it is lifted and pushed. An explosion takes precedence over a
// direct hit when the damage carries both.
void SoldierDeathBehaviour::Throw(float collidersEnableDelay, const GameCore::DamagePtr& damage) {
    if (!_ragdoll) return;
    _ragdoll->SetOn(collidersEnableDelay);
    Lift();
    if (!damage) return;
    if (damage->ExplosionOrigin) {
        _ragdoll->AddExplosionForce(*damage->ExplosionOrigin, damage->ExplosionForce, damage->ExplosionRange);
        return;
    }
    // A direct hit pushes from where it struck, or else from somewhere within a metre of the body.
    const Vector3 body = (_owner ? _owner->GetTransform() : GetTransform())->Position();
    const Vector3 origin = damage->LastCollision ? damage->LastCollision->point
                                                 : body + Template::Tools::Extensions::RandomVector3XZ(PushRange);
    // The base damage serves as the force, so a hit of 40 pushes with 40.
    _ragdoll->AddExplosionForce(origin, static_cast<float>(damage->baseDamage), PushRange);
}

}  // namespace Velmora::Infantry

namespace Velmora::Squads {

REGISTER_TYPE(SquadAutoRunFollowBehaviour, Engine::Component);

void SquadAutoRunFollowBehaviour::Describe(Fields<SquadAutoRunFollowBehaviour>& fields) {
    fields.Required("squadMember", &SquadAutoRunFollowBehaviour::_squadMember)
        .Required("behaviour", &SquadAutoRunFollowBehaviour::_behaviour);
}

void SquadAutoRunFollowBehaviour::OnStarted() { StartRoutine(AutoRun()); }

Routine SquadAutoRunFollowBehaviour::AutoRun() {
    // `Run` throws for a member without a squad, so it must not start earlier.
    co_await Until([this] { return static_cast<bool>(_squadMember->GetSquad()); });
    co_await _behaviour->Run({});
}

}  // namespace Velmora::Squads
