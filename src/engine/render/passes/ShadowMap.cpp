#include "engine/render/passes/ShadowMap.h"

#include <bit>
#include <ranges>

#include "engine/render/FrameCounters.h"
#include "engine/render/GuardBand.h"

#include "engine/render/Quality.h"
#include "engine/render/Roster.h"
#include "engine/render/models/Model.h"
#include "engine/render/passes/ModelBatches.h"
#include "engine/render/terrain/Terrain.h"
#include "engine/scene/World.h"

namespace Engine {

const std::string_view ShadowMap::Lookup = R"(
#ifndef FIRST_CASCADE
#define FIRST_CASCADE 0
#define LAST_CASCADE 2
#endif
uniform sampler2DShadow shadowMap;
uniform float shadowTexel;  // 1 / resolution
// Of each cascade after the first that is read: how its square lies in the first's, as an offset and a scale.
uniform vec4 coarser[2];

float sunlight(vec3 sunPosition) {
#if FIRST_CASCADE == LAST_CASCADE
    // Already where it is read.
    vec3 texel = sunPosition;
#ifdef LIT_OUTSIDE
    vec2 own = texel.xy * vec2(6.0, 2.0) - vec2(2.0 * float(FIRST_CASCADE) + 1.0, 1.0);
    bool outside = max(abs(own.x), abs(own.y)) >= 0.99;
#endif
#else
    // In the first cascade's square, from -1 to 1 across.
    vec2 place = sunPosition.xy;
    bool inFirst = max(abs(place.x), abs(place.y)) < 0.99;
    vec2 next = place * coarser[0].z + coarser[0].xy;
#if LAST_CASCADE - FIRST_CASCADE == 2
    bool inNext = max(abs(next.x), abs(next.y)) < 0.99;
    vec2 last = place * coarser[1].z + coarser[1].xy;
    place = inFirst ? place : inNext ? next + vec2(2.0, 0.0) : last + vec2(4.0, 0.0);
    bool chosen = inFirst || inNext;
#else
    vec2 last = next;
    place = inFirst ? place + vec2(2.0 * float(FIRST_CASCADE), 0.0) : next + vec2(2.0 * float(LAST_CASCADE), 0.0);
    bool chosen = inFirst;
#endif
    vec3 texel = vec3((place + 1.0) * vec2(1.0 / 6.0, 0.5), sunPosition.z);
#endif
#if defined(SOFT_SHADOWS) && FIRST_CASCADE < 2
    // What reads the coarsest cascade alone lies far off, where a soft edge's widening by a share of a texel is too
    // small on screen to miss: it reads the map once, as a hard edge does.
    vec3 aside = vec3(0.15, 0.45, 0.0) * shadowTexel;
    float light = 0.5 * (texture(shadowMap, texel + aside) + texture(shadowMap, texel - aside));
#else
    float light = texture(shadowMap, texel);
#endif
#ifdef LIT_OUTSIDE
    // Nothing was drawn into the coarser ones that shades it.
    return outside ? 1.0 : light;
#elif LAST_CASCADE == 2
    // The far cascade fades out towards its sides and depth.
#if FIRST_CASCADE == LAST_CASCADE
    vec2 last = texel.xy * vec2(6.0, 2.0) - vec2(5.0, 1.0);
    bool chosen = false;
#endif
    float beyond = chosen ? 0.0 : max(max(abs(last.x), abs(last.y)), sunPosition.z);
    return max(light, clamp(beyond * 12.0 - 11.0, 0.0, 1.0));
#else
    return light;
#endif
}
)";

