/*
 * Answers ray casts, sphere casts and overlap tests against triangles, for arbitrary meshes and
 * for the terrain grid. The shared base class cuts a query down to the shape's bounds, then has
 * Bullet's concave interface hand over the triangles nearby: rays use Bullet's triangle test,
 * spheres jump towards each triangle, and overlaps try a cheap plane test before the full one.
 * Casts ignore triangles seen from behind, while overlaps count from both sides. The terrain makes
 * its triangles from the heights as they are asked for, skips blocks of cells by height, and
 * builds a mesh of its coarse surroundings on first need.
 */
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/simulation/ShapeMaths.h"
#include "engine/render/terrain/HeightField.h"

namespace Engine::Simulation {
namespace {

// The order of the corners decides which side is the front: (0, 0, 0), (0, 0, 1), (1, 0, 0) faces
// up along y.
struct Triangle {
    Vector3 a, b, c;

    /// Outwards, and not of unit length.
    Vector3 Facing() const { return Cross(b - a, c - a); }

    // Gathers the nearest point on each edge that has the point on its outer side, and keeps the
    // closest, since a point beyond a corner can be outside two edges. If it is outside none, it
    // is projected onto the plane. For the corners (0, 0, 0), (0, 0, 1), (1, 0, 0), the point (2,
    // 3, 0) lies outside the slanted edge only; 1.5 along it is clamped to 1, which gives (1, 0,
    // 0).
    Vector3 NearestPoint(Vector3 point) const {
        const Vector3 facing = Facing();
        std::optional<Vector3> onRim;
        for (auto [from, to] : {std::pair{a, b}, {b, c}, {c, a}}) {
            const Vector3 edge = to - from;
            if (Dot(Cross(edge, point - from), facing) >= 0.0f) continue;
            // An edge of zero length does not get here: its cross product is zero, so the test
            // above skips it and nothing is divided by zero.
            const Vector3 onEdge = from + edge * Clamp01(Dot(point - from, edge) / SqrLength(edge));
            if (!onRim || SqrDistance(point, onEdge) < SqrDistance(point, *onRim)) onRim = onEdge;
        }
        return onRim ? *onRim : a + ProjectOnPlane(point - a, facing);
    }

    /// True when the whole of a convex shape lies clear of the triangle's plane, on one side of it. Much cheaper than
    /// the full test, and most of what a box near the ground meets lies under it.
    bool Clears(const btConvexShape& shape, const Pose& pose) const {
        // Clearer than a full test could misjudge; a sliver of a triangle has no plane to trust.
        constexpr float Clearance = 0.01f;  ///< m
        constexpr float LeastFacing = 1e-6f;
        const Vector3 facing = Facing();
        const float size = Length(facing);
        // Written as a negation so that a NaN size also goes on to the full test.
        if (!(size > LeastFacing)) return false;
        const Vector3 normal = facing / size;
        // Signed distance from the plane to the shape's furthest point in a direction. Bullet
        // wants that direction in the shape's own space, hence the inverse rotation.
        const auto reach = [&](Vector3 direction) {
            const btVector3 local = shape.localGetSupportingVertex(ToBullet(Inverse(pose.rotation) * direction));
            return Dot(normal, pose.ToWorld(FromBullet(local)) - a);
        };
        // The lowest point must be above the plane or the highest below it. A 1 m cube centred 2 m
        // over a level face has its lowest point at 1.5 m and clears; centred at 0.3 m it spans
        // -0.2 m to 0.8 m and does not.
        return reach(-normal) > Clearance || reach(normal) < -Clearance;
    }
};

// Triangles are picked by bounds, so some may lie outside the region. The walk cannot be stopped
// from `visit`; a caller that has its answer must ignore the rest.
template <class Visit>
void ForEachTriangle(const btConcaveShape& shape, const Bounds& region, Visit visit) {
    struct Visitor : btTriangleCallback {
        explicit Visitor(Visit& visit) : visit(visit) {}
        void processTriangle(btVector3* corners, int, int) override {
            visit(Triangle{FromBullet(corners[0]), FromBullet(corners[1]), FromBullet(corners[2])});
        }
        Visit& visit;
    } visitor(visit);
    shape.processAllTriangles(&visitor, ToBullet(region.Min()), ToBullet(region.Max()));
}

// Bullet reports a hit only if it is nearer than `m_hitFraction`, then stores the returned
// fraction there. The last normal kept is therefore the nearest one, and an empty normal means no
// hit.
struct NearestRayHit : btTriangleRaycastCallback {
    NearestRayHit(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}

    btScalar reportHit(const btVector3& hitNormal, btScalar fraction, int, int) override {
        normal = FromBullet(hitNormal);
        return fraction;
    }

