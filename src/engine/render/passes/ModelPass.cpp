#include "engine/render/passes/ModelPass.h"

#include <array>
#include <bit>
#include <limits>

#include "engine/core/Stopwatch.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/Quality.h"
#include "engine/render/models/Model.h"
#include "engine/render/passes/DrawnUnseen.h"
#include "engine/render/passes/Lighting.h"
#include "engine/render/passes/ShadowMap.h"
#include "engine/render/passes/WorldPainter.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

constexpr std::string_view Varyings = R"(
VARYING vec3 inSun;
VARYING vec3 inShade;
VARYING vec3 sunPosition;
#ifdef TRANSLUCENT
VARYING float opacity;
#endif
#ifdef STRIPES
VARYING vec2 stripe;
#endif
#if defined(LAMPS) || defined(FIRE) || defined(WATER)
#define PER_PIXEL
VARYING vec3 surfacePoint;
VARYING vec3 surfaceNormal;
VARYING vec3 surfaceColor;
#endif
)";

constexpr std::string_view VertexShader = R"(
uniform mat4 worldToSun;
uniform float selfShadowing;  // 1 for a caster, which must look up its shadow from a little way off
uniform vec3 eye, towardsSun, sunLight, skyLight, groundLight, horizon;
uniform vec2 fog;

void main() {
    vec3 world = worldPosition();
    vec3 normal = worldNormal();
    vec3 color = colorAndGlow.rgb * tint.rgb;
    float away = distance(world, eye);
    gl_Position = viewProjection * vec4(world, 1.0);
    gl_Position.z -= stripeDepthCoat.z * 8e-7 * gl_Position.w;

    // The light from the camera's side keeps the faces of a shape apart in the shade.
    float facing = dot(normal, eye - world) / away;
    float fill = 0.95 + 0.3 * facing + 0.2 * dot(normal, towardsSun);
    vec3 ambient = mix(groundLight, skyLight, normal.y * 0.5 + 0.5) * fill;
    vec3 direct = sunLight * max(dot(normal, towardsSun), 0.0);
    float glow = max(colorAndGlow.a, look.x);
    float clear = 1.0 - clamp((away - fog.x) * fog.y, 0.0, 1.0);
    float haze = 1.0 - clear * sqrt(clear);
    // A sheen of sky and sun on every colour makes shadows cool, even on grass, and keeps dark paint readable.
    vec3 lit = color * sqrt(ambient + direct) + direct * 0.03;
    vec3 shaded = color * sqrt(ambient) + skyLight * skyLight * 0.2;
    inSun = mix(mix(max(lit, shaded), color, glow), horizon, haze);
    inShade = mix(mix(shaded, color, glow), horizon, haze);
    sunPosition = (worldToSun * vec4(world + normal * (0.025 + away * 0.0012) * selfShadowing, 1.0)).xyz;
#ifdef TRANSLUCENT
    opacity = tint.a;
#endif
#ifdef STRIPES
    stripe = vec2(stripeDepthCoat.x * look.w + look.z, look.w == 0.0 ? 0.0 : stripeDepthCoat.y * clear);
#endif
#ifdef PER_PIXEL
    surfacePoint = world;
    surfaceNormal = normal;
    surfaceColor = color * clear;
#endif
}
)";

constexpr std::string_view FragmentShader = R"(
uniform float time;
uniform vec3 eye, horizon;
uniform int lampCount;
uniform vec4 lampPlaces[MAX_LAMPS], lampColors[MAX_LAMPS], lampCones[MAX_LAMPS];
uniform vec4 firePlace;
uniform vec3 fireColor;
uniform vec2 fireFlicker;
out vec4 result;

void main() {
#ifdef UNSHADED
    vec3 color = inSun;
#else
    vec3 color = mix(inShade, inSun, sunlight(sunPosition));
#endif
#ifdef LAMPS
    vec3 light = vec3(0.0);
    for (int i = 0; i < lampCount; i++) {
        vec3 ray = surfacePoint - lampPlaces[i].xyz;
        float away = length(ray);
        float reach = max(1.0 - away / lampPlaces[i].w, 0.0);
        float edge = lampCones[i].w;
        float cone = clamp((dot(ray, lampCones[i].xyz) / away - edge) / (0.33 - 0.33 * edge), 0.0, 1.0);
        light += lampColors[i].rgb * reach * cone * cone * max(0.1 - dot(ray, surfaceNormal) / away, 0.0);
    }
    color = sqrt(color * color + surfaceColor * surfaceColor * light);
#endif
#ifdef STRIPES
    float blur = 2.0 * fwidth(stripe.x) + 0.05;
    float dark = clamp((0.5 - abs(fract(stripe.x) * 2.0 - 1.0)) / blur, -0.5, 0.5) * clamp(2.0 - 2.0 * blur, 0.0, 1.0);
    color *= 1.0 - dark * stripe.y;
#endif
#ifdef WATER
    vec3 sight = surfacePoint - eye;
    float grazing = 1.0 + sight.y / length(sight);
    float ripple = sin(surfacePoint.x * 0.55 + time * 0.9 + 2.0 * sin(surfacePoint.z * 0.35)) *
                   sin(surfacePoint.z * 1.7 - time * 0.9 + 1.5 * sin(surfacePoint.x * 0.23));
    color = mix(color, horizon, pow(grazing, 8.0) * 0.3 + smoothstep(0.8, 0.9, ripple) * 0.25);
#endif
#ifdef FIRE
    float heat = max(1.0 - distance(surfacePoint, firePlace.xyz) / firePlace.w, 0.0);
    float phase = time * fireFlicker.x * 0.3;
    float flicker = sin(phase + surfacePoint.x * 3.1) * sin(phase * 0.63 + surfacePoint.z * 2.7 + surfacePoint.y * 4.0);
    color += fireColor * heat * heat * (1.3 + 0.5 * flicker * fireFlicker.y);
#endif
#ifdef TRANSLUCENT
    result = vec4(color, opacity);
#else
    result = vec4(color, 1.0);
#endif
}
)";