namespace {

constexpr std::string_view VertexShader = "void main() { gl_Position = viewProjection * vec4(worldPosition(), 1.0); }";

/// Where each cascade ends, as a share of the shadow distance. A narrow view needs them more evenly spaced.
constexpr std::array<float, 3> WideSplits{0.055f, 0.28f, 1.0f};
constexpr std::array<float, 3> NarrowSplits{0.35f, 0.65f, 1.0f};
constexpr float WideSlope = 0.6f;  ///< half the picture's width over its depth, from which a view counts as wide

constexpr float DepthMargin = 120.0f;  ///< m, for what flies between the sun and the view
constexpr float SlopeMargin = 3.0f;    ///< m that the ground may fall away under a shadow
constexpr float LowestSun = 0.1f;
constexpr float UsableShare = 0.97f;  ///< of a cascade's radius
constexpr float ReadReach = 2.0f;     ///< texels round a caster's shadow that a look-up may be darkened by it
constexpr int PartShare = 8;  ///< of the area that a cascade's casters cover, the most that is drawn again as a part
constexpr int SwayTurns = 2;  ///< of a far cascade's turns, one in so many draws it again for what sways alone
constexpr float SwayPace = 1.4f;  ///< radians a second, of the gusts by which `ModelInputs` moves what sways
/// Of a texel, that what sways may have moved by before its far cascade is drawn again for it.
constexpr float SwayShare = 0.25f;
/// Of a cascade's radius: within it `Lookup` reads that cascade rather than a coarser one.
constexpr float ChosenShare = 0.99f;

}  // namespace

ShadowMap::ShadowMap() : _program(fmt::format("{}{}", ModelInputs, VertexShader), "void main() {}") {}

void ShadowMap::Draw(const DrawQueue& queue, Vector3 towardsSun, float time, float distance) {
    const Quality::Settings& quality = Quality::Current();
    const int resolution = quality.shadowResolution;
    if (!_texture || _texture->Height() != resolution) MakeTexture(resolution);
    _framebuffer->Bind();
    _shadowSpaces.clear();
    _reachedRight.clear();
    _cascadeSpaces = {};
    if (distance <= 0.0f || !quality.keepShadows) {
        glClear(GL_DEPTH_BUFFER_BIT);
        _drawn = {};
        _written = {};
    }
    // Unkept, the map is drawn whole every frame from what it is given.
    _settled = distance <= 0.0f || !quality.keepShadows;
    if (distance <= 0.0f) return;

    _towardsSun = towardsSun;
    Fit(queue.view, std::min(distance, queue.view.farClip));
    NumberParts(queue);
    std::array<Casters, CascadeCount>& casters = _casters;
    for (int index = 0; index < CascadeCount; index++) Gather(queue, index, time);
    if (quality.keepShadows) _settled = std::ranges::none_of(_casters, &Casters::redraw);
    // The turns start again with each scene: how many frames the one before drew, which a loading screen's wait on the
    // wall clock decides, then leaves no mark on the shadows of this one.
    if (const int loads = World::Get().SceneLoads(); loads != _sceneLoads) {
        _sceneLoads = loads;
        _frame = 0;
    }
    const Turns turns = TakeTurns(quality, resolution);
    const std::array<std::optional<Texels>, CascadeCount> within = MovedParts(quality, turns);
    KeepShadowSpaces(turns);
    // Where every cascade that holds anything is drawn again, the whole texture is cleared at once, which costs far
    // less than clearing its parts.
    const bool clearAll = quality.keepShadows && std::ranges::all_of(std::views::iota(0, CascadeCount), [&](int index) {
                              return (casters[index].redraw && !within[index]) || _written[index].Empty();
                          });
    if (clearAll) {
        glClear(GL_DEPTH_BUFFER_BIT);
        _written = {};
    }

    _program.Use();
    _program.Set("time", time);
    // Only the faces turned from the sun cast, so a lit face never shadows itself; the others are not even sent.
    glCullFace(GL_FRONT);
    for (int index = 0; index < CascadeCount; index++) {
        if (!casters[index].redraw) continue;
        DrawCascade(index, casters[index], quality.keepShadows && !clearAll, clearAll ? std::nullopt : within[index]);
    }
    glCullFace(GL_BACK);
    IndexShadowSpaces();
}