    std::optional<Vector3> normal;
};

/// What meshes and the ground share.
class TriangleShape : public Shape {
public:
    std::optional<SurfaceHit> Cast(const Ray& ray, float radius, float maxDistance) const override {
        // The extra 0.1 m gives a flat mesh's box some thickness and starts the inner cast short
        // of the surface.
        const Bounds reach = Padded(_bounds, radius + 0.1f);
        const std::optional<float> entry = reach.Raycast(ray);
        if (!entry || *entry > maxDistance) return std::nullopt;
        const Ray inside(ray.GetPoint(*entry), ray.direction);
        // No hit can lie further from the entry than the padded box's diagonal. With entry at 480
        // m, a limit of 1000 m and a diagonal of 60 m, only 60 m are searched; a hit 12 m in is
        // returned as 492 m.
        const float length = std::min(maxDistance - *entry, Length(reach.size));

        std::optional<SurfaceHit> hit = radius > 0.0f ? CastSphere(inside, radius, length) : CastRay(inside, length);
        if (hit) hit->distance += *entry;
        return hit;
    }

    bool Overlaps(const btConvexShape& other, const Pose& otherPose) const override {
        btVector3 min, max;
        other.getAabb(ToBullet(otherPose), min, max);
        const Bounds region = Bounds::FromMinMax(FromBullet(min), FromBullet(max));
        bool overlaps = false;
        ForEachTriangle(Triangles(), region, [&](const Triangle& triangle) {
            // Once one triangle overlaps, the remaining ones are passed over at next to no cost.
            if (overlaps || triangle.Clears(other, otherPose)) return;
            btTriangleShape face(ToBullet(triangle.a), ToBullet(triangle.b), ToBullet(triangle.c));
            // Bullet's default margin would thicken the face and report an overlap before the
            // surfaces meet.
            face.setMargin(0.0f);
            overlaps = ConvexShapesOverlap(face, other, otherPose);
        });
        return overlaps;
    }

    void AppendTriangles(const Bounds& region, std::vector<Vector3>& corners) const override {
        ForEachTriangle(Triangles(), region, [&](const Triangle& triangle) {
            corners.insert(corners.end(), {triangle.a, triangle.b, triangle.c});
        });
    }

    virtual const btConcaveShape& Triangles() const = 0;
    // Must leave the nearest hit of the whole shape in `ray`: its fraction of the way from start
    // to end, and its normal.
    virtual void Trace(NearestRayHit& ray) const = 0;

private:
    std::optional<SurfaceHit> CastRay(const Ray& ray, float length) const {
        NearestRayHit nearest(ToBullet(ray.origin), ToBullet(ray.GetPoint(length)));
        Trace(nearest);
        if (!nearest.normal) return std::nullopt;
        const float distance = nearest.m_hitFraction * length;
        return SurfaceHit{distance, ray.GetPoint(distance), *nearest.normal};
    }

    std::optional<SurfaceHit> CastSphere(const Ray& ray, float radius, float length) const {
        Bounds region{ray.origin, Zero};
        region.Encapsulate(ray.GetPoint(length));
        std::optional<SurfaceHit> nearest;
        ForEachTriangle(Triangles(), Padded(region, radius), [&](const Triangle& triangle) {
            // Leaves out triangles seen from behind or exactly edge-on.
            if (Dot(triangle.Facing(), ray.direction) >= 0.0f) return;
            const auto nearestPoint = [&](Vector3 point) { return triangle.NearestPoint(point); };
            // The best distance so far is the limit for the next triangle, so a hit that comes
            // back can replace the old one without comparison. With a hit at 4 m, a triangle at 6
            // m yields nothing.
            const auto hit = CastAtConvex(nearestPoint, ray, radius, nearest ? nearest->distance : length);
            if (hit) nearest = hit;
        });
        return nearest;
    }
};

class TriangleMesh : public TriangleShape {
public:
    // Takes corners in threes and needs at least one for the bounds. One or two left over at the
    // end widen the bounds but make no triangle: 7 corners give 2 triangles.
    explicit TriangleMesh(const std::vector<Vector3>& corners) {
        _bounds = {corners.front(), Zero};
        for (Vector3 corner : corners) _bounds.Encapsulate(corner);
        for (size_t first = 0; first + 2 < corners.size(); first += 3) {
            _triangles.addTriangle(ToBullet(corners[first]), ToBullet(corners[first + 1]),
                                   ToBullet(corners[first + 2]));
        }
        // The tree is built at once from the triangles, so they must all be added before. The
        // shape keeps a pointer to `_triangles`, which is declared first in order to outlive it.
        _shape = std::make_unique<btBvhTriangleMeshShape>(&_triangles, true);
    }

