#include "engine/render/terrain/LandscapeModeller.h"

#include "engine/core/Random.h"
#include "engine/render/terrain/RailwayModeller.h"

namespace Engine {

namespace {

using Polygon = std::vector<Model::Vertex>;

enum Pattern { Lushness = 10, Dryness, Woods };

constexpr Vector2 SectionSize{18.0f, 54.0f};  ///< m
/// m. A section near the camera reaches far beyond the view's sides and behind it, so each block of it is left out by
/// itself where it is out of view.
constexpr Vector2 BlockSize{18.0f, 6.0f};
constexpr float HorizonSection = 10.0f;  ///< degrees
constexpr float CoverLift = 0.01f;       ///< m for each level, which keeps it clear of what it lies on
constexpr float Mottle = 0.025f;
constexpr float FoamDepth = 0.12f;       ///< m
constexpr float ShallowsDepth = 1.2f;    ///< m
constexpr float WoodsDistance = 120.0f;  ///< m beyond the battlefield, from where woods are only painted on
constexpr float WholeFace = 0.9999f;     ///< of a face's area, from which a shape covers all of it
/// m that a fan may lie above or below the ground it stands for. Units stand on the true ground, so where fans begin
/// (at `Quality::Settings::coarseGroundBelow`, 10 px a metre on the low level) a unit floats or sinks by 3 px at most.
constexpr float FanTolerance = 0.3f;
constexpr int FanSamples = 8;  ///< along each spoke of a fan, where its height is checked

Vector3 Middle(const HeightField::Triangle& triangle) { return (triangle[0] + triangle[1] + triangle[2]) / 3.0f; }

Polygon PolygonOf(const HeightField::Triangle& triangle) { return {{triangle[0]}, {triangle[1]}, {triangle[2]}}; }

/// Seen from above.
float AreaOnMap(const Polygon& polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); i++) {
        const Vector2 from = OnMap(polygon[i].position), to = OnMap(polygon[(i + 1) % polygon.size()].position);
        twice += from.x * to.y - from.y * to.x;
    }
    return std::abs(twice) / 2.0f;
}

/// The polygon's points nearest to the triangle's corners, moved onto them.
Polygon OnCorners(const Polygon& polygon, const HeightField::Triangle& triangle) {
    Polygon corners;
    for (Vector3 corner : triangle) {
        const auto away = [&](const Model::Vertex& vertex) { return Distance(OnMap(vertex.position), OnMap(corner)); };
        corners.push_back(*std::ranges::min_element(polygon, {}, away));
        corners.back().position = corner;
    }
    return corners;
}

/// Names a place on the map by its bits.
std::pair<uint32_t, uint32_t> PlaceKeyOf(Vector3 point) {
    return {std::bit_cast<uint32_t>(point.x), std::bit_cast<uint32_t>(point.z)};
}

/// Names a triangle of the height field by its middle, which is the same however it was made.
std::pair<uint32_t, uint32_t> KeyOf(const HeightField::Triangle& triangle) { return PlaceKeyOf(Middle(triangle)); }

Rect FootprintOf(const HeightField::Triangle& triangle) {
    return Rect::FromMinMax(OnMap(glm::min(triangle[0], glm::min(triangle[1], triangle[2]))),
                            OnMap(glm::max(triangle[0], glm::max(triangle[1], triangle[2]))));
}

float HeightOn(const HeightField::Triangle& triangle, Vector2 place) {
    const Plane surface(triangle[0], triangle[1], triangle[2]);
    return -surface.SignedDistance(AtHeight(place, 0.0f)) / surface.normal.y;
}

/// The same for a face whenever it is asked.
float Brightness(const HeightField::Triangle& triangle) {
    const Vector3 middle = Middle(triangle);
    RandomSource random(uint64_t{std::bit_cast<uint32_t>(middle.x)} << 32 | std::bit_cast<uint32_t>(middle.z));
    return 1.0f + random.Range(-Mottle, Mottle);
}

