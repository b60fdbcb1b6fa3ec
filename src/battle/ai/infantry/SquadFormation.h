#pragma once

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace GameCore {

class Soldier;
class SoldierSquad;

/// Who fills a place of the formation whose soldier has fallen: the first living soldier of these places.
struct PositionReplacementRule {
    static void Describe(Engine::Fields<PositionReplacementRule>& fields);

    int PositionIndex() const { return _positionIndex; }
    const std::vector<int>& Replacements() const { return _replacements; }

    int _positionIndex = 0;
    std::vector<int> _replacements;
};

/// What both kinds of squad do with their formations.
namespace Formation {

inline constexpr int MaxMembers = 6;

/// The place of each living member, by its index in the squad's list: the index modulo 6, unless a rule hands it the
/// place of a fallen member (the rules are tried from the last to the first).
std::vector<std::pair<int, int>> AssignPositions(const std::vector<bool>& alive,
                                                 const std::vector<PositionReplacementRule>& rules);

/// Takes back the markers of those who have no place any more, gives each member with a place a marker (the last free
/// one first, switched on), and puts every marker at the offset of its place.
template <class Member>
void PlaceMarkers(std::map<Member, Engine::Ref<Engine::Transform>>& markers,
                  std::vector<Engine::Ref<Engine::Transform>>& pool,
                  const std::vector<std::pair<Member, int>>& positions, const std::vector<Engine::Vector3>& offsets) {
    const auto placed = [&](const Member& member) {
        return std::ranges::find(positions, member, [](const auto& entry) { return entry.first; }) != positions.end();
    };
    for (auto entry = markers.begin(); entry != markers.end();) {
        if (placed(entry->first)) {
            ++entry;
            continue;
        }
        if (entry->second) {
            entry->second->GetObject()->SetActive(false);
            pool.push_back(entry->second);
        }
        entry = markers.erase(entry);
    }
    for (const auto& [member, slot] : positions) {
        auto& marker = markers[member];
        if (!marker) {
            if (pool.empty()) throw std::logic_error("The formation has no marker left");
            marker = pool.back();
            pool.pop_back();
            marker->GetObject()->SetActive(true);
        }
        if (slot < std::ssize(offsets)) marker->SetLocalPosition(offsets[slot]);
    }
}

}  // namespace Formation

/// Gives each living soldier of a squad a marker, at the offset of its place, and closes the ranks when one falls.
class SoldierSquadFormationManager : public Engine::Component {
public:
    static constexpr int MaxSoldiers = Formation::MaxMembers;

    static void Describe(Engine::Fields<SoldierSquadFormationManager>& fields);

    /// Once; a second squad throws.
    void SetSquad(const Engine::Ref<SoldierSquad>& squad);
    /// Throws with more than six living soldiers, and then changes nothing.
    void UpdateFormationPosition();

    const std::map<Engine::Ref<Soldier>, Engine::Ref<Engine::Transform>>& FormationPositions() const {
        return _soldiersAndMarkers;
    }
    /// The free markers, the next one last.
    const std::vector<Engine::Ref<Engine::Transform>>& PositionMarkersPool();
    /// The place of each living soldier, as of the last update.
    const std::vector<std::pair<Engine::Ref<Soldier>, int>>& SoldiersAndPositions() const {
        return _soldiersAndPositions;
    }

protected:
    void OnCreated() override;

private:
    Engine::Ref<SoldierSquad> _squad;
    std::vector<Engine::Ref<Engine::Transform>> _positionMarkersForPool;
    std::optional<std::vector<Engine::Ref<Engine::Transform>>> _positionMarkersPoolCache;
    std::map<Engine::Ref<Soldier>, Engine::Ref<Engine::Transform>> _soldiersAndMarkers;
    std::vector<PositionReplacementRule> _replacementRules;
    std::vector<std::pair<Engine::Ref<Soldier>, int>> _soldiersAndPositions;  ///< in the order of the soldiers' list
    std::vector<Engine::Vector3> _positionOffsets;
};

}  // namespace GameCore