    btCollisionShape& Bullet() override { return *_shape; }
    const btConcaveShape& Triangles() const override { return *_shape; }
    void Trace(NearestRayHit& ray) const override { _shape->performRaycast(&ray, ray.m_from, ray.m_to); }

private:
    btTriangleMesh _triangles;
    std::unique_ptr<btBvhTriangleMeshShape> _shape;
};

/// A `HeightField` as Bullet asks for it. Bullet's own height field has no way to take in the coarse surroundings.
class GroundTriangles : public btConcaveShape {
public:
    explicit GroundTriangles(std::shared_ptr<const HeightField> field) : _field(std::move(field)) {
        m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;  // Bullet takes the "custom" type for its distance field
        const auto [lowest, highest] = std::ranges::minmax(_field->Heights());
        const Rect area = _field->Area();
        // The field's area is a flat rectangle, so its y is the world's z.
        _bounds = Bounds::FromMinMax({area.x, lowest, area.y}, {area.XMax(), highest, area.YMax()});
        for (const HeightField::Triangle& triangle : _field->Surroundings()) {
            for (Vector3 corner : triangle) _bounds.Encapsulate(corner);
        }
        MeasureBlocks();
    }

    const Bounds& GetBounds() const { return _bounds; }

    // The grid goes first and shortens the ray. The surroundings are traced only if the part up to
    // that hit leaves the grid, so a ray that strikes the terrain inside never causes their mesh
    // to be built.
    void Trace(NearestRayHit& ray) const {
        const Vector3 from = FromBullet(ray.m_from);
        const Vector3 to = FromBullet(ray.m_to);
        TraceGrid(from, to, ray);
        if (LeavesGrid(from, Lerp(from, to, ray.m_hitFraction))) Surroundings().Trace(ray);
    }

    void processAllTriangles(btTriangleCallback* callback, const btVector3& min, const btVector3& max) const override {
        VisitCells(FromBullet(min), FromBullet(max), *callback);
        if (LeavesGrid(FromBullet(min), FromBullet(max))) {
            Surroundings().Triangles().processAllTriangles(callback, min, max);
        }
    }

    void getAabb(const btTransform& pose, btVector3& min, btVector3& max) const override {
        btTransformAabb(ToBullet(_bounds.Min()), ToBullet(_bounds.Max()), getMargin(), pose, min, max);
    }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    void setLocalScaling(const btVector3&) override {}
    const btVector3& getLocalScaling() const override { return _scaling; }
    const char* getName() const override { return "Ground"; }

private:
    // The area is a rectangle, so a line or box with both end corners inside lies inside entirely.
    // Without surroundings the answer is false, whatever the points.
    bool LeavesGrid(Vector3 from, Vector3 to) const {
        const Rect area = _field->Area();
        return !_field->Surroundings().empty() && !(area.Contains({from.x, from.z}) && area.Contains({to.x, to.z}));
    }

    // Callers come here after `LeavesGrid`, which makes sure that there are surroundings; the mesh
    // could not take an empty list.
    const TriangleMesh& Surroundings() const {
        if (!_surroundings) {
            std::vector<Vector3> corners;
            for (const auto& triangle : _field->Surroundings()) {
                corners.insert(corners.end(), triangle.begin(), triangle.end());
            }
            _surroundings = std::make_unique<TriangleMesh>(corners);
        }
        return *_surroundings;
    }

    /// A piece at a time, so that few cells lie under each and the first hit ends the search.
    void TraceGrid(Vector3 from, Vector3 to, NearestRayHit& ray) const {
        constexpr float CellsInPiece = 2.0f;
        const Vector3 way = to - from;
        const float longerSide = std::max(std::abs(way.x), std::abs(way.z));
        // With cells of 2 m and a longer side of 11 m, 11 / 4 rounds down to 2, so there are 3
        // pieces, each under two cells long. An upright ray makes one piece.
        const int pieces = 1 + static_cast<int>(longerSide / (CellsInPiece * _field->Cell()));
        // Goes on while the best hit is not before the start of the piece. With 3 pieces, a hit at
        // 0.3 ends the search after the first, while one at 0.4 lets the second be searched, where
        // a nearer hit may lie.
        for (int piece = 0; piece < pieces && ray.m_hitFraction * pieces >= piece; ++piece) {
            const Vector3 start = from + way * (static_cast<float>(piece) / pieces);
            const Vector3 end = from + way * (static_cast<float>(piece + 1) / pieces);
            // The small padding takes in both neighbours when the ray runs along the border
            // between cells.
            VisitCells(glm::min(start, end) - TouchingGap, glm::max(start, end) + TouchingGap, ray);
        }
    }

