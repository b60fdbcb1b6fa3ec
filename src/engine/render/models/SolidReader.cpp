/*
 * Turns a list of solids from a content file into one model. Each entry gets its finish from the
 * one around it, then its shape, which is a solid of its own, a nested group or another model, and
 * is copied to each of its placements. The form chosen for the reader decides how many sides and
 * which bevels are kept. While reading, the code also notes whether a coarse or a far form would
 * differ from the whole one, so those answers hold only once the list has been read.
 */
#include "engine/render/models/SolidReader.h"

#include "engine/content/Fields.h"
#include "engine/render/models/ModelBuilder.h"

namespace Engine {

namespace {

// The values pick columns of a matrix, so x, y and z must stay 0, 1 and 2.
enum class Axis { x, y, z };
ENUM_NAMES(Axis, x, y, z);

constexpr int DefaultSides = 8;
constexpr int DefaultRodSides = 5;
/// A coarse reader gives round shapes with more sides than this two thirds of them, and never fewer than this.
constexpr int FewestCoarseSides = 6;
/// A far reader gives round shapes no fewer sides than this, or than they have: with three the end of a lamp or a
/// barrel seen head on would lose half of its pixels' colour. A rod, seen from its side, may have three.
constexpr int FewestFarSides = 4;
constexpr int FewestFarRodSides = 3;

// The columns of the identity matrix are the unit vectors: y gives (0, 1, 0).
Vector3 UnitAlong(Axis axis) { return Matrix4(1.0f)[static_cast<int>(axis)]; }

template <class Point>
std::vector<Point> ReadPoints(const ContentNode& node, size_t fewest) {
    if (node.Items().size() < fewest) node.Fail(fmt::format("at least {} points are needed", fewest));
    return node.As<std::vector<Point>>();
}

Finish::Stripes ReadStripes(const ContentNode& node) {
    node.AllowKeys({"every", "depth", "along"});
    // Starts from the defaults and not from inherited stripes, so an entry that gives stripes
    // replaces them whole.
    Finish::Stripes stripes{.every = node.Require("every").As<float>()};
    stripes.depth = node["depth"].Or(stripes.depth);
    if (node["along"]) stripes.along = UnitAlong(node["along"].As<Axis>());
    return stripes;
}

/// One position, or a list of them.
std::vector<Vector3> ReadPositions(const ContentNode& node) {
    // A position is itself a list, so the first item decides: [1, 0, 2] is one position, [[1, 0,
    // 2], [3, 0, 2]] are two.
    const bool several = !node.Items().empty() && node.Items().front().IsList();
    return several ? node.As<std::vector<Vector3>>() : std::vector{node.Or(Zero)};
}

std::vector<Matrix4> ReadRepeats(const ContentNode& node) {
    node.AllowKeys({"count", "step", "turn"});
    std::vector<Matrix4> repeats;
    // The first copy has no step and no turn, so it stays in place: a count of 3 with a step of 2
    // along x gives 0, 2 and 4. A count of 0 leaves the solid out.
    for (int i = 0; i < node["count"].Or(1); i++) {
        const auto steps = static_cast<float>(i);
        repeats.push_back(PoseMatrix(node["step"].Or(Zero) * steps, Euler(node["turn"].Or(Zero) * steps)));
    }
    return repeats;
}

/// Where each copy of a solid goes: scaled, rotated and placed, then repeated, then mirrored.
std::vector<Matrix4> ReadPlacements(const ContentNode& node, const Model& model) {
    Matrix4 posed = PoseMatrix(Zero, Euler(node["rotate"].Or(Zero)), node["scale"].Or(One));
    // Lifts the lowest point to height 0 before scaling and rotating, so the solid grows and turns
    // about its foot. A lowest point at -0.5 is moved up by 0.5.
    if (node["base"]) posed = posed * PoseMatrix(Down * model.bounds.Min().y, Identity);

    std::vector<Matrix4> placements;
    // Where both are given, the base wins over the plain position.
    for (Vector3 position : ReadPositions(node["base"] ? node["base"] : node["at"])) {
        for (const Matrix4& repeat : ReadRepeats(node["repeat"])) {
            // Read from right to left. As the repeat comes after the position, its turn swings the
            // copies round the origin of the list: a position of (1, 0, 0) with four turns of 90
            // degrees about y makes a circle.
            placements.push_back(repeat * PoseMatrix(position, Identity) * posed);
        }
    }

    const ContentNode mirror = node["mirror"];
    for (const ContentNode& axis : mirror.IsScalar() ? std::vector{mirror} : mirror.Items()) {
        // For x this scales by (-1, 1, 1), which ModelBuilder::Add sees as mirroring and corrects
        // the winding for.
        const Matrix4 flip = PoseMatrix(Zero, Identity, One - 2.0f * UnitAlong(axis.As<Axis>()));
        // Goes through a copy, because adding to the list would invalidate the loop over it. Each
        // axis doubles the count, so two axes make four of each.
        for (const Matrix4& placement : std::vector(placements)) placements.push_back(flip * placement);
    }
    return placements;
}

}  // namespace

SolidReader::SolidReader(std::string fileName, Livery livery, Form form)
    : _fileName(std::move(fileName)), _livery(std::move(livery)), _form(form) {}

// Works out the far and the coarse number of sides in whichever form is read, so that both notes
// are made even by a whole reading. The radius is the widest of the shape, where losing sides
// shows most.
SolidReader::Round SolidReader::ReadSides(const ContentNode& node, int fallback, float radius, int fewestFar) {
    const int sides = node["sides"].Or(fallback);
    if (sides < 3) node.Fail("a solid needs at least 3 sides");
    // A polygon of n sides round a circle of radius r falls short of it by r (1 - cos(pi / n)) at the middle of a side.
    // Round one so large that the leeway is lost in the rounding of the shortfall, no side may go.
    const float shortfall = 1.0f - FarTolerance / std::max(radius, FarTolerance);
    // Solves that shortfall for n. A radius of ten times the tolerance gives 1 - 0.1 = 0.9, whose
    // arc cosine is about 0.451, so 7 sides are needed.
    const float needed = std::ceil(Pi / std::acos(shortfall));
    // The comparison comes before the cast, since for a huge radius the number is infinite and
    // fits no int. The lower bound is held to the sides there are, as a clamp needs its bounds in
    // order.
    const int farSides = std::clamp(needed < static_cast<float>(sides) ? static_cast<int>(needed) : sides,
                                    std::min(fewestFar, sides), sides);
    if (farSides < sides) _canBeFar = true;
    // Two thirds, rounded up: 12 sides become 8, 8 become 6, and 7 become 6 by the lower limit.
    const int coarseSides = sides <= FewestCoarseSides ? sides : std::max(FewestCoarseSides, (sides * 2 + 2) / 3);
    if (coarseSides < sides) _canCoarsen = true;
    switch (_form) {
        case Form::Whole: return {sides};
        case Form::Coarse: return {coarseSides};
        case Form::Far:
        case Form::FarCoarse: {
            // Widened to cover as much as the whole form does, so that a thin barrel or a lamp keeps its share of the
            // pixels it falls on, where a polygon within the whole one would lose a line of them.
            const int fewer = _form == Form::Far ? farSides : std::min(farSides, coarseSides);
            // Twice the area of a polygon of radius 1. Going from 8 sides to 4 compares 5.66 with
            // 4, and the root of that ratio widens the radius by about 1.19.
            const auto area = [](int count) { return count * std::sin(2.0f * Pi / count); };
            return {fewer, std::sqrt(area(sides) / area(fewer))};
        }
    }
    return {sides};
}

float SolidReader::ReadBevel(const ContentNode& node) {
    const float bevel = node["bevel"].Or(0.0f);
    if (bevel <= 0.0f) return 0.0f;
    // Noted before the form is looked at, since the coarse forms drop a bevel of any width.
    _canCoarsen = true;
    // A bevel catches the light along its edge: far off, one at least this wide still lights a share of a pixel.
    const bool seenFar = bevel >= FarTolerance;
    _canBeFar = _canBeFar || !seenFar;
    if (_form == Form::Far) return seenFar ? bevel : 0.0f;
    // Both coarse forms end up here without a bevel, even one wide enough for the far form.
    return _form == Form::Whole ? bevel : 0.0f;
}

Solid SolidReader::ReadBox(const ContentNode& node, Vector3 size, Vector2 top, Vector2 shift) {
    // Box divides by the height, and a flat box would have no inside to tell its faces by.
    if (std::min({size.x, size.y, size.z}) <= 0.0f) node.Fail("a size must be above zero");
    return Solid::Box(size, node["top"].Or(top), node["shift"].Or(shift), ReadBevel(node));
}

Solid SolidReader::ReadTurned(const ContentNode& node, std::vector<Vector2> profile) {
    // The largest distance from the axis, whichever side of it the profile lies on. It is the
    // point that is returned, so its sign is taken off again below.
    const float radius = std::ranges::max(profile, {}, [](Vector2 point) { return std::abs(point.x); }).x;
    const Round round = ReadSides(node, DefaultSides, std::abs(radius), FewestFarSides);
    // Only the radius is widened, so the length stays as written.
    for (Vector2& point : profile) point.x *= round.widening;
    Solid solid = Solid::Lathe(profile, round.sides, node["caps"].Or(true));
    // Lathe always turns round y, so the finished solid is laid along the axis asked for.
    solid.Transform(PoseMatrix(Zero, FromToRotation(Up, UnitAlong(node["axis"].Or(Axis::y)))));
    return solid;
}

// The size is radius and height. The share sets the upper radius unless the entry names its own: 1
// makes a cylinder, 0 a cone.
Solid SolidReader::ReadCylinder(const ContentNode& node, Vector2 size, float topShare) {
    const float radius = size.x, top = node["top"].Or(radius * topShare), half = size.y / 2.0f;
    const float bevel = ReadBevel(node);
    if (bevel <= 0.0f) return ReadTurned(node, {{radius, -half}, {top, half}});
    // Radius 1, height 2 and bevel 0.1 give (0.9, -1), (1, -0.9), (1, 0.9) and (0.9, 1). At the
    // tip of a cone the last radius would fall below zero, so it stops there.
    return ReadTurned(
        node,
        {{radius - bevel, -half}, {radius, bevel - half}, {top, half - bevel}, {std::max(top - bevel, 0.0f), half}});
}

Solid SolidReader::ReadExtrusion(const ContentNode& node) {
    Solid solid = Solid::Extrusion(ReadPoints<Vector2>(node["extrude"], 3), node.Require("thickness").As<float>(),
                                   ReadBevel(node), node["caps"].Or(true));
    Matrix4 swap(1.0f);
    // The thickness lies along z, and swapping two columns brings it to the chosen axis. Such a
    // swap also mirrors, which Transform makes up for by turning the faces; for z nothing changes.
    std::swap(swap[static_cast<int>(node["axis"].Or(Axis::x))], swap[2]);
    solid.Transform(swap);
    return solid;
}

// The first shape found in this order is the one made, so an entry with two of them loses the
// later one.
Solid SolidReader::ReadSolid(const ContentNode& node) {
    if (const ContentNode box = node["box"]) {
        const auto size = box.As<Vector3>();
        return ReadBox(node, size, {size.x, size.z});
    }
    if (const ContentNode wedge = node["wedge"]) {
        const auto size = wedge.As<Vector3>();
        // The top has no depth and is moved back by half the depth, so it lies right above the
        // rear edge: the back stands upright and the front slopes.
        return ReadBox(node, size, {size.x, 0.0f}, {0.0f, -size.z / 2.0f});
    }
    // The top has no width but keeps its depth, which makes a ridge along z over the middle.
    if (const ContentNode roof = node["roof"]) return ReadBox(node, roof.As<Vector3>(), {0.0f, roof.As<Vector3>().z});
    if (const ContentNode cylinder = node["cylinder"]) return ReadCylinder(node, cylinder.As<Vector2>(), 1.0f);
    if (const ContentNode cone = node["cone"]) return ReadCylinder(node, cone.As<Vector2>(), 0.0f);
    if (const ContentNode lathe = node["lathe"]) return ReadTurned(node, ReadPoints<Vector2>(lathe, 2));
    if (const ContentNode sphere = node["sphere"]) {
        const auto radii = sphere.As<Vector3>();
        const Round round = ReadSides(node, DefaultSides, std::max({radii.x, radii.y, radii.z}), FewestFarSides);
        // The height is not widened, so the poles stay where they were and only the outline round
        // y grows.
        return Solid::Sphere(radii * Vector3(round.widening, 1.0f, round.widening), round.sides);
    }
    if (node["extrude"]) return ReadExtrusion(node);
    if (const ContentNode rod = node["rod"]) {
        const auto radius = node.Require("radius").As<Vector2>();
        const Round round = ReadSides(node, DefaultRodSides, std::max(radius[0], radius[1]), FewestFarRodSides);
        return Solid::Rod(ReadPoints<Vector3>(rod, 2), radius[0] * round.widening, radius[1] * round.widening,
                          round.sides, node["caps"].Or(true));
    }
    node.Fail("a solid needs a shape: box, wedge, roof, cylinder, cone, lathe, sphere, extrude, rod, group or model");
}

Model SolidReader::ReadList(const ContentNode& solids, const Finish& inherited) {
    ModelBuilder builder;
    for (const ContentNode& node : solids.Items()) {
        node.AllowKeys({"box",       "wedge",    "roof",   "cylinder", "cone",  "lathe",  "sphere", "extrude", "rod",
                        "group",     "model",    "livery", "top",      "shift", "bevel",  "sides",  "axis",    "caps",
                        "thickness", "radius",   "rough",  "at",       "base",  "rotate", "scale",  "repeat",  "mirror",
                        "color",     "topColor", "mottle", "glow",     "sway",  "stripes"});
        // The shape is read once and then copied, so repeats and mirror images share the same
        // roughness and mottling. It must come before the placements, which need its bounds to
        // find the base.
        const Model model = ReadShape(node, ReadFinish(node, inherited));
        for (const Matrix4& placement : ReadPlacements(node, model)) builder.Add(model, placement);
    }
    return builder.Build();
}

Model SolidReader::ReadShape(const ContentNode& node, const Finish& finish) {
    // A group hands its finish down to its entries, while an included model keeps the colours it
    // was made with.
    if (node["group"]) return ReadList(node["group"], finish);
    if (node["model"]) return ReadIncluded(node);

    Solid solid = ReadSolid(node);
    // Roughened before painting, so that normals, surface and colour by height follow the moved
    // points. One random source serves the whole list, so a new entry in the middle also changes
    // the look of those after it.
    if (node["rough"]) solid.Roughen(node["rough"].As<float>(), _random);
    return solid.Paint(finish, _random);
}

Model SolidReader::ReadIncluded(const ContentNode& node) {
    ContentNode path = node["model"];
    // A path that begins with a dot names a part of the same file: in the file 'truck', '.wheel'
    // becomes 'truck.wheel'.
    if (path.Text().starts_with('.')) path = path.WithText(_fileName + path.Text());
    // The livery that the whole model is read in goes before one named by the entry, so that all
    // its parts match.
    const std::shared_ptr<const Model> included =
        Model::FromContent(path, _livery.name.empty() ? node["livery"].As<Livery>().name : _livery.name);
    // A model that includes others can be simplified whenever one of them can, even if its own
    // solids have nothing to lose.
    if (included->coarse) _canCoarsen = true;
    if (included->HasFar()) _canBeFar = true;
    switch (_form) {
        case Form::Whole: return *included;
        case Form::Coarse: return included->coarse ? *included->coarse : *included;
        case Form::Far:
        case Form::FarCoarse: {
            const Model& far = included->Far() ? *included->Far() : *included;
            if (_form == Form::Far) return far;
            // Takes the simplest form there is: the coarse far one, then the coarse one of the
            // whole model, then the far one as it is.
            return far.coarse ? *far.coarse : included->coarse ? *included->coarse : far;
        }
    }
    return *included;
}

// The inherited finish comes in as a copy, so what an entry changes does not reach the entries
// beside it.
Finish SolidReader::ReadFinish(const ContentNode& node, Finish finish) const {
    if (node["color"]) {
        finish.color = _livery.Paint(node["color"]);
        // An inherited top colour would otherwise blend into the new colour. One given by the
        // entry itself is set after this and stays.
        finish.topColor.reset();
    }
    if (node["topColor"]) finish.topColor = _livery.Paint(node["topColor"]);
    if (node["stripes"]) finish.stripes = ReadStripes(node["stripes"]);
    finish.mottle = node["mottle"].Or(finish.mottle);
    finish.glow = node["glow"].Or(finish.glow);
    finish.sway = node["sway"].Or(finish.sway);
    return finish;
}

}  // namespace Engine
