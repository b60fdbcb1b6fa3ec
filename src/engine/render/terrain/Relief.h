#pragma once

#include <vector>

#include "engine/render/terrain/RailBed.h"
#include "engine/render/terrain/Route.h"
#include "engine/render/terrain/TerrainPlan.h"

namespace Engine {

/// The height that a plan asks for at any place, on the battlefield or among the hills beyond it.
class Relief {
public:
    /// The plan must outlive it.
    explicit Relief(const TerrainPlan& plan);

    float HeightAt(Vector2 place) const;
    /// The ground as hills, swell and the rim make it, before anything levels or carves it.
    float NaturalHeight(Vector2 place) const;

    /// In the order of the plan's railways.
    const std::vector<RailBed>& RailBeds() const { return _railBeds; }

    /// In [-1, 1], with features about `width` metres across. Each `pattern` is unrelated to the others.
    float Noise(Vector2 place, float width, int pattern) const;

private:
    float RimHeight(Vector2 place) const;
    float LevelRoads(Vector2 place, float height) const;
    float LevelRailways(Vector2 place, float height) const;
    float LevelFlats(Vector2 place, float height) const;
    float CarveRivers(Vector2 place, float height) const;

    const TerrainPlan& _plan;
    std::vector<Route> _roads;
    std::vector<Route> _rivers;
    std::vector<RailBed> _railBeds;
};

}  // namespace Engine
