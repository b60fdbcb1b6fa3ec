#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/terrain/Route.h"
#include "engine/render/terrain/TerrainPlan.h"

namespace Engine {

/// Where a railway of a plan runs, at what height, where it is in a tunnel and where roads cross it.
class RailBed {
public:
    /// A stretch of the line, in metres along it.
    struct Stretch {
        float from = 0.0f;
        float to = 0.0f;
    };

    /// Where a road crosses the line on the level.
    struct Crossing {
        float distance = 0.0f;  ///< m along the line
        Vector2 place;
        float width = 0.0f;  ///< m of the road, measured along the line
    };

    static constexpr float BallastHeight = 0.3f;   ///< m over the ground of the bed
    static constexpr float RailHeight = 0.56f;     ///< m from that ground to the top of the rails
    static constexpr float CrossingDepth = 0.04f;  ///< m by which the rails stand out of a level crossing
    static constexpr float Gauge = 1.5f;           ///< m between the middles of the rails
    static constexpr float Step = 2.0f;            ///< m between the points of its curve

    /// `naturalHeight` is the ground as it would be without the railway.
    RailBed(const TerrainPlan::Railway& plan, const std::vector<TerrainPlan::Road>& roads,
            const std::function<float(Vector2)>& naturalHeight);

    const TerrainPlan::Railway& Plan() const { return _plan; }
    const Route& Line() const { return _line; }
    /// m, of the ground under the ballast.
    float Level() const { return _level; }
    float RailLevel() const { return _level + RailHeight; }

    /// The stretches in the open, in order; the line is in a tunnel elsewhere.
    const std::vector<Stretch>& Open() const { return _open; }
    bool InTunnel(float distance) const;
    const std::vector<Crossing>& Crossings() const { return _crossings; }
    /// The crossing whose road lies at that distance along the line, if any.
    const Crossing* CrossingAt(float distance) const;

    /// The top of the rails along the middle of the line, from its first point to its last.
    std::vector<Vector3> RailLine() const;

private:
    void FindTunnels(const std::function<float(Vector2)>& naturalHeight);
    void FindCrossings(const std::vector<TerrainPlan::Road>& roads);

    const TerrainPlan::Railway& _plan;
    Route _line;
    float _level = 0.0f;
    std::vector<Stretch> _open;
    std::vector<Crossing> _crossings;
};

}  // namespace Engine
