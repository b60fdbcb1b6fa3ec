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
    if (!_positionMarkersPoolCache) _positionMarkersPoolCache = _positionMarkersForPool;
    return *_positionMarkersPoolCache;
}

void SoldierSquadFormationManager::UpdateFormationPosition() {
    const auto alive = _squad->AliveSoldiers();
    if (alive.size() > MaxSoldiers) throw std::logic_error("Построение не рассчитано более чем на 6 солдат.");
    PositionMarkersPool();
    auto& pool = *_positionMarkersPoolCache;

    for (auto entry = _soldiersAndMarkers.begin(); entry != _soldiersAndMarkers.end();) {
        if (std::ranges::find(alive, entry->first) != alive.end()) {
            ++entry;
            continue;
        }
        if (entry->second) {
            entry->second->GetObject()->SetActive(false);
            pool.push_back(entry->second);
        }
        entry = _soldiersAndMarkers.erase(entry);
    }

    AssignPositions(alive);

    for (const auto& [soldier, slot] : _soldiersAndPositions) {
        auto& marker = _soldiersAndMarkers[soldier];
        if (!marker) {
            if (pool.empty()) throw std::logic_error("The formation has no marker left");
            marker = pool.back();
            pool.pop_back();
            marker->GetObject()->SetActive(true);
        }
        if (slot < std::ssize(_positionOffsets)) marker->SetLocalPosition(_positionOffsets[slot]);
    }
}

void SoldierSquadFormationManager::AssignPositions(const std::vector<Ref<Soldier>>& alive) {
    const auto& soldiers = _squad->Soldiers();
    const auto isAlive = [&](const Ref<Soldier>& soldier) { return std::ranges::find(alive, soldier) != alive.end(); };

    _soldiersAndPositions.clear();
    for (int index = 0; index < std::ssize(soldiers); ++index) {
        if (isAlive(soldiers[index])) _soldiersAndPositions.emplace_back(soldiers[index], index % MaxSoldiers);
    }

    for (auto rule = _replacementRules.rbegin(); rule != _replacementRules.rend(); ++rule) {
        const int position = rule->PositionIndex();
        if (position < 0 || position >= std::ssize(soldiers) || isAlive(soldiers[position])) continue;
        for (const int replacement : rule->Replacements()) {
            const auto found = std::ranges::find_if(_soldiersAndPositions,
                                                    [&](const auto& entry) { return entry.second == replacement; });
            if (found == _soldiersAndPositions.end() || !isAlive(found->first)) continue;
            found->second = position;
            break;
        }
    }
}

}  // namespace GameCore
