/*
 * Places copies of models on the ground, by chance but the same way each time. Scatter tries
 * random places in an area and keeps those that fit, Row steps along lines, and both let Plant
 * choose the model, pose and tint. Every choice comes from a generator seeded from the component's
 * own fields, so the order and number of draws decide the look: one more draw changes what follows
 * it.
 */
#include "engine/render/terrain/Scenery.h"

#include "engine/content/Fields.h"
#include "engine/render/Roster.h"
#include "engine/render/models/Model.h"
#include "engine/render/terrain/Route.h"
#include "engine/render/terrain/Terrain.h"

namespace Engine {

REGISTER_TYPE(Scenery, Component);
REGISTER_TYPE(Scatter, Scenery);
REGISTER_TYPE(Row, Scenery);

namespace {

constexpr int TriesPerCopy = 8;
constexpr float CurveStep = 4.0f;   ///< m
constexpr float ClosestRow = 0.1f;  ///< m

Vector2 PickIn(const Scatter::Area& area, RandomSource& random) {
    // A random point of the rectangle moved by one of the disc, so a size of zero leaves a plain
    // circle. The result is relative to the middle of the area, from which the hole is measured.
    const Vector2 inRectangle = (Vector2{random.Value(), random.Value()} - 0.5f) * area.size;
    return Turned(inRectangle + random.InsideUnitCircle() * area.radius, area.turn);
}

/// Takes z = 0 to `from` and z = `length` to `to` by a shear, so that posts stay upright on a slope.
Matrix4 Spanning(Vector3 from, Vector3 to, float length, float scale) {
    return {Vector4(Normalized(Cross(Up, to - from)) * scale, 0.0f), Vector4(Up * scale, 0.0f),
            Vector4((to - from) / length, 0.0f), Vector4(from, 1.0f)};
}

}  // namespace

void Scenery::Describe(Fields<Scenery>& fields) {
    fields.Required("models", &Scenery::_models)
        .Add("scale", &Scenery::_scale)
        .Add("vary", &Scenery::_vary)
        .Add("seed", &Scenery::_seed);
}

void Scenery::OnEnabled() {
    // Plant picks from `_models` and needs at least one.
    if (!_models.empty()) Roster<Scenery>::Join(this);
}

void Scenery::OnDisabled() { Roster<Scenery>::Leave(this); }

Vector2 Scenery::ToWorld(Vector2 place) const { return OnMap(GetTransform()->TransformPoint(AtHeight(place, 0.0f))); }

std::string Scenery::LayerAt(Vector2 place) const {
    const Terrain* terrain = Roster<Terrain>::Latest();
    return terrain ? terrain->LayerAt(AtHeight(place, 0.0f)) : "grass";
}

Vector3 Scenery::GroundAt(Vector2 place) const {
    const Terrain* terrain = Roster<Terrain>::Latest();
    return AtHeight(place, terrain ? terrain->HeightAt(AtHeight(place, 0.0f)) : GetTransform()->Position().y);
}

// The copy points to a model that `_models` owns, so it must not be used after the scenery is
// gone.
Scenery::Copy Scenery::Plant(Vector2 place, RandomSource& random) const {
    const Model* model = _models[random.Range(0, static_cast<int>(_models.size()))].get();
    const Quaternion turn = AngleAxis(random.Range(0.0f, 360.0f), Up);
    const float scale = _scale.Pick(random);
    const float brightness = 1.0f + random.Range(-_vary, _vary);
    const float warmth = 1.0f + random.Range(-_vary, _vary);
    // Warmth acts on red alone. With `_vary` at 0.1, green and blue lie between 0.9 and 1.1 and
    // red between 0.81 and 1.21.
    return {model, PoseMatrix(GroundAt(place), turn, One * scale), {brightness * warmth, brightness, brightness}};
}

void Scatter::Area::Describe(Fields<Area>& fields) {
    fields.Add("at", &Area::at)
        .Add("count", &Area::count)
        .Add("radius", &Area::radius)
        .Add("hole", &Area::hole)
        .Add("size", &Area::size)
        .Add("turn", &Area::turn);
}

void Scatter::Describe(Fields<Scatter>& fields) {
    fields.Required("areas", &Scatter::_areas).Add("on", &Scatter::_on).Add("spacing", &Scatter::_spacing);
}

std::vector<Scenery::Copy> Scatter::Copies(float share) const {
    std::vector<Copy> copies;
    for (const Area& area : _areas) {
        // Seeded by its place, an area keeps its look while others are added or changed.
        RandomSource random(_seed + RoundToInt(area.at.x * 131.0f + area.at.y * 7919.0f) + area.count);
        std::vector<Vector2> places = PlacesIn(area, random);
        // Cut only after all places are found, so a smaller share keeps the first copies just as
        // they were and drops the rest. Ten places at a share of 0.25 leave 3, as it rounds up.
        places.resize(std::min<size_t>(places.size(), CeilToInt(places.size() * share)));
        for (Vector2 place : places) copies.push_back(Plant(place, random));
    }
    return copies;
}

std::vector<Vector2> Scatter::PlacesIn(const Area& area, RandomSource& random) const {
    std::vector<Vector2> places;
    // The limit ends the search in an area too crowded or on the wrong ground: 10 copies get at
    // most 80 tries, and there may be fewer copies than asked for.
    for (int tries = area.count * TriesPerCopy; tries > 0 && std::ssize(places) < area.count; tries--) {
        const Vector2 offset = PickIn(area, random), place = ToWorld(area.at + offset);
        const bool crowded =
            std::ranges::any_of(places, [&](Vector2 other) { return Distance(other, place) < _spacing; });
        // The layer is looked up last, only for places that pass the other tests.
        if (Length(offset) >= area.hole && !crowded && std::ranges::count(_on, LayerAt(place)) > 0) {
            places.push_back(place);
        }
    }
    return places;
}

void Row::Describe(Fields<Row>& fields) {
    fields.Required("lines", &Row::_lines)
        .Add("every", &Row::_every)
        .Add("joined", &Row::_joined)
        .Add("curved", &Row::_curved)
        .Add("offset", &Row::_offset)
        .Add("jitter", &Row::_jitter);
}

// The share is ignored, so rows are never thinned. One generator serves all lines, so a change to
// one line also changes the look of those after it.
std::vector<Scenery::Copy> Row::Copies(float) const {
    std::vector<Copy> copies;
    RandomSource random(_seed);
    for (const std::vector<Vector2>& line : _lines) {
        if (_curved && line.size() > 2) {
            AddAlong(Route::Curved(line, CurveStep), random, copies);
            continue;
        }
        // Each straight piece is a route of its own, so the spacing starts afresh at every corner.
        // A line of fewer than two points adds nothing.
        for (size_t i = 1; i < line.size(); i++) AddAlong(Route({line[i - 1], line[i]}), random, copies);
    }
    return copies;
}

void Row::AddAlong(const Route& route, RandomSource& random, std::vector<Copy>& copies) const {
    const float every = std::max(_every, ClosestRow);
    // The spacing is adjusted to fit the length: 11 m at every 4 m gives 3 steps of 3.67 m. Joined
    // models then run from 0 to 3.67 and so on, while single ones stand mid-step, at 1.83, 5.5 and
    // 9.17 m.
    const int count = std::max(RoundToInt(route.Length() / every), 1);
    const auto placeAt = [&](float step) {
        const float distance = route.Length() * step / count;
        const Vector2 aside = Turned(route.DirectionAt(distance), 90.0f) * _offset;
        return ToWorld(route.PointAt(distance) + aside + random.InsideUnitCircle() * _jitter);
    };
    const auto isFree = [&](Vector2 place) { return LayerAt(place) != "road" && LayerAt(place) != "water"; };

    Vector2 next = placeAt(_joined ? 0.0f : 0.5f);
    for (int step = 1; step <= count; step++) {
        // The old `next` becomes this place, so two joined models share one end, jitter included.
        // Asking placeAt twice would draw a new jitter and leave a gap.
        const Vector2 place = std::exchange(next, placeAt(_joined ? step : step + 0.5f));
        // Planted before the ground is tested, so that a gap does not change the copies after it.
        Copy copy = Plant(place, random);
        // Keeps the model and tint but replaces the pose, with a scale drawn anew.
        if (_joined) copy.matrix = Spanning(GroundAt(place), GroundAt(next), every, _scale.Pick(random));
        if (isFree(place) && (!_joined || isFree(next))) copies.push_back(copy);
    }
}

}  // namespace Engine
