#include "engine/render/terrain/LandscapeModeller.h"

#include "engine/core/Random.h"
#include "engine/render/terrain/RailwayModeller.h"

namespace Engine {

namespace {

using Polygon = std::vector<Model::Vertex>;

enum Pattern { Lushness = 10, Dryness, Woods };

constexpr Vector2 SectionSize{18.0f, 54.0f};  ///< m
constexpr float HorizonSection = 10.0f;       ///< degrees
constexpr float CoverLift = 0.01f;            ///< m for each level, which keeps it clear of what it lies on
constexpr float Mottle = 0.025f;
constexpr float FoamDepth = 0.12f;       ///< m
constexpr float ShallowsDepth = 1.2f;    ///< m
constexpr float WoodsDistance = 120.0f;  ///< m beyond the battlefield, from where woods are only painted on
constexpr float WholeFace = 0.9999f;     ///< of a face's area, from which a shape covers all of it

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

/// Names a triangle of the height field by its middle, which is the same however it was made.
std::pair<uint32_t, uint32_t> KeyOf(const HeightField::Triangle& triangle) {
    const Vector3 middle = Middle(triangle);
    return {std::bit_cast<uint32_t>(middle.x), std::bit_cast<uint32_t>(middle.z)};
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
    // Topmost first, so that the depth test spares the shading of what is covered.
    const std::vector<GroundCover::Shape>& shapes = _landscape.cover.Shapes();
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        for (const Triangle& triangle : _landscape.heights.TrianglesNear(shape->extent)) AddCover(*shape, triangle);
    }
    for (const std::vector<Triangle>& triangles : {_landscape.heights.Triangles(), _landscape.heights.Surroundings()}) {
        for (const Triangle& triangle : triangles) {
            AddGround(triangle);
            if (_plan.waterLevel) AddWater(triangle);
        }
    }

    Landscape::Models models{.water = _water.Build(),
                             .railways = RailwayModeller(_landscape.relief.RailBeds(), _plan.cell).Build()};
    for (auto& [row, sections] : _strips) models.ground.push_back(Join(sections));
    return models;
}

void LandscapeModeller::AddCover(const GroundCover::Shape& shape, const Triangle& triangle) {
    if (_hidden.contains(KeyOf(triangle))) return;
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
        _hidden.insert(KeyOf(triangle));
        polygon = OnCorners(polygon, triangle);
    }

    const Plane surface(triangle[0], triangle[1], triangle[2]);
    for (Model::Vertex& vertex : polygon) {
        const float ground = whole ? vertex.position.y : -surface.SignedDistance(vertex.position) / surface.normal.y;
        vertex.position.y = ground + CoverLift * shape.level;
        vertex.coat = static_cast<float>(shape.level);
        SetColor(vertex, shape.color * Lerp(1.0f, Brightness(triangle), 0.5f));
    }
    SectionOf(triangle).AddPolygon(polygon);
}

void LandscapeModeller::AddGround(const Triangle& triangle) {
    if (_hidden.contains(KeyOf(triangle))) return;
    const float water = _plan.waterLevel.value_or(-Infinity), shore = _landscape.ShoreLevel();
    const Polygon dry = Clip(PolygonOf(triangle), [&](Vector3 at) { return at.y - water + FoamDepth; });
    for (const bool beach : {true, false}) {
        Polygon part = Clip(dry, [&](Vector3 at) { return beach ? shore - at.y : at.y - shore; });
        if (part.empty()) continue;
        const Color color = (beach ? _plan.earth : GroundColor(triangle)) * Brightness(triangle);
        for (Model::Vertex& vertex : part) SetColor(vertex, color);
        SectionOf(triangle).AddPolygon(part);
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

ModelBuilder& LandscapeModeller::SectionOf(const Triangle& triangle) {
    const Rect area = _landscape.heights.Area();
    const Vector2 place = OnMap(Middle(triangle));
    if (!area.Contains(place)) {
        const Vector2 outward = place - area.Center();
        return _strips[-1][FloorToInt(std::atan2(outward.x, outward.y) * RadToDeg / HorizonSection)];
    }
    const Vector2Int section((place - area.Min()) / SectionSize);
    return _strips[section.y][section.x];
}

Landscape::Strip LandscapeModeller::Join(std::map<int, ModelBuilder>& sections) {
    Landscape::Strip strip;
    ModelBuilder joined;
    for (auto& [column, builder] : sections) {
        const Model section = builder.Build();
        if (section.pieces.empty()) continue;
        joined.Add(section);
        strip.sections.push_back(section.bounds);
    }
    strip.model = joined.BuildUnsorted();
    return strip;
}

}  // namespace Engine
