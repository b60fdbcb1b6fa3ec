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

    /// A polygon of the ground and the block of its section that it lies in.
    struct Placed {
        int block = 0;
        std::vector<Model::Vertex> corners;
    };

    /// The faces of one form of the ground, section by section, by strip and then column, in the order of adding.
    struct Form {
        std::map<int, std::map<int, std::vector<Placed>>> strips;
        /// The faces that a shape covers whole, by `KeyOf`: nothing is drawn below that shape there.
        std::set<Key> hidden;
        /// Those faces and the level of the shape that covers each.
        std::vector<std::pair<Triangle, int>> covered;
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
    /// Draws the ground again under each face covered whole that meets one not covered at its level, along an edge or
    /// at a corner: the cover lies above the ground, and nothing else would fill the step between them.
    static void UncoverEdges(Form& form);
    void AddGround(const Triangle& triangle, Form& form);
    void AddWater(const Triangle& triangle);
    Color GroundColor(const Triangle& triangle) const;
    Vector2Int SectionOf(const Triangle& triangle) const;
    /// Which block of its section the triangle lies in, counted across and then along the strip.
    int BlockOf(const Triangle& triangle) const;
    void AddPolygon(const Triangle& triangle, std::vector<Model::Vertex> polygon, Form& form) const;

    /// A section of its polygons in the order of adding, which the depth test's ties follow: a piece ends wherever the
    /// next polygon lies in another block.
    static Model SectionOf(const std::vector<Placed>& polygons);
    static Landscape::Strip Join(const std::map<int, Model>& sections);

    const Landscape& _landscape;
    const TerrainPlan& _plan;
    Form _ground;
    Form _coarse;  ///< only the sections that differ
    std::vector<Fan> _fans;
    ModelBuilder _water;
};

}  // namespace Engine
