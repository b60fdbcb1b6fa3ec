#pragma once

#include <map>
#include <set>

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
    ModelBuilder& SectionOf(const Triangle& triangle);

    static Landscape::Strip Join(std::map<int, ModelBuilder>& sections);

    const Landscape& _landscape;
    const TerrainPlan& _plan;
    std::map<int, std::map<int, ModelBuilder>> _strips;
    /// The faces that a shape covers whole, by `KeyOf`: nothing is drawn below that shape there.
    std::set<std::pair<uint32_t, uint32_t>> _hidden;
    ModelBuilder _water;
};

}  // namespace Engine
