#pragma once

#include <map>
#include <vector>

#include "engine/scene/Component.h"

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

/// Gives each living soldier of a squad a marker, at the offset of its place, and closes the ranks when one falls.
class SoldierSquadFormationManager : public Engine::Component {
public:
    static constexpr int MaxSoldiers = 6;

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
    void AssignPositions(const std::vector<Engine::Ref<Soldier>>& alive);

    Engine::Ref<SoldierSquad> _squad;
    std::vector<Engine::Ref<Engine::Transform>> _positionMarkersForPool;
    std::optional<std::vector<Engine::Ref<Engine::Transform>>> _positionMarkersPoolCache;
    std::map<Engine::Ref<Soldier>, Engine::Ref<Engine::Transform>> _soldiersAndMarkers;
    std::vector<PositionReplacementRule> _replacementRules;
    std::vector<std::pair<Engine::Ref<Soldier>, int>> _soldiersAndPositions;  ///< in the order of the soldiers' list
    std::vector<Engine::Vector3> _positionOffsets;
};

}  // namespace GameCore
