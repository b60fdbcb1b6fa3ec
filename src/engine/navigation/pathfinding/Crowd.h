#pragma once

#include <span>
#include <vector>

#include "engine/core/Maths.h"

namespace Engine {
class NavigationAgent;
}

namespace Engine::Pathfinding {

/// Moves the agents once a frame, and tells each how to get round the others.
///
/// Detour's crowd plans some frames late and wants every position for itself. Here agents only turn aside and never
/// block each other, so none can get stuck.
class Crowd {
public:
    Crowd();

    static Crowd& Current();

    /// Until then a frame spends nothing on navigation.
    static void Start() { Current(); }

    void Update(float deltaTime);

    /// `wanted` with the same speed, turned away from those in the way within the next `distance` metres.
    Vector3 Dodge(const NavigationAgent& agent, Vector3 wanted, float distance) const;

private:
    /// An agent at the start of this frame.
    struct Member {
        int id;
        int agentTypeId;
        Vector3 position;
        Vector3 velocity;
    };

    /// A member's cell in the grid that `Dodge` looks through.
    struct Head {
        int row;
        int column;
        int member;  ///< index in `_members`
    };

    void CountHeads();

    /// The heads in one row of cells.
    std::span<const Head> Row(int row) const;

    std::vector<Member> _members;
    std::vector<Head> _heads;  ///< by row, then column, and in a cell the last counted first
    std::vector<int>
        _rowStarts;  ///< where each row from `_firstRow` on begins in `_heads`; none if they spread too far
    int _firstRow = 0;
};

}  // namespace Engine::Pathfinding
