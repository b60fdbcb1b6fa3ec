#pragma once

#include <map>

#include "engine/render/models/ModelBuilder.h"
#include "engine/render/terrain/Landscape.h"

namespace Engine {

/// Colours a landscape's faces, and cuts its roads, patches and water to fit them.
class LandscapeModeller {
public:
    explicit LandscapeModeller(const Landscape& landscape) : _landscape(landscape), _plan(landscape.plan) {}

    Landscape::Models Build();

private:
    using Triangle = HeightField::Triangle;

    void AddCover(const GroundCover::Shape& shape, const Triangle& triangle);
    void AddGround(const Triangle& triangle);
    void AddWater(const Triangle& triangle);
    Color GroundColor(const Triangle& triangle) const;
    ModelBuilder& TileOf(const Triangle& triangle);

    const Landscape& _landscape;
    const TerrainPlan& _plan;
    std::map<int, ModelBuilder> _tiles;
    ModelBuilder _water;
};

}  // namespace Engine
