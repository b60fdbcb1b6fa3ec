#pragma once

#include "battle/ai/behaviours/squads/MissionSquad.h"
#include "battle/ai/infantry/SoldierDeathBehaviour.h"

namespace Template::CharacterMovement {
class CharacterMovementWithNavMesh;
}

namespace Velmora::Infantry {

/// A member of a mission squad keeps to its marker and, while it stands there, fires single shots at the squad's
/// target.
class FollowFormationAndShootBehaviour : public Engine::Component {
public:
    static void Describe(Engine::Fields<FollowFormationAndShootBehaviour>& fields);

    /// Ends when the condition holds or the unit is dead. Throws `std::logic_error` before the member has a squad.
    Engine::Routine Run(::Vuroza::UnitComponents::StopCondition stopCondition);

private:
    bool Interrupted(const ::Vuroza::UnitComponents::StopCondition& stopCondition) const;
    bool NeedsToMove(const Engine::Ref<Engine::Transform>& marker) const;
    ::Vuroza::UnitComponents::FightTargetRef SquadTarget() const;

    Engine::Ref<GameCore::Unit> _unit;
    Engine::Ref<Squads::SquadMember> _squadMember;
    Engine::Ref<Template::CharacterMovement::CharacterMovementWithNavMesh> _movement;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    float _minDistance = 0;  ///< m from the marker that counts as in place
};

/// A mission squad member's fall: limp, thrown by what killed it, and then sunk out of sight. Unlike a soldier's, a
/// direct hit throws the body too.
class SoldierDeathBehaviour : public GameCore::Infantry::SoldierDeathBehaviour, public GameCore::IDeathable {
public:
    using GameCore::Infantry::SoldierDeathBehaviour::Death;

    static void Describe(Engine::Fields<SoldierDeathBehaviour>& fields) {}

    void Death() override;

protected:
    void Throw(float collidersEnableDelay, const GameCore::DamagePtr& damage) override;
};

}  // namespace Velmora::Infantry

namespace Velmora::Squads {

/// Starts its member's formation routine once the member belongs to a squad, for the rest of its life.
class SquadAutoRunFollowBehaviour : public Engine::Component {
public:
    static void Describe(Engine::Fields<SquadAutoRunFollowBehaviour>& fields);

protected:
    void OnStarted() override;

private:
    Engine::Routine AutoRun();

    Engine::Ref<SquadMember> _squadMember;
    Engine::Ref<Infantry::FollowFormationAndShootBehaviour> _behaviour;
};

}  // namespace Velmora::Squads
