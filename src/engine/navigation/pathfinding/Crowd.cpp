/*
 * Runs navigation once a frame after physics: first the obstacles, then the ordered meshes, then
 * the steps of the agents. Before anybody walks, `CountHeads` copies the avoiding agents'
 * positions and velocities into a sorted grid. `Dodge` reads that copy to bend a wanted velocity,
 * so neighbours count where they stood at the start of the frame, whoever has walked since.
 */
#include "engine/navigation/pathfinding/Crowd.h"

#include <numeric>

#include "engine/System.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/navigation/pathfinding/MeshSet.h"
#include "engine/navigation/pathfinding/Route.h"
#include "engine/render/Roster.h"

namespace Engine::Pathfinding {
namespace {

constexpr int MostMembers = 1024;  ///< any further ones are not avoided
constexpr int MostNeighbours = 48;
constexpr float GridCell = 4.0f;       ///< m
constexpr int MostIndexedRows = 4096;  ///< agents spread further apart are found by a search

constexpr float Foresight = 1.5f;  ///< s
constexpr float SightInRadii = 7.0f;
constexpr float Berth = 2.4f;  ///< radii between the middles of two who pass each other

/// How hard an agent turns aside, against 1 for going on. Parting is weaker than that, so it never stops anybody.
constexpr float Sidestep = 1.5f;
constexpr float Parting = 0.8f;

Static<Crowd> theCrowd;

// Floors instead of truncating, so that -1 m falls into cell -1 and does not share cell 0 with 1
// m.
int CellAt(float coordinate) { return static_cast<int>(std::floor(coordinate * (1.0f / GridCell))); }

void MoveAgents() {
    if (theCrowd.Exists()) theCrowd->Update(Time::Delta());
}

REGISTER_SYSTEM(Phase::AfterPhysics, MoveAgents);

}  // namespace

Crowd::Crowd() = default;

Crowd& Crowd::Current() { return *theCrowd; }

void Crowd::Update(float deltaTime) {
    for (NavigationObstacle* obstacle : Roster<NavigationObstacle>::All()) obstacle->Track(deltaTime);
    MeshSet::Current().BuildOrdered();
    // A frame without time still follows obstacles and builds meshes; it just moves nobody.
    if (deltaTime <= 0.0f) return;

    CountHeads();
    for (NavigationAgent* agent : Roster<NavigationAgent>::All()) {
        if (agent->_updatePosition) agent->Walk(deltaTime);
    }
}

void Crowd::CountHeads() {
    _members.clear();
    _heads.clear();
    for (const NavigationAgent* agent : Roster<NavigationAgent>::All()) {
        if (!agent->_avoidance || _members.size() == MostMembers) continue;
        const Vector3 position = agent->GetTransform()->Position();
        _heads.push_back({CellAt(position.z), CellAt(position.x), static_cast<int>(_members.size())});
        _members.push_back({agent->InstanceId(), agent->AgentTypeId(), position, Level(agent->Velocity())});
    }
    std::ranges::sort(_heads, {}, [](const Head& head) { return std::tuple(head.row, head.column, -head.member); });

    _rowStarts.clear();
    if (_heads.empty() || _heads.back().row - _heads.front().row >= MostIndexedRows) return;
    _firstRow = _heads.front().row;
    // One slot more than there are rows, so that each row's end is the next one's start. Heads in
    // rows 3, 3 and 5 count up to 0, 2, 0, 1 and sum to 0, 2, 2, 3: row 3 is [0, 2), row 4 is
    // empty, row 5 is [2, 3).
    _rowStarts.assign(_heads.back().row - _firstRow + 2, 0);
    for (const Head& head : _heads) ++_rowStarts[head.row - _firstRow + 1];
    std::partial_sum(_rowStarts.begin(), _rowStarts.end(), _rowStarts.begin());
}

std::span<const Crowd::Head> Crowd::Row(int row) const {
    if (_rowStarts.empty()) {
        const auto [first, last] = std::ranges::equal_range(_heads, row, {}, &Head::row);
        return {first, last};
    }
    const int index = row - _firstRow;
    if (index < 0 || index + 1 >= static_cast<int>(_rowStarts.size())) return {};
    return std::span(_heads).subspan(_rowStarts[index], _rowStarts[index + 1] - _rowStarts[index]);
}

Vector3 Crowd::Dodge(const NavigationAgent& agent, Vector3 wanted, float distance) const {
    const Vector3 position = agent._position;
    const float radius = agent.Radius();
    const float sight = SightInRadii * radius;
    // Row by row through the cells that the sight touches, up to the most that are heeded.
    int near[MostNeighbours];
    int count = 0;
    const int lastColumn = CellAt(position.x + sight);
    // Rows are read from the lowest z up, so in a dense crowd the later ones are dropped. The
    // agent itself and other types also take up places here, as they are sorted out further down.
    for (int row = CellAt(position.z - sight); row <= CellAt(position.z + sight) && count < MostNeighbours; ++row) {
        const std::span<const Head> heads = Row(row);
        const auto first = std::ranges::lower_bound(heads, CellAt(position.x - sight), {}, &Head::column);
        for (auto head = first; head != heads.end() && head->column <= lastColumn; ++head) {
            if (count == MostNeighbours) break;
            near[count++] = head->member;
        }
    }

    const Vector3 ahead = Normalized(wanted);
    const Vector3 right = Cross(Up, ahead);
    float sidestep = 0.0f;
    Vector3 parting;
    for (int index : std::span(near, count)) {
        const Member& other = _members[index];
        const Vector3 offset = Level(other.position - position);
        const float gap = Length(offset);
        if (other.id == agent.InstanceId() || other.agentTypeId != agent.AgentTypeId() || gap > sight) continue;
        // Grows as they overlap: with a radius of 0.5 m, a gap of 1 m adds nothing and one of 0.5
        // m a push of 1.
        if (gap < 2.0f * radius) parting -= Normalized(offset) * (2.0f - gap / radius);

        const Vector3 closing = wanted - other.velocity;
        // Leaves out those who draw away, stand behind or are past `distance`. The first test also
        // rules out a zero `closing`, whose squared length is the divisor below.
        if (Dot(offset, closing) <= 0.0f || Dot(offset, ahead) <= 0.0f || Dot(offset, ahead) > distance) continue;
        const float time = Dot(offset, closing) / SqrLength(closing);
        const Vector3 miss = offset - closing * time;
        // Full for a dead hit within 1.5 s, gone at 3 s or a miss of 2.4 radii. With a radius of
        // 0.5 m, a miss of 0.3 m in 2.25 s gives 0.75 * 0.5 = 0.375.
        const float urgency = Clamp01(1.0f - Length(miss) / (Berth * radius)) * Clamp01(2.0f - time / Foresight);

        // Two who meet head on both keep to the right.
        sidestep += Dot(miss, right) > 0.01f ? -urgency : urgency;
    }
    // Dodges to opposite sides cancel out. A full sidestep alone turns the agent by about 56
    // degrees, and all swerving fades over the last two radii so that it can still reach its end.
    const Vector3 swerve = right * Clamp(sidestep, -1.0f, 1.0f) * Sidestep + ClampLength(parting, 1.0f) * Parting;
    return Normalized(ahead + swerve * Clamp01(distance / (2.0f * radius))) * Length(wanted);
}

}  // namespace Engine::Pathfinding