void ShadowMap::MakeTexture(int resolution) {
    _texture.emplace(resolution * CascadeCount, resolution, nullptr,
                     Gl::Texture::Options{.format = Gl::Texture::Format::Depth});
    _framebuffer.emplace(*_texture, Gl::Texture::Format::Depth);
    _drawn = {};
    _written.fill({0, 0, resolution, resolution});
}

void ShadowMap::NumberParts(const DrawQueue& queue) {
    _firstPartOf.clear();
    size_t partCount = 0;
    for (const ModelDraw& draw : queue.solids) {
        _firstPartOf.push_back(partCount);
        partCount += draw.partBounds.size();
    }
    _partShadowsInView.assign(partCount, -1);
}

// The cascades beyond the first take turns, one a frame, to be drawn again for what moved in them: far away a shadow
// that lags its caster by a frame does not show. Where only what sways in the wind moved, which far away is by a
// fraction of a texel in a frame, they wait for every other turn of theirs, and the first waits for every other frame:
// leaves and grass sway by a few millimetres a frame, less than a pixel even at the gun's feet, while the first cascade
// holds the gun itself, whose thousands of triangles would otherwise be drawn again every frame of a battle for the
// tufts of grass round it. One that the camera moved cannot wait, since it is read as it lies now.
// Nor does a far cascade's turn for what sways come before it may have swayed by a share of a texel: in the coarsest,
// whose texels are a quarter of a metre across or more, that is a third of a second for what sways the most.
ShadowMap::Turns ShadowMap::TakeTurns(const Quality::Settings& quality, int resolution) {
    _frame = (_frame + 1) % ((CascadeCount - 1) * SwayTurns);
    Turns turns;
    for (int index = 0; index < CascadeCount; index++) {
        Casters& changed = _casters[index];
        const Content& drawn = _drawn[index];
        turns.swayDue[index] = true;
        if (!quality.keepShadows || !quality.farShadowsInTurns || !changed.redraw) continue;
        if (changed.content.projection != drawn.projection) continue;
        const bool swayTurn =
            index == 0 ? _frame % SwayTurns == 0 : _frame % ((CascadeCount - 1) * SwayTurns) == index - 1;
        const float texel = 2.0f * _cascades[index].radius / resolution;
        turns.swayDue[index] =
            swayTurn &&
            (index == 0 || !changed.content.time || !drawn.time ||
             (*changed.content.time - *drawn.time) * SwayPace * MostSway * changed.content.sway >= SwayShare * texel);
        const bool swayed = changed.content.Matches(drawn, true);
        turns.waits[index] = swayed ? !turns.swayDue[index] : index > 0 && _frame % (CascadeCount - 1) != index - 1;
        if (turns.waits[index]) changed.redraw = false;
    }
    return turns;
}

// Where only some of a cascade's casters moved, just the texels that their shadows cover, where they were and where
// they are, are cleared and drawn again, and the rest is kept: a unit crossing a far cascade or the gun turning in the
// first touches a small part of its square. What sways in the wind there is drawn again whole on its turns.
std::array<std::optional<ShadowMap::Texels>, ShadowMap::CascadeCount> ShadowMap::MovedParts(
    const Quality::Settings& quality, const Turns& turns) const {
    std::array<std::optional<Texels>, CascadeCount> within{};
    for (int index = 0; index < CascadeCount; index++) {
        const Casters& changed = _casters[index];
        if (!quality.keepShadows || !changed.redraw) continue;
        if (changed.content.time && turns.swayDue[index]) continue;
        const std::optional<Texels> moved = changed.content.Moved(_drawn[index]);
        // A part is cleared by drawing over it, which costs far more a texel than clearing the whole square.
        if (moved && moved->Count() * PartShare <= changed.area.Count()) within[index] = moved;
    }
    return within;
}