/// What the look-ups of a batch read of the shadow map.
struct ShadowReads {
    ShadowMap::Cascades cascades = ShadowMap::AllCascades;
    bool litOutside = false;  ///< only the first is read, as no shadow that falls on the batch was drawn elsewhere
};

/// Of look-ups that may read the `chosen` cascades, of which the `shading` ones hold a shadow that may fall there.
ShadowReads ReadsOf(ShadowMap::Cascades chosen, ShadowMap::Cascades shading) {
    const auto finest = static_cast<ShadowMap::Cascades>(1 << std::countr_zero(chosen));
    if (shading == finest && chosen != finest) return {finest, true};
    return {chosen, false};
}

ShadowReads ReadsOf(const ModelBatch& batch) {
    ShadowMap::Cascades chosen = 0, shading = 0;
    for (const ModelDraw* draw : batch.draws) {
        chosen |= draw->shadowCascades;
        shading |= draw->shadingCascades;
    }
    return ReadsOf(chosen, shading);
}

/// Every set of reads that `ReadsOf` can give, one of each program that tells them apart: a set from the first to
/// the last cascade reads as all three do.
constexpr std::array<ShadowReads, 8> PossibleReads{{{ShadowMap::AllCascades, false},
                                                    {0b001, false},
                                                    {0b010, false},
                                                    {0b100, false},
                                                    {0b011, false},
                                                    {0b110, false},
                                                    {0b001, true},
                                                    {0b010, true}}};

/// What tells the programs of models apart: a bit for each of their defines, and the cascades that they read.
enum ProgramBits : ModelPass::ProgramKey {
    SoftShadows = 1 << 0,
    Unshaded = 1 << 1,
    ReadsSome = 1 << 2,  ///< FIRST_CASCADE and LAST_CASCADE are defined, as the next two pairs of bits say
    FirstReadShift = 3,
    LastReadShift = 5,
    LitOutside = 1 << 7,
    Lamps = 1 << 8,
    Water = 1 << 9,
    Fire = 1 << 10,
    Translucent = 1 << 11,
    Stripes = 1 << 12,
};

/// The key of the program that differs from that of `key` only in that its look-ups read as `reads` says.
ModelPass::ProgramKey WithReads(ModelPass::ProgramKey key, ShadowReads reads) {
    unsigned with = key & ~(ReadsSome | 3u << FirstReadShift | 3u << LastReadShift | LitOutside);
    const int firstRead = std::countr_zero(reads.cascades), lastRead = std::bit_width(reads.cascades) - 1;
    if ((with & Unshaded) == 0 && (firstRead != 0 || lastRead != 2 || reads.litOutside)) {
        with |= ReadsSome | firstRead << FirstReadShift | lastRead << LastReadShift;
        if (reads.litOutside) with |= LitOutside;
    }
    return static_cast<ModelPass::ProgramKey>(with);
}

/// The key of the program for the batch, whose look-ups read as `reads` says.
ModelPass::ProgramKey KeyFor(const ModelBatch& batch, const Lighting& lighting, ShadowReads reads) {
    const ModelDraw& first = *batch.draws.front();
    const auto any = [&](auto test) { return std::ranges::any_of(batch.draws, test); };
    unsigned key = 0;
    const auto define = [&](unsigned bit, bool wanted) {
        if (wanted) key |= bit;
    };
    define(SoftShadows, Quality::Current().softShadows);
    define(Unshaded, !first.lookUpShadows);
    define(Lamps, any([&](const ModelDraw* draw) { return lighting.HasLampNear(draw->bounds); }));
    define(Water, first.water);
    define(Fire, first.fire.has_value());
    define(Translucent, first.IsTranslucent());
    define(Stripes, first.model->striped && any([](const ModelDraw* draw) { return draw->stripeTiling != 0.0f; }));
    return WithReads(static_cast<ModelPass::ProgramKey>(key), reads);
}

/// The program's defines for its key. A program with stripes differs from the one without them, which draws a batch
/// without stripes alike, only in its last define: such a batch's copies' stripes have no depth (`stripe.y` is 0),
/// so they darken nothing.
std::string DefinesOf(ModelPass::ProgramKey key) {
    std::string defines;
    const auto define = [&](std::string_view name, unsigned bit) {
        if ((key & bit) == 0) return;
        defines += "#define ";
        defines += name;
        defines += '\n';
    };
    define("SOFT_SHADOWS", SoftShadows);
    define("UNSHADED", Unshaded);
    if (key & ReadsSome) {
        defines += "#define FIRST_CASCADE ";
        defines += static_cast<char>('0' + (key >> FirstReadShift & 3));
        defines += "\n#define LAST_CASCADE ";
        defines += static_cast<char>('0' + (key >> LastReadShift & 3));
        defines += '\n';
        define("LIT_OUTSIDE", LitOutside);
    }
    define("LAMPS", Lamps);
    define("WATER", Water);
    define("FIRE", Fire);
    define("TRANSLUCENT", Translucent);
    define("STRIPES", Stripes);
    return defines;
}