/// The part of a polygon where a linear function of position is not below zero.
Polygon Clip(const Polygon& polygon, const std::function<float(Vector3)>& inside) {
    Polygon clipped;
    for (size_t i = 0; i < polygon.size(); i++) {
        const Model::Vertex &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
        const float atFrom = inside(from.position), atTo = inside(to.position);
        if (atFrom >= 0.0f) clipped.push_back(from);
        if (atFrom * atTo < 0.0f) {
            const float t = InverseLerp(atFrom, atTo, 0.0f);
            Model::Vertex& crossing = clipped.emplace_back(from);
            crossing.position = Lerp(from.position, to.position, t);
            crossing.stripe = Lerp(from.stripe, to.stripe, t);
        }
    }
    return clipped;
}

}  // namespace

Landscape::Models LandscapeModeller::Build() {
    FindFans();
    // Topmost first, so that the depth test spares the shading of what is covered.
    const std::vector<GroundCover::Shape>& shapes = _landscape.cover.Shapes();
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        for (const Triangle& triangle : _landscape.heights.TrianglesNear(shape->extent)) {
            AddCover(*shape, triangle, _ground);
        }
        for (const Fan& fan : _fans) {
            if (!fan.area.Overlaps(shape->extent)) continue;
            for (const Triangle& triangle : fan.faces) {
                if (FootprintOf(triangle).Overlaps(shape->extent)) AddCover(*shape, triangle, _coarse);
            }
        }
    }
    UncoverEdges(_ground);
    UncoverEdges(_coarse);
    for (const std::vector<Triangle>& triangles : {_landscape.heights.Triangles(), _landscape.heights.Surroundings()}) {
        for (const Triangle& triangle : triangles) {
            AddGround(triangle, _ground);
            if (_plan.waterLevel) AddWater(triangle);
        }
    }
    for (const Fan& fan : _fans) {
        for (const Triangle& triangle : fan.faces) AddGround(triangle, _coarse);
    }

    Landscape::Models models{.water = _water.Build(),
                             .railways = RailwayModeller(_landscape.relief.RailBeds(), _plan.cell).Build()};
    for (auto& [row, sections] : _ground.strips) {
        std::map<int, Model> built;
        for (auto& [column, polygons] : sections) built[column] = SectionOf(polygons);
        models.ground.push_back(Join(built));
        const auto coarse = _coarse.strips.find(row);
        if (coarse == _coarse.strips.end()) {
            models.coarseGround.emplace_back();
            continue;
        }
        for (auto& [column, polygons] : coarse->second) built[column] = SectionOf(polygons);
        models.coarseGround.push_back(Join(built));
    }
    return models;
}

void LandscapeModeller::FindFans() {
    const HeightField& heights = _landscape.heights;
    const Vector2 cells = SectionSize / heights.Cell();
    // Sections that do not end on the grid's lines have no fans.
    if (Length(cells - glm::round(cells)) > 0.001f) return;
    const Vector2Int perSection(glm::round(cells)), last(heights.Columns() - 1, heights.Rows() - 1);
    for (int row = 0; row * perSection.y < last.y; row++) {
        for (int column = 0; column * perSection.x < last.x; column++) {
            const Vector2Int first = Vector2Int(column, row) * perSection;
            const Vector2Int end = glm::min(first + perSection, last);
            std::vector<Triangle> faces = CoarseFaces(first, end);
            if (std::ssize(faces) == 2 * (end - first).x * (end - first).y) continue;
            const Vector2 low = heights.Area().Min() + Vector2(first) * heights.Cell();
            _fans.push_back({Rect::FromMinMax(low, low + Vector2(end - first) * heights.Cell()), std::move(faces)});
        }
    }
}