void ShadowMap::KeepShadowSpaces(const Turns& turns) {
    for (int index = 0; index < CascadeCount; index++) {
        const auto ofIndex = [index](const ShadowSpace& space) { return space.cascade == index; };
        if (turns.waits[index]) {
            std::erase_if(_shadowSpaces, ofIndex);
            _shadowSpaces.insert(_shadowSpaces.end(), _drawnSpaces[index].begin(), _drawnSpaces[index].end());
        } else if (_casters[index].redraw) {
            _drawnSpaces[index].clear();
            std::ranges::copy_if(_shadowSpaces, std::back_inserter(_drawnSpaces[index]), ofIndex);
        }
    }
}

void ShadowMap::IndexShadowSpaces() {
    std::ranges::sort(_shadowSpaces, {},
                      [](const ShadowSpace& space) { return std::pair(space.cascade, space.min.x); });
    for (size_t space = 0; space < _shadowSpaces.size(); space++) {
        const bool first = space == 0 || _shadowSpaces[space - 1].cascade != _shadowSpaces[space].cascade;
        const float right = _shadowSpaces[space].max.x;
        _reachedRight.push_back(first ? right : std::max(_reachedRight.back(), right));
    }
    for (int index = 0; index <= CascadeCount; index++) {
        _cascadeSpaces[index] = static_cast<size_t>(
            std::ranges::lower_bound(_shadowSpaces, index, {}, &ShadowSpace::cascade) - _shadowSpaces.begin());
    }
}