/// How far the vertex shader may move what it looks shadows up for from within these bounds: along the normal, by
/// `selfShadowing`, and in the wind.
float LookupMargin(const Bounds& bounds, const ModelDraw& draw, const View& view) {
    const float farthest = Length(glm::abs(bounds.center - view.position) + bounds.Extents());
    return 0.025f + farthest * 0.0012f + 0.14f * std::abs(draw.sway);
}

/// Which cascades the draw's look-ups from within these bounds read, and whether it looks any up.
void ChooseCascades(ModelDraw& draw, const Bounds& bounds, const ShadowMap& shadows, const View& view) {
    const ShadowMap::Cascades shading = shadows.Shading(bounds);
    const ShadowMap::Cascades chosen = shading ? shadows.CascadesFor(bounds, LookupMargin(bounds, draw, view)) : 0;
    // What no shadow reaches, such as scenery beyond the shadow distance, looks none up.
    draw.lookUpShadows = draw.lookUpShadows && (chosen & shading) != 0;
    draw.shadowCascades = draw.lookUpShadows ? chosen : ShadowMap::AllCascades;
    draw.shadingCascades = draw.lookUpShadows ? chosen & shading : ShadowMap::AllCascades;
}

/// What tells apart the programs that draw a piece of ground, of how its look-ups read the shadow map.
struct ShadowWay {
    bool lookUp = false;
    ShadowMap::Cascades cascades = ShadowMap::AllCascades;
    bool litOutside = false;  ///< as `ShadowReads::litOutside`

    bool operator==(const ShadowWay&) const = default;

    /// The program reads every cascade from the first to the last that the draw's look-ups may read, as
    /// `ShadowMap::Apply` sets them, and so does the way; so there are no more than `ShadowWays`.
    static ShadowWay Of(const ModelDraw& draw) {
        if (!draw.lookUpShadows) return {};
        const int first = std::countr_zero(draw.shadowCascades), last = std::bit_width(draw.shadowCascades) - 1;
        const auto read = static_cast<ShadowMap::Cascades>((2 << last) - (1 << first));
        return {true, read, ReadsOf(draw.shadowCascades, draw.shadingCascades).litOutside};
    }

    /// Gives the draw this way, which its batch reads as it is.
    void Give(ModelDraw& draw) const {
        draw.lookUpShadows = lookUp;
        draw.shadowCascades = cascades;
        draw.shadingCascades =
            litOutside ? static_cast<ShadowMap::Cascades>(1 << std::countr_zero(cascades)) : cascades;
    }
};

/// The ways there are: none, and of each run of cascades that may be read, with a shadow or without one beyond the
/// first.
constexpr size_t ShadowWays = 10;

/// Parts the draw into one draw for each way in which its pieces look shadows up: those on which no shadow may fall,
/// and the others by the cascades that their look-ups read. Each draws only its own pieces in view, in one call;
/// `masks` is room for which of the draw's pieces each one draws, kept from the frame before, of which `masksUsed` are
/// taken.
void SplitByShadow(const ModelDraw& draw, const ShadowMap& shadows, const View& view, std::vector<ModelDraw>& into,
                   std::vector<std::vector<uint8_t>>& masks, size_t& masksUsed) {
    const std::vector<Model::Piece>& pieces = draw.model->pieces;
    // The ground's blocks bound it more closely than its whole model does; they are left out one by one where they
    // are out of view.
    const std::span<const Bounds> parts = draw.partBounds;
    if (parts.size() < pieces.size()) {
        ModelDraw& whole = into.emplace_back(draw);
        if (view.frustum.Touches(draw.bounds)) ChooseCascades(whole, draw.bounds, shadows, view);
        return;
    }
    const IndexRange whole = draw.range.value_or(IndexRange{0, static_cast<int>(draw.model->indices.size())});
    const int end = whole.first + whole.count;
    struct Group {
        ShadowWay way;
        size_t firstPiece = 0, endPiece = 0;
        int from = 0, to = 0;
        size_t mask = 0;  ///< of `masks`: which of its pieces from its first on it draws
    };
    std::array<Group, ShadowWays> groups;
    size_t groupCount = 0;
    ModelDraw probe = draw;
    int start = 0;
    for (size_t piece = 0; piece < pieces.size() && start < end; piece++) {
        const int pieceEnd = static_cast<int>(pieces[piece].indexEnd);
        const int from = std::max(start, whole.first), to = std::min(pieceEnd, end);
        start = pieceEnd;
        // A block out of view is drawn by none.
        if (to <= from || !view.frustum.Touches(Leaning(parts[piece], draw))) continue;
        // A block on which no shadow falls is drawn without look-ups, however many its neighbours need.
        probe.lookUpShadows = draw.lookUpShadows;
        ChooseCascades(probe, parts[piece], shadows, view);
        const ShadowWay way = ShadowWay::Of(probe);
        Group* group = std::ranges::find(groups.begin(), groups.begin() + groupCount, way, &Group::way);
        if (group == groups.begin() + groupCount) {
            if (masksUsed == masks.size()) masks.emplace_back();
            masks[masksUsed].clear();
            *group = {way, piece, piece, from, from, masksUsed++};
            groupCount++;
        }
        std::vector<uint8_t>& drawn = masks[group->mask];
        drawn.resize(piece - group->firstPiece, 0);
        drawn.push_back(1);
        group->endPiece = piece + 1;
        group->to = to;
    }
    for (const Group& group : std::span(groups).first(groupCount)) {
        ModelDraw& part = into.emplace_back(draw);
        group.way.Give(part);
        part.range = IndexRange{group.from, group.to - group.from};
        part.shadowsByPiece = false;
        part.partBounds = parts.subspan(group.firstPiece, group.endPiece - group.firstPiece);
        // The room of a mask stays where it is as `masks` grows.
        part.partsDrawn = masks[group.mask];
    }
}