std::vector<HeightField::Triangle> LandscapeModeller::CoarseFaces(Vector2Int firstCell, Vector2Int endCell) const {
    std::vector<Triangle> faces = FanOf(firstCell, endCell);
    if (!faces.empty()) return faces;
    if (endCell.y - firstCell.y < 4) {
        for (int row = firstCell.y; row < endCell.y; row++) {
            for (int column = firstCell.x; column < endCell.x; column++) {
                for (const Triangle& triangle : _landscape.heights.CellTriangles(column, row))
                    faces.push_back(triangle);
            }
        }
        return faces;
    }
    // The two halves meet on a row of the grid's points that both keep.
    const int middle = (firstCell.y + endCell.y) / 2;
    faces = CoarseFaces(firstCell, {endCell.x, middle});
    std::ranges::copy(CoarseFaces({firstCell.x, middle}, endCell), std::back_inserter(faces));
    return faces;
}

std::vector<HeightField::Triangle> LandscapeModeller::FanOf(Vector2Int firstCell, Vector2Int endCell) const {
    const HeightField& heights = _landscape.heights;
    if (endCell.x - firstCell.x < 2 || endCell.y - firstCell.y < 2) return {};
    // Rock and shores keep their faces, as their colours follow them.
    for (int row = firstCell.y; row < endCell.y; row++) {
        for (int column = firstCell.x; column < endCell.x; column++) {
            for (const Triangle& triangle : heights.CellTriangles(column, row)) {
                if (Landscape::IsRocky(Plane(triangle[0], triangle[1], triangle[2]).normal)) return {};
                for (Vector3 corner : triangle) {
                    if (corner.y < _landscape.ShoreLevel() + FanTolerance) return {};
                }
            }
        }
    }

    // Clockwise from above, as the border of the battlefield runs.
    std::vector<Vector3> border;
    for (int row = firstCell.y; row < endCell.y; row++) border.push_back(heights.Point(firstCell.x, row));
    for (int column = firstCell.x; column < endCell.x; column++) border.push_back(heights.Point(column, endCell.y));
    for (int row = endCell.y; row > firstCell.y; row--) border.push_back(heights.Point(endCell.x, row));
    for (int column = endCell.x; column > firstCell.x; column--) border.push_back(heights.Point(column, firstCell.y));
    const Vector2 middle = heights.Area().Min() + Vector2(firstCell + endCell) * heights.Cell() / 2.0f;
    const Vector3 hub = AtHeight(middle, heights.HeightAt(middle));

    std::vector<Triangle> fan;
    for (size_t i = 0; i < border.size(); i++) {
        const Triangle& face = fan.emplace_back(Triangle{hub, border[i], border[(i + 1) % border.size()]});
        if (Landscape::IsRocky(Plane(face[0], face[1], face[2]).normal)) return {};
        for (int step = 1; step < FanSamples; step++) {
            const Vector3 along = Lerp(hub, face[1], static_cast<float>(step) / FanSamples);
            if (std::abs(along.y - heights.HeightAt(OnMap(along))) > FanTolerance) return {};
        }
    }
    for (int row = firstCell.y + 1; row < endCell.y; row++) {
        for (int column = firstCell.x + 1; column < endCell.x; column++) {
            const Vector3 point = heights.Point(column, row);
            const auto covers = [&](const Triangle& face) {
                return InsideEdge(face[0], face[1], OnMap(point)) >= 0.0f &&
                       InsideEdge(face[1], face[2], OnMap(point)) >= 0.0f &&
                       InsideEdge(face[2], face[0], OnMap(point)) >= 0.0f;
            };
            const auto face = std::ranges::find_if(fan, covers);
            if (face == fan.end() || std::abs(HeightOn(*face, OnMap(point)) - point.y) > FanTolerance) return {};
        }
    }
    return fan;
}

