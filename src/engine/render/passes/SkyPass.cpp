#include "engine/render/passes/SkyPass.h"

#include "engine/core/Random.h"
#include "engine/render/Environment.h"
#include "engine/render/models/Model.h"
#include "engine/render/passes/Lighting.h"
#include "engine/render/passes/ModelBatches.h"

namespace Engine {

namespace {

constexpr std::string_view SkyColor = R"(
uniform vec3 zenith, horizon, towardsSun, sunLight;

vec3 skyColor(vec3 direction) {
    float low = 1.0 - clamp(direction.y * 2.0 - 0.1, 0.0, 1.0);
    float sunward = max(dot(direction, towardsSun), 0.0);
    float halo = sunward * sunward * sunward * min(direction.y * 6.0, 1.0);
    return mix(zenith, horizon, low * low) + sunLight * max(halo, 0.0) * 0.2;
}
)";

constexpr std::string_view SkyVertexShader = R"(
uniform vec3 forward, right, up;
uniform float guardBand;
layout(location = 0) in vec2 corner;
out vec3 sight;

void main() {
    gl_Position = vec4(corner / guardBand, 1.0, 1.0);
    sight = forward + right * corner.x + up * corner.y;
}
)";

constexpr std::string_view SkyFragmentShader = R"(
in vec3 sight;
out vec4 result;

void main() {
    vec3 direction = normalize(sight);
    float disc = clamp((dot(direction, towardsSun) - 0.999) * 3000.0, 0.0, 1.0);
    result = vec4(skyColor(direction) + sunLight * disc, 1.0);
}
)";

constexpr std::string_view CloudVertexShader = R"(
uniform vec3 eye, cloudLight, cloudShade;
out vec3 color;

void main() {
    vec3 world = worldPosition();
    vec3 normal = worldNormal();
    vec3 direction = normalize(world - eye);
    gl_Position = viewProjection * vec4(world, 1.0);
    float lit = clamp(0.62 + 0.42 * dot(normal, towardsSun) + 0.3 * normal.y, 0.0, 1.0);
    color = mix(skyColor(direction), mix(cloudShade, cloudLight, lit), clamp(0.35 + direction.y * 3.0, 0.0, 0.95));
}
)";

constexpr std::string_view CloudFragmentShader =
    "in vec3 color; out vec4 result; void main() { result = vec4(color, 1.0); }";

constexpr float CloudDistance = 0.75f;  ///< of the far clip
constexpr float LowestCloud = 6.0f;     ///< degrees above the horizon
constexpr float HighestCloud = 26.0f;
constexpr float CloudUnit = 0.028f;  ///< a metre of a cloud's model, as a share of its distance

/// How far below the horizon the outline of the sky reaches, so that rounding loses no pixel on the line.
constexpr float HorizonMargin = 2.0f;  ///< px
/// Of the sun's height, the sine below which its disc may reach below the horizon.
constexpr float LowestOutlinedSun = 0.05f;

/// The height over the horizon of the sight through a point of the picture: at the centre, and its change for a step
/// of 1 to the right and to the top, in normalised device co-ordinates.
struct Rise {
    float At(Vector2 point) const { return centre + point.x * perX + point.y * perY; }

    float centre = 0.0f;
    float perX = 0.0f;
    float perY = 0.0f;
};

/// The sight through the middle of the picture, and how far it moves to reach the right and the top edge.
struct Sights {
    explicit Sights(const View& view)
        : forward(view.rotation * Forward * view.focalLength),
          right(view.rotation * Right * view.size.x / 2.0f),
          up(view.rotation * Up * view.size.y / 2.0f) {}

    Vector3 forward, right, up;
};

constexpr std::array<Vector2, 4> PictureCorners{Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)};

/// Where the outline of the sky is cut, lowered by the margin; none when the cut would leave out no part of the
/// picture, or when the sun's disc may show below the horizon.
std::optional<Rise> Cut(const View& view, const Sky& sky) {
    if (sky.TowardsSun().y < LowestOutlinedSun) return std::nullopt;
    const Sights sights(view);
    // A step of one pixel changes the rise by the y of the unit vectors right and up.
    const float margin =
        HorizonMargin * (std::abs(sights.right.y) / view.size.x * 2.0f + std::abs(sights.up.y) / view.size.y * 2.0f);
    const Rise rise{sights.forward.y + margin, sights.right.y, sights.up.y};
    if (std::ranges::all_of(PictureCorners, [&](Vector2 corner) { return rise.At(corner) >= 0.0f; }))
        return std::nullopt;
    return rise;
}

constexpr int MostDrops = 420;
constexpr Color DropColor{0.82f, 0.88f, 0.95f, 0.3f};
constexpr float RainSlant = 0.14f;

}  // namespace

SkyPass::SkyPass()
    : _skyProgram(SkyVertexShader, fmt::format("{}{}", SkyColor, SkyFragmentShader)),
      _cloudProgram(fmt::format("{}{}{}", ModelInputs, SkyColor, CloudVertexShader), CloudFragmentShader) {
    _outline.Feed(_corners, sizeof(Vector2), {{0, 2, GL_FLOAT, 0}});
}