void ShadowMap::Texels::Encapsulate(const Texels& other) {
    if (other.Empty()) return;
    if (Empty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    bottom = std::min(bottom, other.bottom);
    right = std::max(right, other.right);
    top = std::max(top, other.top);
}

bool ShadowMap::Texels::Meets(const Texels& other) const {
    return !Empty() && !other.Empty() && left < other.right && other.left < right && bottom < other.top &&
           other.bottom < top;
}

void ShadowMap::Content::Fill(const Matrix4& projection, std::span<const ModelBatch> drawn, float time,
                              std::span<const ModelDraw> solids, std::span<const Texels> areas) {
    this->projection = projection;
    this->time.reset();
    sway = 0.0f;
    batches.resize(drawn.size());
    for (size_t index = 0; index < drawn.size(); index++) {
        const ModelBatch& batch = drawn[index];
        const std::shared_ptr<const DeviceModel>& device = batch.model->onDevice;
        Copies& copies = batches[index];
        copies.model = device;
        copies.range = batch.range;
        copies.shown.assign(batch.shown.begin(), batch.shown.end());
        copies.poses.clear();
        copies.areas.clear();
        for (const ModelDraw* draw : batch.draws) {
            copies.areas.push_back(areas[draw - solids.data()]);
            const DeviceModel::Instance instance = DeviceModel::Instance::Of(*draw);
            copies.poses.insert(copies.poses.end(), instance.rows.begin(), instance.rows.end());
            copies.poses.push_back({instance.look.y, 0.0f, 0.0f, 0.0f});
            // A model that has never been drawn may sway: its content matches no other anyway.
            if (draw->sway != 0.0f && (!device || device->Sways())) {
                this->time = time;
                sway = std::max(sway, std::abs(draw->sway));
            }
        }
    }
}

bool ShadowMap::Content::Matches(const Content& other, bool anyTime) const {
    return projection == other.projection && (anyTime || time == other.time) &&
           std::ranges::equal(batches, other.batches, [](const Copies& a, const Copies& b) {
               const std::shared_ptr<const DeviceModel> model = a.model.lock();
               return model && model == b.model.lock() && a.range.first == b.range.first &&
                      a.range.count == b.range.count && a.shown == b.shown && a.poses == b.poses;
           });
}

std::optional<ShadowMap::Texels> ShadowMap::Content::Moved(const Content& other) const {
    if (projection != other.projection || batches.size() != other.batches.size()) return std::nullopt;
    Texels moved;
    for (size_t index = 0; index < batches.size(); index++) {
        const Copies& a = batches[index];
        const Copies& b = other.batches[index];
        const std::shared_ptr<const DeviceModel> model = a.model.lock();
        const size_t count = a.areas.size();
        if (!model || model != b.model.lock() || a.range.first != b.range.first || a.range.count != b.range.count ||
            a.shown != b.shown || count != b.areas.size() || a.poses.size() != b.poses.size() || count == 0)
            return std::nullopt;
        const size_t stride = a.poses.size() / count;
        for (size_t copy = 0; copy < count; copy++) {
            const auto pose = [&](const Copies& of) { return std::span(of.poses).subspan(copy * stride, stride); };
            if (std::ranges::equal(pose(a), pose(b)) && a.areas[copy] == b.areas[copy]) continue;
            moved.Encapsulate(a.areas[copy]);
            moved.Encapsulate(b.areas[copy]);
        }
    }
    return moved;
}

void ShadowMap::Apply(const Gl::Program& program, Cascades read) const {
    const int first = std::countr_zero(read), last = std::bit_width(read) - 1;
    const Cascade& from = _cascades[first];
    if (first == last) {
        // Straight to the texture: x from 0 to 1 across all three squares, y from 0 to 1.
        const Vector3 scale(1.0f / (6.0f * from.radius), 1.0f / (2.0f * from.radius), 1.0f);
        const Vector3 offset = Vector3((2.0f * first + 1.0f) / 6.0f, 0.5f, 0.0f) - Vector3(from.center, 0.0f) * scale;
        program.Set("worldToSun", PoseMatrix(offset, Identity, scale) * _worldToSun);
    } else {
        const Vector3 scale(1.0f / from.radius, 1.0f / from.radius, 1.0f);
        program.Set("worldToSun", PoseMatrix(-Vector3(from.center, 0.0f) * scale, Identity, scale) * _worldToSun);
        std::array<Vector4, CascadeCount - 1> coarser{};
        for (int i = first + 1; i <= last; i++) {
            const Cascade& to = _cascades[i];
            coarser[i - first - 1] = {(from.center - to.center) / to.radius, from.radius / to.radius, 0.0f};
        }
        program.Set("coarser", coarser);
    }
    program.Set("shadowTexel", 1.0f / _texture->Height());
    _texture->Bind();
}

ShadowMap::Cascades ShadowMap::Shading(const Bounds& receiver) const {
    // As `Bounds::Intersects`, with the receiver's corners in the sun's space reckoned once: the ground asks for each
    // of its blocks.
    const Bounds inSunSpace = receiver.Transformed(_worldToSun);
    const Vector3 low = inSunSpace.Min(), high = inSunSpace.Max();
    Cascades shading = 0;
    for (int index = 0; index < CascadeCount; index++) {
        // Of a cascade's spaces, those before the first whose right side, or one before it, reaches the receiver lie
        // wholly to its left, and those from the first whose left side lies beyond it wholly to its right.
        const auto reached = _reachedRight.begin();
        const size_t end = _cascadeSpaces[index + 1];
        size_t space = std::lower_bound(reached + _cascadeSpaces[index], reached + end, low.x) - reached;
        for (; space < end && _shadowSpaces[space].min.x <= high.x; space++) {
            const ShadowSpace& shadow = _shadowSpaces[space];
            if (glm::all(glm::lessThanEqual(shadow.min, high)) && glm::all(glm::lessThanEqual(low, shadow.max))) {
                shading |= static_cast<Cascades>(1 << index);
                break;
            }
        }
    }
    return shading;
}

ShadowMap::Cascades ShadowMap::CascadesFor(const Bounds& receiver, float margin) const {
    const Bounds inSunSpace = receiver.Transformed(_worldToSun);
    // A hair more than the margin, for the shader's rounding.
    const Vector2 extents = Vector2(inSunSpace.Extents()) + margin * 1.001f + 1e-3f;
    Cascades read = 0;
    for (int i = 0; i < CascadeCount; i++) {
        const Vector2 offset = glm::abs(Vector2(inSunSpace.center) - _cascades[i].center);
        const Vector2 inner = offset + extents, outer = offset - extents;
        const float chosen = _cascades[i].radius * ChosenShare;
        // What lies outside all finer squares reads the coarsest.
        if (i < CascadeCount - 1 && std::max(outer.x, outer.y) > chosen) continue;
        read |= 1 << i;
        if (std::max(inner.x, inner.y) < chosen) break;
    }
    return read;
}

void ShadowMap::AddShadowSpace(const Bounds& caster, int cascade) {
    const Bounds inSunSpace = caster.Transformed(_worldToSun);
    // Such a space meets nothing, and would break the order that `Shading` searches.
    if (std::isnan(inSunSpace.Min().x)) return;
    // Smooth look-ups reach a texel aside, in the coarsest cascade at most; whatever lies beyond the map's depth reads
    // as lit.
    const float reach = ReadReach * 2.0f * _cascades.back().radius / _texture->Height();
    const Vector3 low = inSunSpace.Min() - Vector3(reach, reach, 0.0f);
    const Vector3 high(Vector2(inSunSpace.Max()) + reach, std::max(inSunSpace.Max().z, 1.0f));
    // Its corners as a box's, once, where `Shading` would reckon them for every receiver that it is compared with.
    const Bounds space{(low + high) / 2.0f, high - low};
    _shadowSpaces.push_back({space.Min(), space.Max(), cascade});
}

bool ShadowMap::Cascade::Holds(const Bounds& inSunSpace) const {
    const Vector2 reach = glm::abs(Vector2(inSunSpace.center) - center) + Vector2(inSunSpace.Extents());
    return std::max(reach.x, reach.y) < radius * UsableShare;
}

void ShadowMap::Fit(const View& view, float distance) {
    const Quaternion toSun = Inverse(LookRotation(-_towardsSun));
    const Vector3 forward = view.rotation * Forward;
    const float slope = view.size.x / 2.0f / view.focalLength;

    float start = 0.0f;
    for (int i = 0; i < CascadeCount; i++) {
        // Round a stretch of the view: its size stays as the camera turns, and whole-texel steps keep edges still.
        const float end = distance * Lerp(NarrowSplits[i], WideSplits[i], slope / WideSlope);
        const float middle = std::min((start + end) / 2.0f * (1.0f + slope * slope), Lerp(start, end, 0.6f));
        const float radius = std::hypot(end - middle, end * slope * 0.8f) + 1.0f;
        const float texel = 2.0f * radius / _texture->Height();
        _cascades[i] = {glm::round(Vector2(toSun * (view.position + forward * middle)) / texel) * texel, radius};
        start = end;
    }

    const float depth = 2.0f * (_cascades.back().radius + distance / 4.0f + DepthMargin);
    // Where the quality lets it, the map's depth follows the view only once it has moved by more than a hair, so that a
    // camera that trembles does not move every cascade and have it drawn again. The depth margin covers the lag.
    const float middleDepth = (toSun * (view.position + forward * distance / 2.0f)).z;
    if (!(std::abs(middleDepth - _middleDepth) <= Quality::Current().shadowDepthDrift)) _middleDepth = middleDepth;
    _worldToSun = PoseMatrix({0.0f, 0.0f, 0.5f - _middleDepth / depth}, Identity, {1.0f, 1.0f, 1.0f / depth}) *
                  PoseMatrix(Zero, toSun);
}

void ShadowMap::Gather(const DrawQueue& queue, int index, float time) {
    const Cascade& cascade = _cascades[index];
    Casters& casters = _casters[index];
    casters.projection =
        PoseMatrix({-cascade.center / cascade.radius, -1.0f}, Identity, {Vector2(1.0f / cascade.radius), 2.0f}) *
        _worldToSun;
    casters.batcher.Clear();
    casters.area = {};
    casters.redraw = true;
    const Frustum frustum(casters.projection);
    const int resolution = _texture->Height();
    const float texel = 2.0f * cascade.radius / resolution;
    _areaOf.assign(queue.solids.size(), {});
    // The texels that a box may cover, with one to spare on each side for rounding.
    const auto cover = [&](Texels& area, const Bounds& bounds) {
        const Bounds clip = bounds.Transformed(casters.projection);
        const Vector2 low = (Vector2(clip.Min()) + 1.0f) * (0.5f * resolution) - 1.0f;
        const Vector2 high = (Vector2(clip.Max()) + 1.0f) * (0.5f * resolution) + 1.0f;
        if (std::isnan(low.x + low.y + high.x + high.y)) {
            area = {0, 0, resolution, resolution};
            return;
        }
        const auto to = [&](float at) {
            return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(resolution)));
        };
        area.Encapsulate({to(std::floor(low.x)), to(std::floor(low.y)), to(std::ceil(high.x)), to(std::ceil(high.y))});
    };

    std::vector<uint8_t>& parts = _partsCasting;
    for (const ModelDraw& draw : queue.solids) {
        const size_t firstPart = _firstPartOf[&draw - queue.solids.data()];
        if (!draw.castShadows || !frustum.Touches(draw.bounds)) continue;
        const Bounds inSunSpace = draw.bounds.Transformed(_worldToSun);
        const auto finer = std::span(_cascades).first(index);
        if (std::ranges::any_of(finer, [&](const Cascade& other) { return other.Holds(inSunSpace); })) continue;
        if (!queue.view.frustum.Touches(ShadowOf(draw.bounds))) continue;
        // So with each thing merged into a tile of scenery: the tile's own bounds reach much farther than its things.
        const auto castsHere = [&](size_t part) {
            const Bounds leaning = Leaning(draw.partBounds[part], draw);
            if (!frustum.Touches(leaning)) return false;
            int8_t& inView = _partShadowsInView[firstPart + part];
            if (inView < 0) inView = queue.view.frustum.Touches(ShadowOf(leaning)) ? 1 : 0;
            return inView == 1;
        };
        parts.clear();
        for (size_t part = 0; part < draw.partBounds.size(); part++) parts.push_back(castsHere(part) ? 1 : 0);
        if (!draw.partBounds.empty() && std::ranges::none_of(parts, std::identity())) continue;
        // Only the things that cast here are drawn; the shadow spaces below still count all of the tile's.
        const bool allCast = std::ranges::all_of(parts, std::identity());
        const Quality::Settings& quality = Quality::Current();
        const float smallest = texel * (index == 0 ? quality.smallestNearCaster : quality.smallestCaster) / draw.detail;
        const bool coarse = Quality::Current().coarseCasters;
        const bool drawn =
            casters.batcher.Add(draw, smallest, coarse, allCast ? std::span<const uint8_t>() : std::span(parts));
        FrameCounters::Current().shadowCasters++;
        if (!drawn) continue;
        Texels& area = _areaOf[&draw - queue.solids.data()];
        if (!draw.partBounds.empty()) {
            // A thing whose pieces are all too small for this cascade is not in it, and shades nothing through it.
            const float smallestKept = ModelBatcher::SmallestKept(draw, smallest, coarse);
            for (size_t part = 0; part < draw.partBounds.size(); part++) {
                // Whatever of the tile is drawn lies within its things.
                cover(area, Leaning(draw.partBounds[part], draw));
                const bool kept = part >= draw.partSizes.size() || draw.partSizes[part] >= smallestKept;
                if (kept && frustum.Touches(draw.partBounds[part])) AddShadowSpace(draw.partBounds[part], index);
            }
        } else {
            // A coarse form gives round shapes fewer sides, whose corners may stand beyond the fine form's bounds.
            Bounds reach = draw.bounds;
            if (coarse && draw.model->coarse) reach.Encapsulate(draw.model->coarse->bounds.Transformed(draw.matrix));
            cover(area, Leaning(reach, draw));
            AddShadowSpace(draw.bounds, index);
        }
        casters.area.Encapsulate(area);
    }

    if (Quality::Current().keepShadows) {
        casters.content.Fill(casters.projection, casters.batcher.Batches(), time, queue.solids, _areaOf);
        casters.redraw = !casters.content.Matches(_drawn[index]);
    } else {
        casters.content = {};
    }
}

