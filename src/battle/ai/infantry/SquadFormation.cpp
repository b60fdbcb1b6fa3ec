/*
 * Gives the living soldiers of a squad numbered places and keeps a marker transform at the offset
 * of each one's place. An update first turns the soldiers' list into pairs of list index and
 * place, then moves markers between the pool and the soldiers to match. The squad must be set
 * before the first update, which uses it without a check. The marker map and the pool live on
 * between updates, so a soldier who keeps a place keeps its marker, and closing the ranks only
 * moves that marker.
 */
#include "battle/ai/infantry/SquadFormation.h"

#include <algorithm>
#include <stdexcept>

#include "battle/ai/infantry/Soldier.h"
#include "battle/ai/infantry/SoldierSquad.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

void PositionReplacementRule::Describe(Fields<PositionReplacementRule>& fields) {
    fields.Add("positionIndex", &PositionReplacementRule::_positionIndex)
        .Add("replacements", &PositionReplacementRule::_replacements);
}

REGISTER_TYPE(SoldierSquadFormationManager, Component);

void SoldierSquadFormationManager::Describe(Fields<SoldierSquadFormationManager>& fields) {
    fields.Add("positionMarkersForPool", &SoldierSquadFormationManager::_positionMarkersForPool)
        .Add("replacementRules", &SoldierSquadFormationManager::_replacementRules)
        .Add("positionOffsets", &SoldierSquadFormationManager::_positionOffsets);
}

void SoldierSquadFormationManager::OnCreated() {
    for (const auto& marker : _positionMarkersForPool) {
        if (marker) marker->GetObject()->SetActive(false);
    }
}

void SoldierSquadFormationManager::SetSquad(const Ref<SoldierSquad>& squad) {
    if (_squad) throw std::logic_error("Unsubscription not implemented and not desired");
    _squad = squad;
}

const std::vector<Ref<Transform>>& SoldierSquadFormationManager::PositionMarkersPool() {
    // The pool is a copy made on first use, since placing markers takes from it and adds to it
    // while the configured list stays whole.
    if (!_positionMarkersPoolCache) _positionMarkersPoolCache = _positionMarkersForPool;
    return *_positionMarkersPoolCache;
}

void SoldierSquadFormationManager::UpdateFormationPosition() {
    const auto alive = _squad->AliveSoldiers();
    if (alive.size() > MaxSoldiers) throw std::logic_error("Построение не рассчитано более чем на 6 солдат.");
    // Called only to fill the cache, which is dereferenced directly below.
    PositionMarkersPool();

    const auto& soldiers = _squad->Soldiers();
    std::vector<bool> living;
    // One flag per listed soldier, fallen ones included, because a place follows from the index in
    // the whole list.
    for (const auto& soldier : soldiers) living.push_back(std::ranges::find(alive, soldier) != alive.end());
    _soldiersAndPositions.clear();
    for (const auto& [index, slot] : Formation::AssignPositions(living, _replacementRules)) {
        _soldiersAndPositions.emplace_back(soldiers[index], slot);
    }
    Formation::PlaceMarkers(_soldiersAndMarkers, *_positionMarkersPoolCache, _soldiersAndPositions, _positionOffsets);
}

std::vector<std::pair<int, int>> Formation::AssignPositions(const std::vector<bool>& alive,
                                                            const std::vector<PositionReplacementRule>& rules) {
    std::vector<std::pair<int, int>> positions;
    for (int index = 0; index < std::ssize(alive); ++index) {
        if (alive[index]) positions.emplace_back(index, index % MaxMembers);
    }
    // A later rule's result can be moved again by an earlier one. With members 0 and 1 fallen and
    // the rules 0 from {1, 2} and 1 from {2, 3}, member 2 first goes to place 1, then on to place
    // 0.
    for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
        const int position = rule->PositionIndex();
        if (position < 0 || position >= std::ssize(alive) || alive[position]) continue;
        for (const int replacement : rule->Replacements()) {
            // Only living members have a place, so the first holder of the replacement's place is alive.
            const auto found =
                std::ranges::find_if(positions, [&](const auto& entry) { return entry.second == replacement; });
            // Nobody holds this place, so the next replacement is tried; if none is held, the
            // fallen member's place is left as it is.
            if (found == positions.end()) continue;
            found->second = position;
            break;
        }
    }
    return positions;
}

}  // namespace GameCore