void LandscapeModeller::AddCover(const GroundCover::Shape& shape, const Triangle& triangle, Form& form) {
    if (form.hidden.contains(KeyOf(triangle))) return;
    Polygon polygon;
    for (const GroundCover::Corner& corner : shape.outline) {
        polygon.push_back(
            {.position = AtHeight(corner.place, 0.0f), .stripe = corner.stripe, .stripeDepth = shape.stripeDepth});
    }
    for (size_t edge = 0; edge < 3; edge++) {
        polygon =
            Clip(polygon, [&](Vector3 at) { return InsideEdge(triangle[edge], triangle[(edge + 1) % 3], OnMap(at)); });
    }
    if (polygon.empty()) return;
    // What lies under a shape that covers the whole face would never be seen. Nothing would fill a crack between such
    // faces either, so they take the face's own corners, which their neighbours share to the bit.
    const bool whole = AreaOnMap(polygon) >= AreaOnMap(PolygonOf(triangle)) * WholeFace;
    if (whole) {
        form.hidden.insert(KeyOf(triangle));
        form.covered.emplace_back(triangle, shape.level);
        polygon = OnCorners(polygon, triangle);
    }

    const Plane surface(triangle[0], triangle[1], triangle[2]);
    for (Model::Vertex& vertex : polygon) {
        const float ground = whole ? vertex.position.y : -surface.SignedDistance(vertex.position) / surface.normal.y;
        vertex.position.y = ground + CoverLift * shape.level;
        vertex.coat = static_cast<float>(shape.level);
        SetColor(vertex, shape.color * Lerp(1.0f, Brightness(triangle), 0.5f));
    }
    AddPolygon(triangle, std::move(polygon), form);
}

void LandscapeModeller::UncoverEdges(Form& form) {
    // Faces that share an edge or a corner share it to the bit.
    using Edge = std::tuple<Key, Key, int>;
    using Corner = std::pair<Key, int>;
    const auto edgesOf = [](const Triangle& triangle, int level) {
        std::array<Edge, 3> edges;
        for (size_t i = 0; i < 3; i++) {
            const Key from = PlaceKeyOf(triangle[i]), to = PlaceKeyOf(triangle[(i + 1) % 3]);
            edges[i] = {std::min(from, to), std::max(from, to), level};
        }
        return edges;
    };
    std::map<Edge, int> faces;
    for (const auto& [triangle, level] : form.covered) {
        for (const Edge& edge : edgesOf(triangle, level)) faces[edge]++;
    }
    // Around a corner the faces are covered whole at one level all the way round only if each edge from it is had by
    // two of them. Where not, a sight line that skims past the corner passes under the cover of every face that has
    // it, also of one that meets a face not covered at its level at that corner alone.
    std::set<Corner> open;
    for (const auto& [edge, count] : faces) {
        if (count >= 2) continue;
        const auto& [from, to, level] = edge;
        open.emplace(from, level);
        open.emplace(to, level);
    }
    for (const auto& [triangle, level] : form.covered) {
        if (std::ranges::any_of(triangle, [&](Vector3 corner) { return open.contains({PlaceKeyOf(corner), level}); }))
            form.hidden.erase(KeyOf(triangle));
    }
    form.covered.clear();
}

void LandscapeModeller::AddGround(const Triangle& triangle, Form& form) {
    if (form.hidden.contains(KeyOf(triangle))) return;
    const float water = _plan.waterLevel.value_or(-Infinity), shore = _landscape.ShoreLevel();
    const Polygon dry = Clip(PolygonOf(triangle), [&](Vector3 at) { return at.y - water + FoamDepth; });
    for (const bool beach : {true, false}) {
        Polygon part = Clip(dry, [&](Vector3 at) { return beach ? shore - at.y : at.y - shore; });
        if (part.empty()) continue;
        const Color color = (beach ? _plan.earth : GroundColor(triangle)) * Brightness(triangle);
        for (Model::Vertex& vertex : part) SetColor(vertex, color);
        AddPolygon(triangle, std::move(part), form);
    }
}

void LandscapeModeller::AddWater(const Triangle& triangle) {
    const float level = *_plan.waterLevel;
    const Color shallows = Lerp(_plan.water, Color::FromHex(0x8FD0C8), 0.55f);
    const Color foam = Lerp(shallows, Color::White, 0.55f);
    const Polygon wet = Clip(PolygonOf(triangle), [&](Vector3 at) { return level - at.y; });

    for (const bool shore : {true, false}) {
        Polygon part = Clip(wet, [&](Vector3 at) { return (at.y - level + FoamDepth) * (shore ? 1.0f : -1.0f); });
        for (Model::Vertex& vertex : part) {
            const float depth = InverseLerp(FoamDepth, ShallowsDepth, level - vertex.position.y);
            SetColor(vertex, shore ? foam : Lerp(shallows, _plan.water, depth));
            vertex.position.y = level;
        }
        _water.AddPolygon(part);
    }
}

