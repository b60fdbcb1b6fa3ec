/*
 * Keeps the ground as a grid of heights over the battlefield, with rings of triangles around it
 * that widen towards the horizon, and answers for height and slope from those same triangles. The
 * constructor samples the grid, builds the rings outwards from the grid's border, and last sorts
 * their triangles into map squares. `HeightAt` and `NormalAt` both go through `SurfaceAt`, which
 * picks a grid cell directly and a ring triangle through the squares. The height function is used
 * only during construction.
 */
#include "engine/render/terrain/HeightField.h"

#include "engine/render/terrain/Route.h"

namespace Engine {

namespace {

constexpr float HorizonDistance = 1100.0f;  ///< m beyond the battlefield
constexpr float RingGrowth = 1.45f;         ///< from one ring's width to the next
constexpr float WidestRing = 120.0f;        ///< m
constexpr int FewestRingPoints = 96;
constexpr float IndexSquare = 24.0f;  ///< m, the side of a square of the surroundings' index
/// m round each footprint in the index, far more than the rounding of whether a triangle covers a place.
constexpr float IndexMargin = 1.0f;

Rect Footprint(const HeightField::Triangle& triangle) {
    return Rect::FromMinMax(OnMap(glm::min(triangle[0], glm::min(triangle[1], triangle[2]))),
                            OnMap(glm::max(triangle[0], glm::max(triangle[1], triangle[2]))));
}

// Places on an edge count as covered, so neighbouring triangles leave no gap between them; both
// may claim such a place.
bool Covers(const HeightField::Triangle& triangle, Vector2 place) {
    return InsideEdge(triangle[0], triangle[1], place) >= 0.0f && InsideEdge(triangle[1], triangle[2], place) >= 0.0f &&
           InsideEdge(triangle[2], triangle[0], place) >= 0.0f;
}

}  // namespace

// The cross product on the map, with heights ignored and `point.y` standing for z. From (0, 0) to
// (0, 1) in x and z, a point at (1, 0) gives 1: it lies to the right, which is inside when the
// corners run clockwise.
float InsideEdge(Vector3 from, Vector3 to, Vector2 point) {
    return (to.z - from.z) * (point.x - from.x) - (to.x - from.x) * (point.y - from.z);
}

// Columns and rows count points, one more than the cells. A width of 100 m with cells of 8 m needs
// 13 cells, so 14 columns, and the area grows to 104 m from its low corner.
HeightField::HeightField(Rect area, float cell, const std::function<float(Vector2)>& heightAt)
    : _cell(cell),
      _columns(std::max(CeilToInt(area.width / cell), 1) + 1),
      _rows(std::max(CeilToInt(area.height / cell), 1) + 1) {
    _area = {area.x, area.y, (_columns - 1) * cell, (_rows - 1) * cell};
    for (int row = 0; row < _rows; row++) {
        for (int column = 0; column < _columns; column++) {
            _heights.push_back(heightAt(_area.Min() + Vector2(column, row) * cell));
        }
    }
    BuildSurroundings(heightAt);
}

float HeightField::HeightAt(Vector2 place) const {
    const Plane surface = SurfaceAt(place);
    // Solves the plane for y. On level ground at 3 m the point at height 0 is at distance -3,
    // which gives 3; a normal pointing down flips both signs and gives the same.
    return -surface.SignedDistance(AtHeight(place, 0.0f)) / surface.normal.y;
}

Vector3 HeightField::NormalAt(Vector2 place) const { return SurfaceAt(place).normal; }

std::vector<HeightField::Triangle> HeightField::Triangles() const {
    std::vector<Triangle> triangles;
    for (int row = 0; row + 1 < _rows; row++) {
        for (int column = 0; column + 1 < _columns; column++) {
            for (const Triangle& triangle : CellTriangles(column, row)) triangles.push_back(triangle);
        }
    }
    return triangles;
}

std::vector<HeightField::Triangle> HeightField::TrianglesNear(Rect part) const {
    std::vector<Triangle> triangles;
    const Vector2Int low = CellAt(part.Min()), high = CellAt(part.Max());
    for (int row = low.y; row <= high.y; row++) {
        for (int column = low.x; column <= high.x; column++) {
            for (const Triangle& triangle : CellTriangles(column, row)) triangles.push_back(triangle);
        }
    }
    // The area is a rectangle, so a part with both corners in it reaches none of the surroundings.
    if (_area.Contains(part.Min()) && _area.Contains(part.Max())) return triangles;
    for (const Triangle& triangle : _surroundings) {
        if (Footprint(triangle).Overlaps(part)) triangles.push_back(triangle);
    }
    return triangles;
}

Vector3 HeightField::Point(int column, int row) const {
    return AtHeight(_area.Min() + Vector2(column, row) * _cell, _heights[row * _columns + column]);
}

Vector2Int HeightField::CellAt(Vector2 place) const {
    const Vector2 cells = (place - _area.Min()) / _cell;
    // The last column of points starts no cell: with 14 columns the cells are 0 to 12, and a place
    // on the high edge falls in cell 12.
    return {Clamp(FloorToInt(cells.x), 0, _columns - 2), Clamp(FloorToInt(cells.y), 0, _rows - 2)};
}

std::array<HeightField::Triangle, 2> HeightField::CellTriangles(int column, int row) const {
    const Vector3 nearLeft = Point(column, row), nearRight = Point(column + 1, row);
    const Vector3 farLeft = Point(column, row + 1), farRight = Point(column + 1, row + 1);
    // Each begins with the diagonal.
    if ((column + row) % 2 == 0) return {{{nearLeft, farRight, nearRight}, {farRight, nearLeft, farLeft}}};
    return {{{farLeft, nearRight, nearLeft}, {nearRight, farLeft, farRight}}};
}

Plane HeightField::SurfaceAt(Vector2 place) const {
    if (glm::clamp(place, _area.Min(), _area.Max()) == place) {
        const Vector2Int cell = CellAt(place);
        const auto [first, second] = CellTriangles(cell.x, cell.y);
        // Works only because the first edge of the first triangle is the cell's diagonal, with
        // that triangle on its inner side.
        const Triangle& triangle = InsideEdge(first[0], first[1], place) >= 0.0f ? first : second;
        return {triangle[0], triangle[1], triangle[2]};
    }
    // The first of the surroundings that covers it, as they are in order in each square.
    const Vector2 squares = (place - _reach.Min()) / IndexSquare;
    // Checked before the casts, which would round -0.5 to square 0. Until the index is built both
    // counts are 0, so no square is read.
    if (squares.x >= 0.0f && squares.y >= 0.0f && squares.x < static_cast<float>(_squaresAcross) &&
        squares.y < static_cast<float>(_squaresAlong)) {
        const auto square =
            static_cast<size_t>(static_cast<int>(squares.y) * _squaresAcross + static_cast<int>(squares.x));
        for (uint32_t index = _squareStarts[square]; index < _squareStarts[square + 1]; index++) {
            const Triangle& triangle = _surroundings[_inSquares[index]];
            if (Covers(triangle, place)) return {triangle[0], triangle[1], triangle[2]};
        }
        return {};
    }
    for (const Triangle& triangle : _surroundings) {
        if (Covers(triangle, place)) return {triangle[0], triangle[1], triangle[2]};
    }
    return {};
}

// Lays the lists of all squares end to end in one array, in two passes: the first counts the
// entries of each square, the second writes them. Triangles are written in rising order, which
// `SurfaceAt` needs to find the first that covers a place.
void HeightField::IndexSurroundings() {
    if (_surroundings.empty()) return;
    Vector2 low = Footprint(_surroundings.front()).Min(), high = low;
    for (const Triangle& triangle : _surroundings) {
        const Rect footprint = Footprint(triangle);
        low = glm::min(low, footprint.Min());
        high = glm::max(high, footprint.Max());
    }
    _reach = Rect::FromMinMax(low - IndexMargin, high + IndexMargin);
    _squaresAcross = std::max(CeilToInt(_reach.width / IndexSquare), 1);
    _squaresAlong = std::max(CeilToInt(_reach.height / IndexSquare), 1);
    // The squares that each footprint reaches, found the way a place finds its square.
    const auto squaresOf = [&](const Triangle& triangle) {
        const Rect footprint = Footprint(triangle);
        const Vector2 from = (footprint.Min() - IndexMargin - _reach.Min()) / IndexSquare;
        const Vector2 to = (footprint.Max() + IndexMargin - _reach.Min()) / IndexSquare;
        return std::pair{
            glm::clamp(Vector2Int(glm::floor(from)), Vector2Int(0), Vector2Int(_squaresAcross - 1, _squaresAlong - 1)),
            glm::clamp(Vector2Int(glm::floor(to)), Vector2Int(0), Vector2Int(_squaresAcross - 1, _squaresAlong - 1))};
    };
    const auto squareCount = static_cast<size_t>(_squaresAcross) * static_cast<size_t>(_squaresAlong);
    std::vector<uint32_t> counts(squareCount + 1, 0);
    for (const Triangle& triangle : _surroundings) {
        const auto [from, to] = squaresOf(triangle);
        for (int y = from.y; y <= to.y; y++) {
            for (int x = from.x; x <= to.x; x++) counts[static_cast<size_t>(y * _squaresAcross + x) + 1]++;
        }
    }
    // Turns counts into starts: squares with 2, 0 and 3 entries are held as 0, 2, 0, 3 and become
    // 0, 2, 2, 5.
    for (size_t square = 0; square < squareCount; square++) counts[square + 1] += counts[square];
    // Copied before the second pass, which moves each start in `counts` forward as it writes.
    _squareStarts = counts;
    _inSquares.resize(counts.back());
    for (size_t index = 0; index < _surroundings.size(); index++) {
        const auto [from, to] = squaresOf(_surroundings[index]);
        for (int y = from.y; y <= to.y; y++) {
            for (int x = from.x; x <= to.x; x++) {
                _inSquares[counts[static_cast<size_t>(y * _squaresAcross + x)]++] = static_cast<uint32_t>(index);
            }
        }
    }
}

std::vector<Vector3> HeightField::Border() const {
    std::vector<Vector3> border;
    // Runs clockwise from the low corner. Each side leaves out its last point, which the next side
    // begins with, so no point comes twice.
    for (int row = 0; row + 1 < _rows; row++) border.push_back(Point(0, row));
    for (int column = 0; column + 1 < _columns; column++) border.push_back(Point(column, _rows - 1));
    for (int row = _rows - 1; row > 0; row--) border.push_back(Point(_columns - 1, row));
    for (int column = _columns - 1; column > 0; column--) border.push_back(Point(column, 0));
    return border;
}

void HeightField::BuildSurroundings(const std::function<float(Vector2)>& heightAt) {
    const std::vector<Vector3> border = Border();
    const float perimeter = _cell * static_cast<float>(border.size());
    const Vector2 center = _area.Center();

    std::vector<Vector3> inner = border;
    float width = _cell, beyond = 0.0f;
    for (int ring = 1; beyond < HorizonDistance; ring++) {
        // With cells of 8 m the first rings are 19.6 and 36.4 m wide.
        width = std::min(width * RingGrowth + _cell, WidestRing);
        beyond += width;
        // The length of a line drawn `beyond` metres outside the border, divided by the ring's
        // width, so that triangles stay about as long as they are wide.
        const int count = std::max(RoundToInt((perimeter + 2.0f * Pi * beyond) / width), FewestRingPoints);
        std::vector<Vector3> outer;
        for (int i = 0; i < count; i++) {
            // Measured in border points. Odd rings are shifted by half a step, so their points
            // fall between those of the ring before when the counts match.
            const float along = (i + (ring % 2) * 0.5f) * static_cast<float>(border.size()) / count;
            const auto index = static_cast<size_t>(along);
            const Vector2 edge = OnMap(Lerp(border[index], border[(index + 1) % border.size()], along - index));
            const Vector2 place = edge + Normalized(edge - center) * beyond;
            outer.push_back(AtHeight(place, heightAt(place)));
        }
        JoinRings(inner, outer);
        inner = std::move(outer);
    }
    IndexSurroundings();
}

// Each step adds one triangle and moves one ring on by a point, so rings of 8 and 96 points give
// 104 triangles. Indices wrap to close the ring.
void HeightField::JoinRings(const std::vector<Vector3>& inner, const std::vector<Vector3>& outer) {
    const auto at = [](const std::vector<Vector3>& ring, size_t index) { return ring[index % ring.size()]; };
    const Vector3 center = AtHeight(_area.Center(), 0.0f);
    for (size_t i = 0, o = 0; i < inner.size() || o < outer.size();) {
        // Both rings run clockwise; the one whose next point comes first takes a step.
        const bool innerFirst = InsideEdge(center, at(inner, i + 1), OnMap(at(outer, o + 1))) > 0.0f;
        // A ring that has come full circle takes no more steps, whatever the angles say.
        if (o == outer.size() || (i < inner.size() && innerFirst)) {
            _surroundings.push_back({at(inner, i), at(outer, o), at(inner, i + 1)});
            i++;
        } else {
            _surroundings.push_back({at(inner, i), at(outer, o), at(outer, o + 1)});
            o++;
        }
    }
}

}  // namespace Engine
