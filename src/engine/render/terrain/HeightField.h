#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"

namespace Engine {

/// The shape of the ground: a regular grid over the battlefield, and coarser rings round it out to the horizon.
///
/// A cell whose column plus row is even is split from its (low x, low z) corner to its (high x, high z) corner, any
/// other cell along the other diagonal.
class HeightField {
public:
    /// Clockwise seen from above.
    using Triangle = std::array<Vector3, 3>;

    /// `area` is in x and z, and is stretched to a whole number of cells.
    HeightField(Rect area, float cell, const std::function<float(Vector2)>& heightAt);

    /// The battlefield, in x and z.
    Rect Area() const { return _area; }
    float Cell() const { return _cell; }
    int Columns() const { return _columns; }  ///< of points, along x
    int Rows() const { return _rows; }        ///< of points, along z
    /// World heights, row after row, from the low corner of the area.
    const std::vector<float>& Heights() const { return _heights; }

    /// Exactly on the drawn surface; 0 beyond the last ring.
    float HeightAt(Vector2 place) const;
    Vector3 NormalAt(Vector2 place) const;

    /// The battlefield's triangles, two a cell.
    std::vector<Triangle> Triangles() const;
    const std::vector<Triangle>& Surroundings() const { return _surroundings; }
    /// Every triangle, of the battlefield or its surroundings, that may overlap a part of the map.
    std::vector<Triangle> TrianglesNear(Rect part) const;

    /// The column and row of the nearest cell of the battlefield.
    Vector2Int CellAt(Vector2 place) const;
    std::array<Triangle, 2> CellTriangles(int column, int row) const;
    /// A point of the battlefield's grid.
    Vector3 Point(int column, int row) const;

private:
    Plane SurfaceAt(Vector2 place) const;
    std::vector<Vector3> Border() const;
    void BuildSurroundings(const std::function<float(Vector2)>& heightAt);
    void JoinRings(const std::vector<Vector3>& inner, const std::vector<Vector3>& outer);
    /// Fills the squares of the surroundings, so that a place beyond the battlefield finds its triangle among a few.
    void IndexSurroundings();

    Rect _area;
    float _cell;
    int _columns;
    int _rows;
    std::vector<float> _heights;
    std::vector<Triangle> _surroundings;
    /// The surroundings by squares of the map, over `_reach`, which holds every footprint of theirs with room to spare:
    /// of each square, in their order, those whose footprint reaches into it. A square's are those of `_inSquares` from
    /// its `_squareStarts` up to the next square's.
    Rect _reach;
    int _squaresAcross = 0;
    int _squaresAlong = 0;
    std::vector<uint32_t> _squareStarts;
    std::vector<uint32_t> _inSquares;
};

/// Above zero when `point` lies on the inner side of that edge of a triangle that is clockwise from above.
float InsideEdge(Vector3 from, Vector3 to, Vector2 point);

}  // namespace Engine