Color LandscapeModeller::GroundColor(const Triangle& triangle) const {
    const Vector3 middle = Middle(triangle);
    if (Landscape::IsRocky(Plane(triangle[0], triangle[1], triangle[2]).normal)) return _plan.rock;

    const Vector2 place = OnMap(middle);
    const Relief& relief = _landscape.relief;
    const Color grass = Lerp(_plan.darkGrass, _plan.grass, 0.6f + 1.3f * relief.Noise(place, 45.0f, Lushness));
    const Color meadow = Lerp(grass, _plan.dryGrass, 2.0f * relief.Noise(place, 85.0f, Dryness) - 0.1f);

    const Rect area = _landscape.heights.Area();
    const bool distant = Distance(place, glm::clamp(place, area.Min(), area.Max())) > WoodsDistance;
    return distant ? Lerp(meadow, _plan.forest, 6.0f * relief.Noise(place, 210.0f, Woods)) : meadow;
}

Vector2Int LandscapeModeller::SectionOf(const Triangle& triangle) const {
    const Rect area = _landscape.heights.Area();
    const Vector2 place = OnMap(Middle(triangle));
    if (!area.Contains(place)) {
        const Vector2 outward = place - area.Center();
        return {FloorToInt(std::atan2(outward.x, outward.y) * RadToDeg / HorizonSection), -1};
    }
    return Vector2Int((place - area.Min()) / SectionSize);
}

int LandscapeModeller::BlockOf(const Triangle& triangle) const {
    const Rect area = _landscape.heights.Area();
    const Vector2 place = OnMap(Middle(triangle));
    // Beyond the battlefield a section is a wedge out to the horizon, in bands that widen as its faces do.
    if (!area.Contains(place)) {
        const float beyond = Distance(place, glm::clamp(place, area.Min(), area.Max()));
        return FloorToInt(std::log2(1.0f + beyond / BlockSize.y));
    }
    const Vector2 inSection = place - area.Min() - Vector2(SectionOf(triangle)) * SectionSize;
    const Vector2Int across = Vector2Int(glm::ceil(SectionSize / BlockSize));
    const Vector2Int block = glm::clamp(Vector2Int(inSection / BlockSize), Vector2Int(0), across - 1);
    return block.y * across.x + block.x;
}

void LandscapeModeller::AddPolygon(const Triangle& triangle, Polygon polygon, Form& form) const {
    const Vector2Int section = SectionOf(triangle);
    form.strips[section.y][section.x].push_back({BlockOf(triangle), std::move(polygon)});
}

Model LandscapeModeller::SectionOf(const std::vector<Placed>& polygons) {
    ModelBuilder section;
    for (size_t i = 0; i < polygons.size(); i++) {
        if (i > 0 && polygons[i].block != polygons[i - 1].block) section.EndPiece();
        section.AddPolygon(polygons[i].corners);
    }
    return section.BuildUnsorted();
}

Landscape::Strip LandscapeModeller::Join(const std::map<int, Model>& sections) {
    Landscape::Strip strip;
    ModelBuilder joined;
    for (const auto& [column, section] : sections) {
        if (section.pieces.empty()) continue;
        joined.Add(section);
        strip.sections.push_back(section.bounds);
        uint32_t vertex = 0;
        for (const Model::Piece& piece : section.pieces) {
            Vector3 low = section.vertices[vertex].position, high = low;
            for (; vertex < piece.vertexEnd; vertex++) {
                low = glm::min(low, section.vertices[vertex].position);
                high = glm::max(high, section.vertices[vertex].position);
            }
            strip.blocks.push_back(Bounds::FromMinMax(low, high));
        }
        strip.sectionEnds.push_back(static_cast<uint32_t>(strip.blocks.size()));
    }
    strip.model = joined.BuildUnsorted();
    return strip;
}

}  // namespace Engine
