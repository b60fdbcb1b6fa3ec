#pragma once

#include <map>
#include <set>

#include "engine/render/models/ModelBuilder.h"
#include "engine/render/terrain/Landscape.h"

namespace Engine {

/// Colours a landscape's faces, and cuts its roads, patches and water to fit them. It also makes the ground's coarse
/// form, in which a section of gentle relief is a fan round its middle, or where one would stray too far, a fan over
/// each part of it where one fits; a fan keeps every point on its part's border, so that it meets any neighbour of
/// either form on the same points and heights.
class LandscapeModeller {
public:
    explicit LandscapeModeller(const Landscape& landscape) : _landscape(landscape), _plan(landscape.plan) {}

    Landscape::Models Build();

private:
    using Triangle = HeightField::Triangle;
    using Key = std::pair<uint32_t, uint32_t>;

    /// The faces of one form of the ground, section by section, by strip and then column.
    struct Form {
        std::map<int, std::map<int, ModelBuilder>> strips;
        /// The faces that a shape covers whole, by `KeyOf`: nothing is drawn below that shape there.
        std::set<Key> hidden;
    };

    /// A section of the battlefield that the coarse form draws in fewer faces, and those faces.
    struct Fan {
        Rect area;
        std::vector<Triangle> faces;
    };

    void FindFans();
    /// One fan over those cells where it fits, else the two halves along z each so, down to the cells' own faces.
    std::vector<Triangle> CoarseFaces(Vector2Int firstCell, Vector2Int endCell) const;
    std::vector<Triangle> FanOf(Vector2Int firstCell, Vector2Int endCell) const;
    void AddCover(const GroundCover::Shape& shape, const Triangle& triangle, Form& form);
    void AddGround(const Triangle& triangle, Form& form);
    void AddWater(const Triangle& triangle);
    Color GroundColor(const Triangle& triangle) const;
    Vector2Int SectionOf(const Triangle& triangle) const;

    static Landscape::Strip Join(const std::map<int, Model>& sections);

    const Landscape& _landscape;
    const TerrainPlan& _plan;
    Form _ground;
    Form _coarse;  ///< only the sections that differ
    std::vector<Fan> _fans;
    ModelBuilder _water;
};

}  // namespace Engine
