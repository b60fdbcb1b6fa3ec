/*
 * Runs a mission squad from its setup to its last death. On creation the squad makes itself known
 * to its members and to the formation manager, which then gives the living their places. A death
 * passes from the unit to its member and on to the squad, which orders the formation anew or, with
 * nobody left, switches itself off. The movement controller reads the manager's map of members and
 * markers to tell how far the members lag.
 */
#include "battle/ai/behaviours/squads/MissionSquad.h"

#include <stdexcept>

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace Velmora::Squads {

REGISTER_TYPE(SquadMember, Engine::Component);

void SquadMember::Describe(Fields<SquadMember>& fields) {
    fields.Required("unit", &SquadMember::_unit).Add("squad", &SquadMember::_squad);
}

bool SquadMember::IsAlive() const { return _unit && _unit->IsAlive(); }

void SquadMember::OnCreated() {
    if (_unit) _unit->DeathEvent.Subscribe(this, &SquadMember::OnUnitDied);
}

void SquadMember::OnDestroyed() {
    Engine::Unsubscribe(_unit, &GameCore::Unit::DeathEvent, this, &SquadMember::OnUnitDied);
}

// Passes the death on with the member in place of the unit. The squad then counts its living anew,
// so the unit must already report itself dead when it raises its event.
void SquadMember::OnUnitDied(Ref<GameCore::Unit>, GameCore::DamagePtr) { DeathEvent.Raise(this); }

REGISTER_TYPE(SquadFormationManager, Engine::Component);

void SquadFormationManager::Describe(Fields<SquadFormationManager>& fields) {
    fields.Add("positionMarkersForPool", &SquadFormationManager::_positionMarkersForPool)
        .Add("replacementRules", &SquadFormationManager::_replacementRules)
        .Add("positionOffsets", &SquadFormationManager::_positionOffsets);
}

void SquadFormationManager::OnCreated() {
    // The squad may have placed its members already.
    if (_positionMarkersPoolCache) return;
    for (const auto& marker : _positionMarkersForPool) {
        if (marker) marker->GetObject()->SetActive(false);
    }
}

void SquadFormationManager::SetSquad(const Ref<Squad>& squad) {
    if (_squad) throw std::logic_error("Unsubscription not implemented and not desired");
    _squad = squad;
}

// The first call copies the configured markers and switches them off. Later calls skip this, so
// markers in use are not switched off again.
const std::vector<Ref<Transform>>& SquadFormationManager::PositionMarkersPool() {
    if (!_positionMarkersPoolCache) {
        _positionMarkersPoolCache = _positionMarkersForPool;
        for (const auto& marker : _positionMarkersForPool) {
            if (marker) marker->GetObject()->SetActive(false);
        }
    }
    return *_positionMarkersPoolCache;
}

// Needs `SetSquad` first. The count is checked before anything changes, so a throw leaves the last
// places as they were.
void SquadFormationManager::UpdateFormationPosition() {
    const auto& members = _squad->Members();
    std::vector<bool> alive;
    // Each list entry gets a flag, even a dead or null one, so that the indices from
    // `AssignPositions` fit the member list: if the second of three is dead, the third still has
    // index 2.
    for (const auto& member : members) alive.push_back(member && member->IsAlive());
    if (std::ranges::count(alive, true) > GameCore::Formation::MaxMembers) {
        throw std::logic_error("Построение не рассчитано более чем на 6 солдат.");
    }
    // Fills the cache that is dereferenced below.
    PositionMarkersPool();
    _membersAndPositions.clear();
    for (const auto& [index, slot] : GameCore::Formation::AssignPositions(alive, _replacementRules)) {
        _membersAndPositions.emplace_back(members[index], slot);
    }
    GameCore::Formation::PlaceMarkers(_membersAndMarkers, *_positionMarkersPoolCache, _membersAndPositions,
                                      _positionOffsets);
}

REGISTER_TYPE(Squad, Engine::Component);

void Squad::Describe(Fields<Squad>& fields) {
    fields.Add("team", &Squad::_team)
        .Add("members", &Squad::_members)
        .Required("formationManager", &Squad::_formationManager)
        .Add("fightController", &Squad::_fightController);
}

int Squad::Priority() const { throw std::logic_error("Not implemented: a mission squad has no priority"); }

// Seen from team 1, team 2 is an enemy, but team 1 and team 0 are not.
bool Squad::IsEnemy(const ::Template::FightTargets::IHaveTeam& other) const {
    return other.TeamId() != 0 && other.TeamId() != _team.id;
}

std::vector<Ref<SquadMember>> Squad::AliveMembers() const {
    std::vector<Ref<SquadMember>> alive;
    for (const auto& member : _members) {
        if (member && member->IsAlive()) alive.push_back(member);
    }
    return alive;
}

void Squad::OnCreated() {
    for (const auto& member : _members) {
        // A member listed twice is subscribed once, because the first pass has already given it
        // this squad.
        if (!member || member->GetSquad() == this) continue;
        member->SetSquad(this);
        member->DeathEvent.Subscribe(this, &Squad::OnMemberDied);
        OnMemberAdded.Raise(member);
    }
    // The manager reads the members through the squad, so it needs the squad before it can place
    // them.
    _formationManager->SetSquad(this);
    _formationManager->UpdateFormationPosition();
}

void Squad::OnMemberDied(Ref<SquadMember>) {
    if (IsAlive()) {
        _formationManager->UpdateFormationPosition();
        return;
    }
    // Listeners hear of the end while the squad's object is still active.
    IsAliveChangedEvent.Raise(this);
    GetObject()->SetActive(false);
}

REGISTER_TYPE(SquadMovementController, GameCore::SquadPaceMovementController);

void SquadMovementController::Describe(Fields<SquadMovementController>& fields) {
    fields.Add("squad", &SquadMovementController::_squad)
        .Required("formationManager", &SquadMovementController::_formationManager);
}

std::vector<float> SquadMovementController::Gaps() const {
    std::vector<float> gaps;
    // A member without a marker adds no gap.
    for (const auto& [member, marker] : _formationManager->FormationPositions()) {
        if (member && marker) gaps.push_back(Distance(member->GetTransform()->Position(), marker->Position()));
    }
    return gaps;
}

}  // namespace Velmora::Squads