/// Whether any of the draw is in view. The bounds of a tile of merged scenery far away reach into much of the view
/// where none of its things stand, so those are tested one by one. A draw of ground parted by its shadows draws only
/// blocks that were found in view as it was parted, and at least one.
bool InView(const ModelDraw& draw, const View& view) {
    if (!draw.partsDrawn.empty()) return true;
    if (!view.frustum.Touches(draw.bounds)) return false;
    if (draw.partBounds.empty()) return true;
    return std::ranges::any_of(draw.partBounds,
                               [&](const Bounds& part) { return view.frustum.Touches(Leaning(part, draw)); });
}

/// Of each of the draw's parts, whether it is in view and drawn; none where it has no parts or all are, and so is
/// drawn whole. `into` is room for them.
std::span<const uint8_t> PartsInView(const ModelDraw& draw, const View& view, std::vector<uint8_t>& into) {
    const auto whole = [](std::span<const uint8_t> shown) {
        return std::ranges::all_of(shown, [](uint8_t one) { return one != 0; });
    };
    if (!draw.partsDrawn.empty()) return whole(draw.partsDrawn) ? std::span<const uint8_t>() : draw.partsDrawn;
    into.clear();
    for (const Bounds& part : draw.partBounds) into.push_back(view.frustum.Touches(Leaning(part, draw)) ? 1 : 0);
    return whole(into) ? std::span<const uint8_t>() : std::span<const uint8_t>(into);
}

/// The visible draws, batched into `batcher`; `order` is 1 for the nearest first and -1 for the farthest first.
/// `visible`, `parts` and the batcher are room kept from the frame before.
const ModelBatcher& Batch(std::span<const ModelDraw> draws, const View& view, float order,
                          std::vector<ModelPass::Visible>& visible, std::vector<uint8_t>& parts,
                          ModelBatcher& batcher) {
    visible.clear();
    for (const ModelDraw& draw : draws) {
        if (!InView(draw, view)) continue;
        // By the farthest corner, so that the ground comes after what stands on it.
        const float distance = Length(glm::abs(draw.bounds.center - view.position) + draw.bounds.Extents());
        visible.push_back({order * distance, &draw, draw.bounds.ClosestPoint(view.position)});
    }
    // The draws lie in one array in the order in which they were added, so their addresses keep that order among
    // equals, as a stable sort would, without its allocation.
    std::ranges::sort(visible, [](const ModelPass::Visible& a, const ModelPass::Visible& b) {
        return a.order != b.order ? a.order < b.order : a.draw < b.draw;
    });

    const Quality::Settings& quality = Quality::Current();
    batcher.Clear();
    for (const ModelPass::Visible& entry : visible) {
        const ModelDraw& draw = *entry.draw;
        const float pixelsPerMetre = view.PixelsPerMetre(entry.nearest);
        const float across = Length(draw.bounds.size) * pixelsPerMetre;
        // Of merged scenery and runs of ground, only the things and sections in view.
        batcher.Add(draw, quality.smallestPiece / pixelsPerMetre / draw.detail, across < quality.coarseBelow,
                    PartsInView(draw, view, parts));
    }
    return batcher;
}

/// Steps of the depth buffer by which two solids must lie apart along every sight line for neither to win a tie of
/// depth against the other; more than the rounding of depth and the coats' own shift need.
constexpr float DepthSteps = 64.0f;

/// Whether two solids can be drawn in either order and leave the same picture: the depth test decides between them
/// alike wherever they are farther apart than the depth buffer can tell from each other there. Each is given by the
/// corners of its box and the distance from the eye to the farthest of them.
bool Apart(const ModelPass::Reach& a, const ModelPass::Reach& b, float sway, float nearClip) {
    // A sight line that meets both crosses the gap between the boxes, so it is at least as long as the widest gap.
    const Vector3 gaps = glm::max(a.min - b.max, b.min - a.max);
    const float gap = std::max({gaps.x, gaps.y, gaps.z}) - 0.14f * sway;
    if (gap <= 0.0f) return false;
    const float farthest = std::max(a.farthest, b.farthest);
    // A 24-bit depth buffer tells apart distances d and d + d^2 / (near 2^24).
    const float step = farthest * farthest / (std::max(nearClip, 1e-3f) * 16777216.0f);
    return gap > DepthSteps * step;
}

}  // namespace

