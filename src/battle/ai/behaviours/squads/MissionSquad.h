#pragma once

#include <map>
#include <vector>

#include "battle/ai/infantry/SoldierParts.h"
#include "battle/ai/infantry/SquadFormation.h"
#include "battle/ai/infantry/SquadMovement.h"
#include "battle/ai/targeting/FightController.h"
#include "battle/units/Team.h"
#include "battle/units/damage/DamageData.h"

namespace GameCore {
class Unit;
}

namespace Velmora::Squads {

class Squad;

using SquadMoveSpeedSettings = GameCore::Infantry::SquadMoveSpeedSettings;

/// A unit's place in a mission squad: it tells the squad of its unit's death.
class SquadMember : public Engine::Component {
public:
    static void Describe(Engine::Fields<SquadMember>& fields);

    Engine::Ref<GameCore::Unit> Unit() const { return _unit; }
    Engine::Ref<Squad> GetSquad() const { return _squad; }
    void SetSquad(const Engine::Ref<Squad>& squad) { _squad = squad; }
    bool IsAlive() const;

    Engine::Event<Engine::Ref<SquadMember>> DeathEvent;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnUnitDied(Engine::Ref<GameCore::Unit> unit, GameCore::DamagePtr damage);

    Engine::Ref<GameCore::Unit> _unit;
    Engine::Ref<Squad> _squad;
};

/// Gives each living member of a mission squad a marker at the offset of its place, and closes the ranks by its rules
/// when one falls.
class SquadFormationManager : public Engine::Component {
public:
    static void Describe(Engine::Fields<SquadFormationManager>& fields);

    /// Once; a second squad throws.
    void SetSquad(const Engine::Ref<Squad>& squad);
    /// Throws with more than six living members.
    void UpdateFormationPosition();

    const std::map<Engine::Ref<SquadMember>, Engine::Ref<Engine::Transform>>& FormationPositions() const {
        return _membersAndMarkers;
    }
    /// The place of each living member, as of the last update.
    const std::vector<std::pair<Engine::Ref<SquadMember>, int>>& MembersAndPositions() const {
        return _membersAndPositions;
    }
    /// The free markers, the next one last.
    const std::vector<Engine::Ref<Engine::Transform>>& PositionMarkersPool();

protected:
    void OnCreated() override;

private:
    Engine::Ref<Squad> _squad;
    std::vector<Engine::Ref<Engine::Transform>> _positionMarkersForPool;
    std::optional<std::vector<Engine::Ref<Engine::Transform>>> _positionMarkersPoolCache;
    std::map<Engine::Ref<SquadMember>, Engine::Ref<Engine::Transform>> _membersAndMarkers;
    std::vector<GameCore::PositionReplacementRule> _replacementRules;
    std::vector<std::pair<Engine::Ref<SquadMember>, int>> _membersAndPositions;
    std::vector<Engine::Vector3> _positionOffsets;
};

/// Up to six infantry units that move as one body and are one target. Its object is the anchor that the squad's
/// movement walks; the members walk after their markers, and the squad switches itself off when the last one falls.
class Squad : public Engine::Component, public GameCore::IFightTarget_Ihw {
public:
    static void Describe(Engine::Fields<Squad>& fields);

    /// Throws: a mission squad has no priority.
    int Priority() const override;
    GameCore::Team GetTeam() const override { return _team; }
    int TeamId() const override { return _team.id; }
    /// Of another team, which is not team 0.
    bool IsEnemy(const ::Template::FightTargets::IHaveTeam& other) const override;
    Engine::Ref<Engine::Transform> GetTransform() const override { return Component::GetTransform(); }
    bool IsAlive() const override { return !AliveMembers().empty(); }
    bool IsSceneObjectDestroyed() const override { return IsDestroyed(); }

    const std::vector<Engine::Ref<SquadMember>>& Members() const { return _members; }
    /// On objects that exist, with living units, in list order.
    std::vector<Engine::Ref<SquadMember>> AliveMembers() const;
    Engine::Ref<SquadFormationManager> FormationManager() const { return _formationManager; }
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> FightController() const { return _fightController; }

    Engine::Event<Engine::Ref<SquadMember>> OnMemberAdded;
    Engine::Event<Engine::Ref<SquadMember>> OnMemberRemoved;

protected:
    void OnCreated() override;

private:
    void OnMemberDied(Engine::Ref<SquadMember> member);

    GameCore::Team _team;
    std::vector<Engine::Ref<SquadMember>> _members;
    Engine::Ref<SquadFormationManager> _formationManager;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
};

/// Walks a mission squad's anchor after its `Target` at the pace of its stragglers: it slows down as members fall
/// behind their markers and halts while one is too far back.
class SquadMovementController : public GameCore::SquadPaceMovementController {
public:
    static void Describe(Engine::Fields<SquadMovementController>& fields);

protected:
    std::vector<float> Gaps() const override;

private:
    Engine::Ref<Squad> _squad;
    Engine::Ref<SquadFormationManager> _formationManager;
};

}  // namespace Velmora::Squads