    void VisitCells(Vector3 min, Vector3 max, btTriangleCallback& callback) const {
        const Rect area = _field->Area();
        if (max.x < area.x || max.z < area.y || min.x > area.XMax() || min.z > area.YMax()) return;
        const Vector2Int low = _field->CellAt({min.x, min.z});
        const Vector2Int high = _field->CellAt({max.x, max.z});
        if (MissesBlocks(low, high, min.y, max.y)) return;
        const int columns = _field->Columns();
        for (int row = low.y; row <= high.y; ++row) {
            for (int column = low.x; column <= high.x; ++column) {
                // Heights lie row after row, so these four are the cell's corners: two in this row
                // and two in the next.
                const float* near = &_field->Heights()[row * columns + column];
                const auto [lowest, highest] = std::minmax({near[0], near[1], near[columns], near[columns + 1]});
                if (highest < min.y || lowest > max.y) continue;
                // Starting at twice the column gives each triangle of a row its own index, with
                // two to a cell.
                for (int index = 2 * column; const auto& [a, b, c] : _field->CellTriangles(column, row)) {
                    btVector3 corners[] = {ToBullet(a), ToBullet(b), ToBullet(c)};
                    callback.processTriangle(corners, row, index++);
                }
            }
        }
    }

    /// The lowest and highest point of each square of cells, so that a ray high over the ground, or a box above it,
    /// passes a whole square with one test where it would test each cell.
    struct Block {
        float lowest;
        float highest;
    };
    static constexpr int CellsInBlock = 8;

    void MeasureBlocks() {
        const int columns = _field->Columns(), rows = _field->Rows();
        // A row of n points has n - 1 cells, and a block begun counts as whole: 17 points make 16
        // cells and 2 blocks, 18 points make 17 cells and 3.
        _blockColumns = (columns - 2) / CellsInBlock + 1;
        const int blockRows = (rows - 2) / CellsInBlock + 1;
        // An empty range, so that the first height sets both ends.
        _blocks.assign(_blockColumns * blockRows, {Infinity, -Infinity});
        // A cell reaches the points of the next row and column, so each block takes in the row and column after it.
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const float height = _field->Heights()[row * columns + column];
                // Point row 8 ends the cells of block 0 and begins those of block 1, so it counts
                // for both. Row 5 gives block 0 twice, which changes nothing.
                for (int blockRow : {row / CellsInBlock, (row - 1) / CellsInBlock}) {
                    for (int blockColumn : {column / CellsInBlock, (column - 1) / CellsInBlock}) {
                        if (row == 0 && blockRow != 0) continue;
                        if (column == 0 && blockColumn != 0) continue;
                        // The last row or column of points may begin a block that has no cells:
                        // with 17 rows, row 16 gives block 2 of 2 and is left to block 1.
                        if (blockRow >= blockRows || blockColumn >= _blockColumns) continue;
                        Block& block = _blocks[blockRow * _blockColumns + blockColumn];
                        block.lowest = std::min(block.lowest, height);
                        block.highest = std::max(block.highest, height);
                    }
                }
            }
        }
    }

    /// True when no cell from `low` to `high` reaches into the heights from `bottom` to `top`.
    bool MissesBlocks(Vector2Int low, Vector2Int high, float bottom, float top) const {
        for (int blockRow = low.y / CellsInBlock; blockRow <= high.y / CellsInBlock; ++blockRow) {
            for (int blockColumn = low.x / CellsInBlock; blockColumn <= high.x / CellsInBlock; ++blockColumn) {
                const Block& block = _blocks[blockRow * _blockColumns + blockColumn];
                // A single block within reach is enough to send the caller to the cells. The
                // blocks at the rim count in full, so this can be false though no cell of the
                // range is in reach.
                if (!(block.highest < bottom || block.lowest > top)) return false;
            }
        }
        return true;
    }

    std::shared_ptr<const HeightField> _field;  ///< the terrain's own
    // Measured once in the constructor, like the bounds: a field with other heights needs a new
    // shape.
    std::vector<Block> _blocks;                 ///< row after row of blocks
    int _blockColumns = 0;
    Bounds _bounds;
    btVector3 _scaling{1.0f, 1.0f, 1.0f};
    mutable std::unique_ptr<TriangleMesh> _surroundings;  ///< made when something first gets there
};

// Joins the two interfaces: the engine sees a `Shape`, Bullet sees the concave shape inside it.
class Ground : public TriangleShape {
public:
    explicit Ground(std::shared_ptr<const HeightField> field) : _triangles(std::move(field)) {
        _bounds = _triangles.GetBounds();
    }

    btCollisionShape& Bullet() override { return _triangles; }
    const btConcaveShape& Triangles() const override { return _triangles; }
    void Trace(NearestRayHit& ray) const override { _triangles.Trace(ray); }

private:
    GroundTriangles _triangles;
};

}  // namespace

std::unique_ptr<Shape> MakeTriangleMesh(const std::vector<Vector3>& corners) {
    return std::make_unique<TriangleMesh>(corners);
}

std::unique_ptr<Shape> MakeGround(std::shared_ptr<const HeightField> field) {
    return std::make_unique<Ground>(std::move(field));
}

}  // namespace Engine::Simulation