void ModelPass::GroupByProgram(const View& view) {
    // Switching programs costs the renderer far more than a draw call itself, so the batches of one program follow
    // each other wherever that cannot change the picture: a batch goes before those ahead of it only if it lies apart
    // from each, and otherwise they keep their order (nearest first). Batches that differ only in their stripes count
    // as one program here, and a run of them that holds any with stripes is drawn with stripes throughout.
    const size_t count = _calls.size();
    _reaches.clear();
    for (const Call& call : _calls) {
        const Bounds& reach = call.reach;
        _reaches.push_back(
            {reach.Min(), reach.Max(), Length(glm::abs(reach.center - view.position) + reach.Extents())});
    }
    _touching.assign(count * count, false);
    _waitingFor.assign(count, 0);
    for (size_t later = 0; later < count; later++) {
        for (size_t earlier = 0; earlier < later; earlier++) {
            // Runs of the ground never meet at one depth: they are parts of one surface that share their edges, and
            // the rasteriser gives each pixel of an edge to one side alone.
            if (_calls[earlier].ground && _calls[later].ground) continue;
            // Both may sway towards each other.
            const float sway = _calls[earlier].sway + _calls[later].sway;
            if (Apart(_reaches[earlier], _reaches[later], sway, view.nearClip)) continue;
            _touching[earlier * count + later] = true;
            _waitingFor[later]++;
        }
    }
    _ordered.clear();
    _placed.assign(count, false);
    const Gl::Program* current = count ? _calls.front().striped : nullptr;
    size_t firstLeft = 0;
    for (size_t step = 0; step < count; step++) {
        while (_placed[firstLeft]) firstLeft++;
        size_t chosen = count;
        for (size_t index = firstLeft; index < count && chosen == count; index++) {
            if (!_placed[index] && _waitingFor[index] == 0 && _calls[index].striped == current) chosen = index;
        }
        // The first batch left waits for none, so there is always one to draw.
        if (chosen == count) chosen = firstLeft;
        current = _calls[chosen].striped;
        _placed[chosen] = true;
        _ordered.push_back(_calls[chosen]);
        for (size_t later = chosen + 1; later < count; later++) {
            if (_touching[chosen * count + later]) _waitingFor[later]--;
        }
    }
    _calls.swap(_ordered);

    for (auto run = _calls.begin(); run != _calls.end();) {
        const Gl::Program* striped = run->striped;
        const auto end = std::find_if(run, _calls.end(), [&](const Call& call) { return call.striped != striped; });
        if (std::any_of(run, end, [&](const Call& call) { return call.program == striped; })) {
            std::for_each(run, end, [&](Call& call) { call.program = striped; });
        }
        run = end;
    }
}

void ModelPass::DrawSolids(const DrawQueue& queue, const Lighting& lighting, const ShadowMap& shadows) {
    if (const int loads = World::Get().SceneLoads(); loads != _sceneLoads) {
        _sceneLoads = loads;
        _warmUpDrawsLeft = WarmUpDraws;
        _warmUpSoft = Quality::Current().softShadows;
        _siblingsLeft.insert(_siblingsLeft.end(), _siblingsLater.begin(), _siblingsLater.end());
        _siblingsLater.clear();
        // A battle may show nothing translucent until its first smoke, well into play, which would then compile its
        // programs one a frame: the plain translucent program of this level, with its siblings, is made in the
        // warm-up all the same, once in a run.
        const auto plainTranslucent =
            static_cast<ProgramKey>(Translucent | (Quality::Current().softShadows ? SoftShadows : 0));
        if (!_siblingsMade[plainTranslucent] &&
            std::ranges::find(_siblingsLeft, plainTranslucent) == _siblingsLeft.end()) {
            _siblingsLeft.push_back(plainTranslucent);
        }
    }
    if (const bool soft = Quality::Current().softShadows; soft != _warmUpSoft) {
        // The level changed within the scene, as the player chose another in its settings. The programs that its
        // frames now need are made as they are drawn; what they would bring along waits for the next scene's warm-up,
        // under its loading screen, rather than stopping each of the frames that follow, seen, for a tenth of a
        // second. A world that stands still draws no solids, so its warm-up would not run out by itself. Behind a
        // loading screen the warm-up goes on, as nothing of it is seen.
        _warmUpSoft = soft;
        if (!WorldHidden()) _warmUpDrawsLeft = 0;
    }
    if (_warmUpDrawsLeft > 0 && !queue.solids.empty() && !_drawingAhead) _warmUpDrawsLeft--;
    _warmingThisFrame = 0.0;
    _warmUpLeftOver = false;
    GatherSolids(queue, shadows);
    _drawnWith.clear();
    Draw(Batch(_solids, queue.view, 1.0f, _visible, _partsInView, _batcher), lighting, shadows, &queue.view);
}

void ModelPass::GatherSolids(const DrawQueue& queue, const ShadowMap& shadows) {
    _solids.clear();
    size_t masksUsed = 0;
    for (const ModelDraw& draw : queue.solids) {
        if (!draw.shadowsByPiece) {
            ModelDraw& solid = _solids.emplace_back(draw);
            if (queue.view.frustum.Touches(draw.bounds)) ChooseCascades(solid, draw.bounds, shadows, queue.view);
        } else {
            SplitByShadow(draw, shadows, queue.view, _solids, _partsDrawn, masksUsed);
        }
    }
}

