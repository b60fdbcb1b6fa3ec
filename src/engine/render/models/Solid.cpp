/*
 * Builds shapes as a list of points and faces whose corners refer to those points, then paints
 * them into a model. Most shapes are rings of points joined by Loft; the sphere lays its own
 * triangles. Points must be stored before faces are added, since adding a face looks for points
 * that coincide, and the faces are turned outwards once the solid is closed. Moving or roughening
 * changes the shared points, so neighbouring faces stay joined. Painting leaves the solid as it is
 * and gives each face its own vertices.
 */
#include "engine/render/models/Solid.h"

#include "engine/core/Random.h"
#include "engine/render/models/ModelBuilder.h"

namespace Engine {

namespace {

// A rod of radius 0.02 m counts as at most 0.5 m large, however long it is.
constexpr float RodSizePerRadius = 25.0f;

/// A rectangle with its corners cut by `cut`, always as eight points.
std::vector<Vector3> CutRectangle(Vector3 center, Vector2 half, float cut) {
    // An inset wider than the rectangle shrinks it to a line or a point instead of turning it
    // inside out.
    half = glm::max(half, Vector2(0.0f));
    // Without a cut the eight points fall together in pairs. They are kept, because Loft needs
    // equally many in each ring, and AddFace merges them later.
    const Vector2 inner = glm::max(half - cut, Vector2(0.0f));
    std::vector<Vector3> ring;
    for (Vector2 point : {Vector2(half.x, -inner.y), Vector2(half.x, inner.y), Vector2(inner.x, half.y),
                          Vector2(-inner.x, half.y), Vector2(-half.x, inner.y), Vector2(-half.x, -inner.y),
                          Vector2(-inner.x, -half.y), Vector2(inner.x, -half.y)}) {
        ring.push_back(center + Vector3(point.x, 0.0f, point.y));
    }
    return ring;
}

/// Points in the plane of x and z. A `phase` of a half puts a flat side, not a corner, on the x axis.
std::vector<Vector3> Circle(float radius, float y, int sides, float phase = 0.5f) {
    std::vector<Vector3> ring;
    for (int side = 0; side < sides; side++) {
        // The radius reaches to the corners, not to the flat sides: four sides of radius 1 have
        // their flats at about 0.71.
        const float angle = 2.0f * Pi * (side + phase) / sides;
        ring.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
    }
    return ring;
}

std::vector<Vector3> InsetOutline(const std::vector<Vector2>& outline, float inset, float z) {
    const size_t count = outline.size();
    // Twice the signed area; its sign tells which way round the outline runs, so that either way
    // is accepted.
    float area = 0.0f;
    for (size_t i = 0; i < count; i++) {
        area += outline[i].x * outline[(i + 1) % count].y - outline[i].y * outline[(i + 1) % count].x;
    }
    const auto inward = [&](size_t from) {
        const Vector2 edge = Normalized(outline[(from + 1) % count] - outline[from % count]);
        return Vector2(-edge.y, edge.x) * Sign(area);
    };

    constexpr float SharpestMitre = 0.3f;
    std::vector<Vector3> ring;
    for (size_t i = 0; i < count; i++) {
        const Vector2 before = inward(i + count - 1), after = inward(i);
        // Moves the corner so that both edges shift by the whole inset: at a right angle the
        // normals (1, 0) and (0, 1) give (1, 1). At a sharp corner the divisor nears zero and the
        // point would shoot far across the outline, so it is held at 0.3 or more.
        const Vector2 mitre = (before + after) / std::max(1.0f + Dot(before, after), SharpestMitre);
        ring.emplace_back(outline[i] + mitre * inset, z);
    }
    return ring;
}

}  // namespace

Solid Solid::Box(Vector3 size, Vector2 top, Vector2 shift, float bevel) {
    // Width, depth and centre run evenly from the bottom, where t is 0, to the top, where it is 1.
    // The height must be above zero, as it divides.
    const auto ringAt = [&](float height, float inset, float cut) {
        const float t = height / size.y;
        const Vector3 center(shift.x * t, height - size.y / 2.0f, shift.y * t);
        return CutRectangle(center, Lerp(Vector2(size.x, size.z), top, t) / 2.0f - inset, cut);
    };
    if (bevel <= 0.0f) return Loft({ringAt(0.0f, 0.0f, 0.0f), ringAt(size.y, 0.0f, 0.0f)}, true);

    bevel = std::min({bevel, size.x / 2.0f, size.y / 2.0f, size.z / 2.0f});
    // For a height of 1 and a bevel of 0.1 the rings lie at 0, 0.1, 0.9 and 1. The outer two are
    // drawn in and the inner two have their corners cut, which slants the upright edges too.
    return Loft({ringAt(0.0f, bevel, 0.0f), ringAt(bevel, 0.0f, bevel), ringAt(size.y - bevel, 0.0f, bevel),
                 ringAt(size.y, bevel, 0.0f)},
                true);
}

Solid Solid::Lathe(const std::vector<Vector2>& profile, int sides, bool caps) {
    std::vector<Ring> rings;
    for (Vector2 point : profile) rings.push_back(Circle(point.x, point.y, sides));
    // A closed profile has no ends to cover. A point of radius 0 puts a whole ring in one place,
    // and the faces there become triangles.
    return Loft(rings, caps && profile.front() != profile.back());
}

Solid Solid::Extrusion(const std::vector<Vector2>& outline, float thickness, float bevel, bool caps) {
    const float half = thickness / 2.0f;
    if (bevel <= 0.0f) return Loft({InsetOutline(outline, 0.0f, -half), InsetOutline(outline, 0.0f, half)}, caps);

    // A bevel deeper than half the thickness brings both shoulders to the middle, and the empty
    // strip between them is dropped by AddFace.
    const float shoulder = std::max(half - bevel, 0.0f);
    return Loft({InsetOutline(outline, bevel, -half), InsetOutline(outline, 0.0f, -shoulder),
                 InsetOutline(outline, 0.0f, shoulder), InsetOutline(outline, bevel, half)},
                caps);
}

Solid Solid::Rod(const std::vector<Vector3>& path, float startRadius, float endRadius, int sides, bool caps) {
    // The path needs at least two points: the second is read at once, and this number divides
    // below.
    const size_t last = path.size() - 1;
    // Carrying the frame from point to point keeps the rod from twisting at a bend.
    Quaternion frame = LookRotation(path[1] - path[0]) * Euler(90.0f, 0.0f, 0.0f);
    std::vector<Ring> rings;
    for (size_t i = 0; i <= last; i++) {
        const Vector3 arriving = Normalized(path[i] - path[i == 0 ? 0 : i - 1]);
        const Vector3 leaving = Normalized(path[std::min(i + 1, last)] - path[i]);
        // At a bend the ring stands across the mean of both directions, so it halves the angle.
        // The turn is applied to the frame of the point before, not to a fresh one.
        frame = FromToRotation(frame * Up, arriving + leaving) * frame;
        Ring& ring =
            rings.emplace_back(Circle(Lerp(startRadius, endRadius, static_cast<float>(i) / last), 0.0f, sides));
        for (Vector3& point : ring) point = path[i] + frame * point;
    }
    Solid rod = Loft(rings, caps);
    // The limit takes effect in Paint, after the size has been worked out from the surface.
    rod._sizeLimit = std::max(startRadius, endRadius) * RodSizePerRadius;
    return rod;
}

Solid Solid::Sphere(Vector3 radii, int sides) {
    // Rings between the poles: 5 sides give 2, so the latitudes are 0, 60, 120 and 180 degrees.
    const int ringCount = std::max(sides / 2, 1);
    Solid solid;
    for (int ring = 0; ring <= ringCount + 1; ring++) {
        const float latitude = Pi * ring / (ringCount + 1);
        // The radius is set to zero at the poles because the sine of Pi is not quite zero in
        // floats, and the points there must become one.
        const bool pole = ring == 0 || ring > ringCount;
        // Each ring is turned half a side further than the last, so a point lies midway between
        // two of its neighbours and the triangles come out even.
        for (Vector3 point : Circle(pole ? 0.0f : std::sin(latitude), std::cos(latitude), sides, ring * 0.5f)) {
            solid._points.push_back(point * radii);
        }
    }
    for (int ring = 0; ring <= ringCount; ring++) {
        for (int side = 0; side < sides; side++) {
            const int here = ring * sides + side, next = ring * sides + (side + 1) % sides;
            // At each pole one triangle of the pair has two corners in one place and AddFace drops
            // it: 5 sides make 30 triangles, of which 20 stay.
            solid.AddFace({{here}, {next}, {here + sides}});
            solid.AddFace({{next}, {next + sides}, {here + sides}});
        }
    }
    solid.FaceOutwards();
    return solid;
}

Solid Solid::Loft(const std::vector<Ring>& rings, bool caps) {
    Solid solid;
    for (const Ring& ring : rings) solid._points.insert(solid._points.end(), ring.begin(), ring.end());

    const int count = static_cast<int>(rings.front().size());
    const int lastRing = static_cast<int>(solid._points.size()) - count;
    // Travel is measured on a middle ring and used for all of them, so stripes run straight
    // across. With a bevel this is a ring of full size, not a drawn-in end.
    const Ring& measured = rings[rings.size() / 2];
    Face start, end;
    float travel = 0.0f;
    for (int side = 0; side < count; side++) {
        const int next = (side + 1) % count;
        // Travel belongs to the corner of a face, not to the point. So the last side can end at
        // the full girth on the very point where the first side began at 0.
        const float nextTravel = travel + Distance(measured[side], measured[next]);
        for (int ring = 0; ring < lastRing; ring += count) {
            solid.AddFace({{ring + side, travel},
                           {ring + next, nextTravel},
                           {ring + count + next, nextTravel},
                           {ring + count + side, travel}});
        }
        // The start is listed backwards, so that both ends are wound to match the sides. Their
        // corners keep a travel of 0, by which Paint knows them.
        start.push_back({count - 1 - side});
        end.push_back({lastRing + side});
        travel = nextTravel;
    }

    // Which side is out can only be told of the closed solid.
    const size_t sideFaces = solid._faces.size();
    solid.AddFace(start);
    solid.AddFace(end);
    solid.FaceOutwards();
    // The ends were added last, so cutting the list back leaves just the sides, already facing the
    // right way.
    if (!caps) solid._faces.resize(sideFaces);
    return solid;
}

void Solid::AddFace(Face face) {
    // Points that coincide become one, so that roughening tears no seam.
    for (Corner& corner : face) {
        const auto same = [&](Vector3 point) { return Approximately(point, _points[corner.point]); };
        // Takes the first point that coincides, so faces that meet there name the same one.
        corner.point = static_cast<int>(std::ranges::find_if(_points, same) - _points.begin());
    }
    const auto repeats = std::ranges::unique(face, {}, &Corner::point);
    face.erase(repeats.begin(), repeats.end());
    // The outline is closed, so its last corner may repeat its first as well. A four-sided face at
    // the tip of a cone is left with three corners, and one with fewer is dropped.
    if (face.front().point == face.back().point) face.pop_back();
    if (face.size() >= 3) _faces.push_back(std::move(face));
}

// Adds up six times the signed volume between the origin and each triangle. The faces must already
// be wound alike, as either all of them are turned or none.
void Solid::FaceOutwards() {
    float volume = 0.0f;
    for (const Face& face : _faces) {
        for (size_t i = 2; i < face.size(); i++) {
            volume += Dot(_points[face[0].point], Cross(_points[face[i - 1].point], _points[face[i].point]));
        }
    }
    if (volume >= 0.0f) return;
    for (Face& face : _faces) std::ranges::reverse(face);
}

void Solid::Transform(const Matrix4& matrix) {
    for (Vector3& point : _points) point = MultiplyPoint(matrix, point);
    // A mirroring matrix swaps inside and outside, so the winding is turned back.
    if (glm::determinant(matrix) >= 0.0f) return;
    for (Face& face : _faces) std::ranges::reverse(face);
}

void Solid::Roughen(float amount, RandomSource& random) {
    for (Vector3& point : _points) point += random.InsideUnitSphere() * amount;
}

Model Solid::Paint(const Finish& finish, RandomSource& random) const {
    const auto [lowest, highest] = std::ranges::minmax(_points, {}, [](Vector3 point) { return point.y; });
    const Finish::Stripes& stripes = finish.stripes;

    ModelBuilder builder;
    for (const Face& face : _faces) {
        // One brightness for the whole face, so that neighbouring faces stand apart; a mottle of
        // 0.1 gives 0.9 to 1.1.
        const float brightness = 1.0f + random.Range(-finish.mottle, finish.mottle);
        // Stripes that run round an outline leave out its caps, which would blink as they slide.
        const bool isStriped = stripes.every > 0.0f && (stripes.along || std::ranges::any_of(face, &Corner::travel));
        std::vector<Model::Vertex> vertices;
        for (const Corner& corner : face) {
            Model::Vertex& vertex = vertices.emplace_back(_points[corner.point]);
            // Runs from 0 at the lowest point to 1 at the highest, after any transforming and
            // roughening.
            const float height = InverseLerp(lowest.y, highest.y, vertex.position.y);
            SetColor(vertex, Lerp(finish.color, finish.topColor.value_or(finish.color), height) * brightness);
            vertex.glow = static_cast<uint8_t>(Clamp01(finish.glow) * UINT8_MAX);
            // Sway grows with height, so the foot stands still and the top moves most.
            vertex.sway = static_cast<int8_t>(Clamp01(finish.sway * height) * INT8_MAX);
            if (isStriped) {
                // Counts in stripe widths: 1.25 m along with a stripe every 0.5 m gives 2.5.
                vertex.stripe = (stripes.along ? Dot(*stripes.along, vertex.position) : corner.travel) / stripes.every;
                vertex.stripeDepth = stripes.depth;
            }
        }
        builder.AddPolygon(vertices);
    }
    Model model = builder.Build();
    // The polygons form a single piece, so lowering its size cannot upset the order that Build
    // made.
    for (Model::Piece& piece : model.pieces) piece.size = std::min(piece.size, _sizeLimit);
    return model;
}

}  // namespace Engine