void ShadowMap::DrawCascade(int index, Casters& casters, bool clear, std::optional<Texels> within) {
    Texels& written = _written[index];
    const int resolution = _texture->Height();
    const auto& batches = casters.batcher.Batches();
    if (within) {
        if (!within->Empty()) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(index * resolution + within->left, within->bottom, within->right - within->left,
                      within->top - within->bottom);
            glClear(GL_DEPTH_BUFFER_BIT);
            GuardBand::SetViewport({index * resolution, 0}, Vector2Int(resolution),
                                   GuardBand::Factor(Vector2Int(resolution)));
            _program.Set("viewProjection",
                         GuardBand::Shrunk(casters.projection, GuardBand::Factor(Vector2Int(resolution))));
            // Only the batches with a copy that reaches the part are sent.
            for (size_t batch = 0; batch < batches.size(); batch++) {
                const std::vector<Texels>& areas = casters.content.batches[batch].areas;
                if (std::ranges::any_of(areas, [&](const Texels& area) { return area.Meets(*within); }))
                    batches[batch].Draw(FromShade());
            }
            glDisable(GL_SCISSOR_TEST);
        }
        written.Encapsulate(casters.area);
        // What sways elsewhere in the square is still as it was drawn before. Where nothing in it sways, such as
        // models first drawn before it was known that they do not, the time that it was drawn at matters no more.
        const std::optional<float> swayedAt = _drawn[index].time;
        std::swap(_drawn[index], casters.content);
        if (swayedAt && _drawn[index].time) _drawn[index].time = swayedAt;
        return;
    }
    if (clear && !written.Empty()) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(index * resolution + written.left, written.bottom, written.right - written.left,
                  written.top - written.bottom);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // The cascades share one texture: the scissor keeps each within its own square.
    const int guardBand = GuardBand::Factor(Vector2Int(resolution));
    GuardBand::SetViewport({index * resolution, 0}, Vector2Int(resolution), guardBand);
    if (guardBand > 1) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(index * resolution, 0, resolution, resolution);
    }
    _program.Set("viewProjection", GuardBand::Shrunk(casters.projection, guardBand));
    for (const ModelBatch& batch : casters.batcher.Batches()) batch.Draw(FromShade());
    glDisable(GL_SCISSOR_TEST);
    // Whatever else of the square was drawn before has been cleared.
    written = casters.area;
    if (!Quality::Current().keepShadows) return;
    // Models drawn for the first time are on the device now.
    Content& content = casters.content;
    for (size_t i = 0; i < content.batches.size(); i++)
        content.batches[i].model = casters.batcher.Batches()[i].model->onDevice;
    // What the cascade held before is left to the casters, whose next content is made in its room.
    std::swap(_drawn[index], content);
}

Bounds ShadowMap::ShadowOf(Bounds caster) const {
    // Whatever is high above the ground, such as an aircraft, throws its shadow far.
    const Terrain* terrain = Roster<Terrain>::Latest();
    const float ground = terrain ? terrain->HeightAt(caster.center) : 0.0f;
    const float drop = std::max(caster.Max().y - ground, 0.0f) + SlopeMargin;
    caster.Encapsulate(Bounds{caster.center - _towardsSun * drop / std::max(_towardsSun.y, LowestSun), caster.size});
    return caster;
}

}  // namespace Engine