bool ModelPass::MakeOtherLevelAhead(const DrawQueue& queue, const Lighting& lighting, const ShadowMap& shadows) {
    // The levels' programs differ only in their shadows' edges.
    const auto twinOf = [](ProgramKey key) { return static_cast<ProgramKey>(key ^ SoftShadows); };
    const auto waiting = [&](ProgramKey key) { return !_byKey[twinOf(key)] && !_madeAhead[twinOf(key)]; };
    if (std::ranges::none_of(_drawnWith, waiting)) return false;
    GatherSolids(queue, shadows);
    for (const ModelBatch& batch : Batch(_solids, queue.view, 1.0f, _visible, _partsInView, _batcher).Batches()) {
        const ShadowReads reads = ReadsOf(batch);
        const ProgramKey key = KeyFor(batch, lighting, reads);
        for (const auto drawn : {key, static_cast<ProgramKey>(key | Stripes)}) {
            if (std::ranges::find(_drawnWith, drawn) == _drawnWith.end() || !waiting(drawn)) continue;
            _madeAhead[twinOf(drawn)] = true;
            const DrawnUnseen unseen;
            const Gl::Program& program = ProgramWith(twinOf(drawn));
            // What it brings along waits for a scene at its level, as with a program first drawn at a level chosen
            // in a seen frame: the frame that chooses the level would make it otherwise.
            if (const auto left = std::ranges::find(_siblingsLeft, twinOf(drawn)); left != _siblingsLeft.end()) {
                _siblingsLeft.erase(left);
                _siblingsLater.push_back(twinOf(drawn));
            }
            program.Use();
            lighting.Apply(program);
            shadows.Apply(program, batch.draws.front()->lookUpShadows ? reads.cascades : ShadowMap::AllCascades);
            batch.Draw(Vector4(queue.view.position, 1.0f));
            glUseProgram(0);
            return true;
        }
    }
    return false;
}

void ModelPass::DrawTranslucents(const DrawQueue& queue, const Lighting& lighting, const ShadowMap& shadows) {
    Draw(Batch(queue.translucents, queue.view, -1.0f, _visible, _partsInView, _batcher), lighting, shadows, nullptr);
}

void ModelPass::Draw(const ModelBatcher& batcher, const Lighting& lighting, const ShadowMap& shadows,
                     const View* anyOrderIn) {
    GatherCalls(batcher, lighting);
    MakePrograms(anyOrderIn);
    DrawCalls(lighting, shadows, anyOrderIn);
    if (!_drawingAhead) BringSiblingsAlong(lighting, shadows, /*translucent=*/anyOrderIn == nullptr);
}

void ModelPass::GatherCalls(const ModelBatcher& batcher, const Lighting& lighting) {
    _calls.clear();
    for (const ModelBatch& batch : batcher.Batches()) {
        const ShadowReads reads = ReadsOf(batch);
        const ModelDraw& first = *batch.draws.front();
        const Bounds& reach = first.partBounds.empty() ? first.bounds : first.partBounds.front();
        Call& call = _calls.emplace_back(Call{nullptr, nullptr, &batch, reach});
        call.key = KeyFor(batch, lighting, reads);
        call.reads = first.lookUpShadows ? reads.cascades : ShadowMap::AllCascades;
        call.ground = std::string_view(batch.draws.front()->pass) == "terrain";
        for (const ModelDraw* draw : batch.draws) {
            if (draw->partBounds.empty()) call.reach.Encapsulate(draw->bounds);
            for (const Bounds& part : draw->partBounds) call.reach.Encapsulate(part);
            call.sway = std::max(call.sway, std::abs(draw->sway));
        }
    }
}

void ModelPass::MakePrograms(const View* anyOrderIn) {
    // A batch without stripes whose program with stripes is made, or is made for another batch of this frame, may be
    // drawn with that one in its run, and so its own is made only once the runs show that it is drawn with.
    for (Call& call : _calls) {
        if (!anyOrderIn || !MayDrawStriped(call.key)) MakeProgram(call);
        call.striped = call.program;
    }
    if (anyOrderIn) {
        // Once all of the frame's programs are made, so that a batch finds the program with stripes that another
        // batch made this frame.
        for (Call& call : _calls) {
            if (const Gl::Program* striped = _byKey[call.key | Stripes]) call.striped = striped;
        }
        GroupByProgram(*anyOrderIn);
        for (Call& call : _calls) {
            if (!call.program) MakeProgram(call);
        }
    }
}

