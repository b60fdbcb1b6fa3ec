#pragma once

namespace Engine {
template <class T>
class Fields;
}

namespace GameCore {

/// A unit's side. Teams with the same id are equal, whatever their flags.
struct Team {
    static constexpr int PlayerId = 1;
    static constexpr int EnemyId = 2;

    static void Describe(Engine::Fields<Team>& fields);

    /// Whether this team attacks the other. Not symmetric: a neutral team has enemies but is nobody's.
    bool IsEnemy(const Team& other) const;

    bool operator==(const Team& other) const { return id == other.id; }

    int id = 0;  ///< 0 is no team
    bool isNeutral = false;
    bool isSpy = false;  ///< attacks the spy targets of its own team
    bool spyTarget = false;
};

}  // namespace GameCore