void SkyPass::Draw(const View& view, const Sky& sky, float rotation, const Lighting& lighting) {
    _cloudProgram.Use();
    lighting.Apply(_cloudProgram);
    DrawClouds(view, sky, rotation);

    const std::vector<Vector2> outline = Outline(view, sky);
    if (outline.size() < 3) return;
    std::vector<Vector2> triangles;
    for (size_t i = 2; i < outline.size(); i++)
        triangles.insert(triangles.end(), {outline[0], outline[i - 1], outline[i]});

    _skyProgram.Use();
    lighting.Apply(_skyProgram);
    const Sights sights(view);
    _skyProgram.Set("forward", sights.forward);
    _skyProgram.Set("right", sights.right);
    _skyProgram.Set("up", sights.up);
    _skyProgram.Set("guardBand", static_cast<float>(view.guardBand));
    _outline.Bind();
    _corners.Upload(triangles);
    Gl::DrawTriangles(0, static_cast<int>(triangles.size()));
}

std::vector<Vector2> SkyPass::Outline(const View& view, const Sky& sky) {
    const std::optional<Rise> cut = Cut(view, sky);
    if (!cut) return {PictureCorners.begin(), PictureCorners.end()};
    std::vector<Vector2> kept;
    for (size_t i = 0; i < PictureCorners.size(); i++) {
        const Vector2 from = PictureCorners[i], to = PictureCorners[(i + 1) % PictureCorners.size()];
        const float riseFrom = cut->At(from), riseTo = cut->At(to);
        if (riseFrom >= 0.0f) kept.push_back(from);
        if ((riseFrom >= 0.0f) != (riseTo >= 0.0f)) kept.push_back(Lerp(from, to, riseFrom / (riseFrom - riseTo)));
    }
    return kept;
}

std::optional<Color> SkyPass::Underneath(const View& view, const Sky& sky) {
    if (!Cut(view, sky)) return std::nullopt;
    return sky.horizon.WithAlpha(1.0f);
}

void SkyPass::DrawClouds(const View& view, const Sky& sky, float rotation) {
    if (sky.cloudModels.empty()) return;
    const float distance = view.farClip * CloudDistance;
    RandomSource random(sky.clouds);
    DrawQueue clouds(view);
    for (int i = 0; i < sky.clouds; i++) {
        const float heading = rotation + 360.0f * (i + random.Range(-0.35f, 0.35f)) / sky.clouds;
        // Steps of the golden ratio keep neighbours at different heights.
        const float height = Repeat(i * 0.618f, 1.0f);
        const Vector3 direction = Euler(-Lerp(LowestCloud, HighestCloud, height * height), heading, 0.0f) * Forward;
        const float scale = distance * CloudUnit * sky.cloudSize * Lerp(0.55f, 1.3f, height) * random.Range(0.8f, 1.2f);
        const Quaternion turn = AngleAxis(heading + random.Range(0, 2) * 180.0f + random.Range(-25.0f, 25.0f), Up);
        clouds.Add({.model = sky.cloudModels[i % sky.cloudModels.size()].get(),
                    .matrix = PoseMatrix(view.position + direction * distance, turn, One * scale)});
    }

    ModelBatcher batcher;
    for (const ModelDraw& cloud : clouds.solids) {
        if (view.frustum.Touches(cloud.bounds)) batcher.Add(cloud, 0.0f);
    }
    _cloudProgram.Set("cloudLight", sky.cloudLight.Rgb());
    _cloudProgram.Set("cloudShade", sky.cloudShade.Rgb());
    for (const ModelBatch& batch : batcher.Batches()) batch.Draw();
}

void SkyPass::SubmitRain(DrawQueue& queue, const Sky& sky, float time) {
    const View& view = queue.view;
    const Vector2 halfPicture = view.size / 2.0f / view.focalLength;
    const QuadDraw look{.leftColor = DropColor, .rightColor = DropColor.WithAlpha(0.0f)};
    RandomSource random;
    for (int i = 0; i < sky.rain * MostDrops; i++) {
        const float nearness = random.Value();
        const float depth = Lerp(14.0f, 2.0f, nearness);
        const float fallen = random.Value() + time * Lerp(1.0f, 2.4f, nearness);
        const float y = 1.2f - 2.4f * Repeat(fallen, 1.0f);
        const float x = Repeat(random.Value() + std::floor(fallen) * 0.618f, 1.0f) * 2.2f - 1.1f;

        const Vector3 center(x * halfPicture.x + y * halfPicture.y * RainSlant, y * halfPicture.y, 1.0f);
        const Vector3 along = Vector3(RainSlant, 1.0f, 0.0f) * halfPicture.y * Lerp(0.035f, 0.1f, nearness);
        const Vector3 across = Right * halfPicture.y * Lerp(0.0014f, 0.0026f, nearness);
        queue.AddRectangle(look, view.position + view.rotation * center * depth, view.rotation * along * depth,
                           view.rotation * across * depth);
    }
}

}  // namespace Engine