void ModelPass::DrawCalls(const Lighting& lighting, const ShadowMap& shadows, const View* anyOrderIn) {
    _prepared.clear();
    const Gl::Program* inUse = nullptr;
    for (const Call& call : _calls) {
        const ModelBatch& batch = *call.batch;
        const ModelDraw& first = *batch.draws.front();
        const Gl::Program& program = *call.program;
        if (&program != inUse) program.Use();
        inUse = &program;
        if (anyOrderIn) {
            const ProgramKey drawn =
                &program == _byKey[call.key] ? call.key : static_cast<ProgramKey>(call.key | Stripes);
            if (std::ranges::find(_drawnWith, drawn) == _drawnWith.end()) _drawnWith.push_back(drawn);
        }
        if (std::ranges::find(_prepared, &program) == _prepared.end()) {
            _prepared.push_back(&program);
            lighting.Apply(program);
            shadows.Apply(program, call.reads);
        }

        program.Set("selfShadowing", first.castShadows ? 1.0f : 0.0f);
        if (first.fire) {
            program.Set("firePlace", Vector4(first.fire->position, first.fire->radius));
            program.Set("fireColor", first.fire->color);
            program.Set("fireFlicker", Vector2(first.fire->pace, first.fire->flicker));
        }
        if (first.IsTranslucent()) glBlendFunc(GL_SRC_ALPHA, first.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        const PassTimes::Scope timing(first.IsTranslucent() ? "translucents" : first.pass);
        // Solids send only the faces that may turn towards the eye: the device would cull the others, but only once
        // it had shaded their corners.
        batch.Draw(anyOrderIn ? std::optional(Vector4(anyOrderIn->position, 1.0f)) : std::nullopt);
        // The renderer compiles for the blending too, and one program draws what is blended over the world behind it
        // and what is added to it alike, such as a beam and the smoke in its light: behind a loading screen it is
        // drawn once the other way as well, unseen, so that the frame that first shows that other way need not
        // compile it. What the renderer makes from its cache serves only the first way that a program is drawn, so the
        // siblings, given up once made, do not stand in for this.
        if (first.IsTranslucent() && WorldHidden() && !_blendedBoth[call.key]) {
            _blendedBoth[call.key] = true;
            const Gl::Ration::Lifted lifted;
            const DrawnUnseen unseen;
            glBlendFunc(GL_SRC_ALPHA, first.additive ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
            batch.Draw();
        }
    }
}

void ModelPass::BringSiblingsAlong(const Lighting& lighting, const ShadowMap& shadows, bool translucent) {
    // Each program that a scene's warm-up draws with brings its siblings along, and so do those that an earlier
    // scene came to need after its warm-up, whether or not this one draws with them. Each is drawn with a batch of
    // its own pass, solid or translucent: its own where the frame draws one, or one of its kind. A frame with no
    // translucents makes the translucent ones in their pass all the same, with the smallest of its solids, which
    // the scissor keeps out of the picture as it does every such draw: a battle may show none for a while, and its
    // first smoke would then bring them in play.
    if (_calls.empty() && translucent && !_solids.empty() &&
        std::ranges::any_of(_siblingsLeft, [](ProgramKey key) { return (key & Translucent) != 0; })) {
        // Of those that have any faces to draw.
        const auto size = [](const ModelDraw& draw) {
            const int count = draw.range ? draw.range->count : static_cast<int>(draw.model->indices.size());
            return count > 0 ? count : std::numeric_limits<int>::max();
        };
        _standIn.Clear();
        _standIn.Add(*std::ranges::min_element(_solids, {}, size), 0.0f);
        for (const ModelBatch& batch : _standIn.Batches()) _calls.push_back(Call{nullptr, nullptr, &batch});
        // As the first smoke, which is not additive, will be drawn: the renderer compiles for the blending.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (!_siblingsLeft.empty() && !_calls.empty()) {
        const bool soft = Quality::Current().softShadows;
        std::erase_if(_siblingsLeft, [&](ProgramKey key) {
            // One of another level's shadows is not drawn with those of this one: it waits for a scene at its level,
            // as a player who tried that level and went back may choose it again.
            if (((key & SoftShadows) != 0) != soft) {
                if (std::ranges::find(_siblingsLater, key) == _siblingsLater.end()) _siblingsLater.push_back(key);
                return true;
            }
            if (((key & Translucent) != 0) != translucent) return false;
            constexpr unsigned Kind = Unshaded | Water | Stripes;
            auto with = std::ranges::find_if(_calls, [&](const Call& call) { return call.key == key; });
            if (with == _calls.end()) {
                with =
                    std::ranges::find_if(_calls, [&](const Call& call) { return (call.key & Kind) == (key & Kind); });
            }
            MakeCascadeSiblings(*(with != _calls.end() ? with : _calls.begin())->batch, key, lighting, shadows);
            return bool{_siblingsMade[key]};
        });
    }
}

bool ModelPass::PastShare() const {
    return Gl::Ration::UnderWay() ? Gl::Ration::Spent() : _warmingThisFrame >= WarmUpShare;
}

void ModelPass::MakeCascadeSiblings(const ModelBatch& batch, ProgramKey of, const Lighting& lighting,
                                    const ShadowMap& shadows) {
    // What the frame itself draws comes first: its own programs are those that a frame shown next needs.
    if (Gl::Ration::Spent() || (PastShare() && (_cacheKeeps || !_firstCompiled))) {
        _warmUpLeftOver = true;
        return;
    }
    // Timed by their own share, and so drawn whatever is left of a ration under way.
    const Gl::Ration::Lifted lifted;
    // The renderer compiles a program for the device's state at its first draw, which takes up to a tenth of a second,
    // and a unit that moves into other cascades needs the programs that read those. So each is drawn once now, in this
    // state, where the scissor lets nothing through; the frame's counters leave these draws out.
    const DrawnUnseen unseen;
    // Timed by the processor time of the threads that make the calls: on a busy machine the wall clock also counts
    // the time others held the processor, and a program made from the cache would look compiled and be held for
    // nothing. The frame's share is of the wall clock, which is what the window waits for.
    const auto drawWith = [&](ProgramKey key, ShadowMap::Cascades reads) {
        const auto wall = Stopwatch::Wall();
        const Gl::MakingClock making;
        const Gl::Program& program = ProgramWith(key);
        program.Use();
        lighting.Apply(program);
        shadows.Apply(program, reads);
        batch.Draw();
        const double seconds = making.Seconds();
        _warmingThisFrame += wall.Seconds();
        return seconds;
    };
    const auto giveUp = [&](ProgramKey key) {
        _byKey[key] = nullptr;
        _blendedBoth[key] = false;
        _programs.erase(DefinesOf(key));
    };
    // What may come later with it: a lamp that is lit or that a unit drives up to, a fire on a striped wreck, and a
    // solid's batch that comes to hold a striped copy or to lose the last of them, as the view moves: the key's stripes
    // are those of the batch's copies in view.
    bool allMade = true;
    const size_t kinds = (of & (Translucent | Water)) == 0 ? 2 : 1;
    for (size_t kind = 0; kind < kinds && allMade; kind++) {
        const auto alike = static_cast<ProgramKey>(kind == 0 ? of : of ^ Stripes);
        for (const ShadowReads& reads : PossibleReads) {
            for (const unsigned added : {0u, unsigned{Lamps}, unsigned{Fire}, unsigned{Lamps | Fire}}) {
                const ProgramKey plain = WithReads(alike, reads);
                if ((added & Fire) && ((plain & Stripes) == 0 || (plain & (Translucent | Water)) != 0)) continue;
                const auto key = static_cast<ProgramKey>(plain | added);
                if (_byKey[key] || _warmed[key]) continue;
                // Past its share, a frame still compiles the one that shows whether the cache keeps what it compiled.
                if (PastShare() && (_cacheKeeps || !_firstCompiled)) {
                    allMade = false;
                    break;
                }
                _warmed[key] = true;
                const size_t made = _programs.size();
                const double making = drawWith(key, reads.cascades);
                if (_programs.size() == made) continue;
                // Held, a program takes a megabyte. One that the renderer made this quickly came from its cache on
                // disk, which makes it again as quickly if a batch comes to need it, and is given up. One that it had
                // to compile is held where the cache is off or its folder takes no files, as making it again would stop
                // the game for as long. An empty cache compiles too, but keeps what it compiled: making the batch's
                // first such program again once the second is compiled, by when the cache has written the first, shows
                // which.
                if (making > LongestRemaking) {
                    if (!_cacheKeeps) {
                        if (!_firstCompiled) {
                            _firstCompiled = {key, reads.cascades};
                            continue;
                        }
                        const auto [firstKey, firstReads] = *_firstCompiled;
                        giveUp(firstKey);
                        _cacheKeeps = drawWith(firstKey, firstReads) <= LongestRemaking;
                        if (*_cacheKeeps) giveUp(firstKey);
                    }
                    if (!*_cacheKeeps) continue;
                }
                giveUp(key);
            }
        }
    }
    // Where no other was compiled, the first that looked compiled is made again now: its first making may have
    // taken long for another reason than compiling, such as the first lamps of the run, and one that the cache
    // holds is made again as quickly as the others. Made again slowly, it is held until the next is compiled.
    if (_firstCompiled && !_cacheKeeps) {
        const auto [firstKey, firstReads] = *_firstCompiled;
        giveUp(firstKey);
        if (drawWith(firstKey, firstReads) <= LongestRemaking) {
            _cacheKeeps = true;
            giveUp(firstKey);
        }
    }
    // A program given up that stayed in use would be deleted only once another is used, and its name would be
    // taken for a live one's by what keeps and restores the program in use.
    glUseProgram(0);
    _siblingsMade[of] = allMade;
    _warmUpLeftOver = _warmUpLeftOver || !allMade;
}

bool ModelPass::MayDrawStriped(ProgramKey key) const {
    const ProgramKey striped = key | Stripes;
    if (key == striped || _byKey[key]) return false;
    return _byKey[striped] || std::ranges::any_of(_calls, [&](const Call& call) { return call.key == striped; });
}

void ModelPass::MakeProgram(Call& call) { call.program = &ProgramWith(call.key); }

const Gl::Program& ModelPass::ProgramWith(ProgramKey key) {
    if (const Gl::Program* made = _byKey[key]) return *made;

    const std::string defines = DefinesOf(key);
    const auto vertex = fmt::format("{}#define VARYING out\n{}{}{}", defines, Varyings, ModelInputs, VertexShader);
    const auto fragment = fmt::format("{}#define VARYING in\n#define MAX_LAMPS {}\n{}{}{}", defines, Lighting::MaxLamps,
                                      Varyings, ShadowMap::Lookup, FragmentShader);
    const Gl::Program& program = _programs.try_emplace(defines, vertex, fragment).first->second;
    _byKey[key] = &program;
    // One first made once the scene's warm-up is over, in the middle of play, brings its siblings along at the next,
    // and so does one made for a drawing over and above the frame's own.
    std::vector<ProgramKey>& waiting = _warmUpDrawsLeft > 0 && !_drawingAhead ? _siblingsLeft : _siblingsLater;
    if (!_warmed[key] && !_siblingsMade[key] && std::ranges::find(_siblingsLeft, key) == _siblingsLeft.end() &&
        std::ranges::find(_siblingsLater, key) == _siblingsLater.end()) {
        waiting.push_back(key);
    }
    return program;
}

}  // namespace Engine
