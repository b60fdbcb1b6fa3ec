#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "engine/core/Stopwatch.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Environment.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/GuardBand.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Roster.h"
#include "engine/render/Window.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/models/Model.h"
#include "engine/render/passes/QuadPass.h"
#include "engine/render/passes/WorldPainter.h"
#include "engine/render/terrain/Terrain.h"
#include "engine/scene/Scenes.h"
#include "support/CacheOff.h"
#include "support/Near.h"
#include "support/World.h"

using namespace Engine;

namespace {

/// A white floor and a black sky, seen from 20 m above the origin with z up the picture.
class Studio : public testing::Test {
protected:
    Studio() {
        Screen::SetSize(128, 128);
        world.WriteContent("models/studio.yaml",
                           "parts: {floor: [{box: [30, 1, 30], at: [0, -0.5, 0]}], block: [{box: 2}]}");
        world.Place("{Mesh: {model: studio.floor}, Environment: {sky: {sunHeading: -90, sunElevation: 45}}}");
        camera =
            world.Place("{position: [0, 20, 0], rotation: [90, 0, 0], Camera: {background: black}}")->Get<Camera>();
    }

    Vector3 ColorAt(Vector3 point) {
        world.App().Draw();
        const Picture picture = Window::Capture();
        const Vector2Int pixel(camera->WorldToScreenPoint(point));
        const uint8_t* rgba = &picture.rgba[((picture.height - 1 - pixel.y) * picture.width + pixel.x) * 4];
        return Vector3(rgba[0], rgba[1], rgba[2]) / 255.0f;
    }

    static auto IsColor(Color color) { return IsNear(color.Rgb(), 0.03f); }

    /// A frame drawn with the shadow map kept where nothing in it changed, or drawn whole: its triangles and picture.
    std::pair<int, std::vector<uint8_t>> DrawKeepingShadows(bool keep) {
        Quality::Current().keepShadows = keep;
        world.App().Draw();
        return {FrameCounters::Current().triangles, Window::Capture().rgba};
    }

    /// A frame drawn with `PassTimes` on: the triangles of the pass.
    int TrianglesOf(std::string_view pass) {
        PassTimes::Take();
        world.App().Draw();
        int triangles = 0;
        for (const PassTimes::Spent& spent : PassTimes::Take()) {
            if (spent.pass == pass) triangles += spent.triangles;
        }
        return triangles;
    }

    Testing::World world;
    Ref<Camera> camera;
};

}  // namespace

TEST(Camera, ProjectsFromTheBottomLeftAndMirrorsWhatIsBehind) {
    Testing::World world;
    Screen::SetSize(200, 100);
    const auto camera =
        world.Place("{position: [5, 0, 0], rotation: [0, 90, 0], Camera: {fieldOfView: 90}}")->Get<Camera>();
    EXPECT_THAT(camera->WorldToScreenPoint({15, 5, -10}), IsNear({150, 75, 10}));
    EXPECT_THAT(camera->WorldToScreenPoint({-5, 5, -10}), IsNear({50, 25, -10}));
    EXPECT_THAT(camera->WorldToViewportPoint({15, 5, -10}), IsNear({0.75f, 0.75f, 10}));
    EXPECT_THAT(camera->ScreenToWorldPoint({150, 75, 10}), IsNear({15, 5, -10}));

    const Ref<Camera> inset = world.Make<Camera>();
    EXPECT_EQ(Camera::Main(), inset);
    inset->target = std::make_shared<RenderTexture>(Vector2Int(8, 8));
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_FALSE(Window::IsOpen());
}

TEST_F(Studio, AMeshIsDrawnWhereTheCameraSaysAndThrowsAShadowAwayFromTheSun) {
    const auto block = world.Place("{position: [-2, 4, 3], Mesh: {model: studio.block, color: '#FF0000', glow: 1}}");
    block->SetLayer(6);
    for (int level : {Quality::High, Quality::Low}) {
        Quality::SetLevel(level);
        EXPECT_THAT(ColorAt({-2, 5, 3}), IsColor(Color::Red));
        EXPECT_LT(ColorAt({2, 0, 3}).r, ColorAt({2, 0, -3}).r - 0.3f);
    }
    camera->fieldOfView = 25.0f;
    EXPECT_LT(ColorAt({2, 0, 3}).r, 0.7f) << "a narrow view has its shadows too";

    camera->fieldOfView = 45.0f;
    Quality::Current().renderScale = 0.5f;
    EXPECT_THAT(ColorAt({-2, 5, 3}), IsColor(Color::Red));
    camera->cullingMask = ~LayerMask::Of(6);
    EXPECT_GT(ColorAt({-2, 5, 3}).g, 0.9f);
    EXPECT_GT(ColorAt({2, 0, 3}).r, 0.9f);
}

// Ground on which no shadow falls is drawn without looking shadows up, piece by piece; this finds the piece that needs
// it.
TEST_F(Studio, GroundShowsTheShadowsThatFallOnItAndOnlyThose) {
    world.Place(
        "{Terrain: {landscape: {size: [60, 60], roll: 0, bumps: 0, flats: [{at: [0, 0], radius: 200, height: "
        "0.05}]}}}");
    world.Place("{position: [-2, 4, 3], Mesh: {model: studio.block, color: '#FF0000', glow: 1}}");
    for (int level : {Quality::High, Quality::Low}) {
        Quality::SetLevel(level);
        const float lit = ColorAt({2, 0.05f, -3}).g;
        EXPECT_LT(ColorAt({2, 0.05f, 3}).g, lit - 0.1f);
        EXPECT_NEAR(ColorAt({-6, 0.05f, -6}).g, lit, 0.05f);
    }
}

// Only the casters near a piece of ground are asked whether they shade it, but a long one reaches far from its middle.
// Away from the floor, which would shade all the ground near it.
TEST_F(Studio, GroundAlongALongShadowShowsItAllTheWay) {
    world.WriteContent("models/wall.yaml", "parts: {wall: [{box: [3, 6, 3000]}]}");
    world.Place(
        "{Terrain: {landscape: {size: [200, 200], roll: 0, bumps: 0, flats: [{at: [0, 0], radius: 300, height: "
        "0.05}]}}}");
    world.Place("{position: [54, 3, 0], Mesh: {model: wall.wall, color: '#FF0000', glow: 1}}");
    camera->GetTransform()->SetPosition({60, 20, 0});
    for (int level : {Quality::High, Quality::Low}) {
        Quality::SetLevel(level);
        const float lit = ColorAt({66, 0.05f, 0}).g;
        for (float z : {-6.0f, 0.0f, 6.0f}) EXPECT_LT(ColorAt({58, 0.05f, z}).g, lit - 0.1f) << z;
    }
}

// Each section of ground looks shadows up by itself: a shadow shows on a section though the one before it in the run
// has none. Away from the floor, which would shade all the ground near it.
TEST_F(Studio, AShadowShowsOnASectionOfGroundAfterOneWithoutAny) {
    world.Place("{Terrain: {landscape: {size: [240, 240], roll: 0, bumps: 0}}}");
    // The battlefield's sections start at -120, 18 m across and 54 m along: the view holds the end of the one up to
    // 96 m, then the block's.
    world.Place("{position: [100, 4, 123], Mesh: {model: studio.block, color: '#FF0000', glow: 1}}");
    camera->GetTransform()->SetPosition({94, 40, 123});
    for (int level : {Quality::High, Quality::Low}) {
        Quality::SetLevel(level);
        const float lit = ColorAt({104, 0, 119}).g;
        EXPECT_LT(ColorAt({104, 0, 123}).g, lit - 0.1f);
        EXPECT_NEAR(ColorAt({86, 0, 123}).g, lit, 0.05f);
    }
}

// Each block of ground looks shadows up by itself, and the blocks that look them up alike are drawn together: shadows
// on two blocks of a section with a lit one between show on both, and every block is drawn once, that one lit as the
// sections round it. Away from the floor, which would shade all the ground near it.
TEST_F(Studio, BlocksOfGroundLookShadowsUpByThemselves) {
    world.Place("{Terrain: {landscape: {size: [240, 240], roll: 0, bumps: 0}}}");
    // The view holds the sections from 60 to 114 m across, and of the one from 96 m along its blocks from 102 m on,
    // each 6 m along.
    camera->GetTransform()->SetPosition({87, 50, 123});
    std::vector<Ref<SceneObject>> blocks;
    for (float z : {105.0f, 117.0f}) {
        blocks.push_back(
            world.Place(fmt::format("{{position: [87, 3, {}], Mesh: {{model: studio.block, glow: 1}}}}", z)));
    }
    // The ground's triangles, with the blocks where they stand or far out of sight, where they shade none of it.
    PassTimes::SetEnabled(true);
    const auto groundTriangles = [&](bool shaded) {
        for (size_t i = 0; i < blocks.size(); i++) {
            blocks[i]->GetTransform()->SetPosition(shaded ? Vector3(87, 3, 105 + 12 * i) : Vector3(-500, 3, -500));
        }
        return TrianglesOf("terrain");
    };
    for (int level : {Quality::High, Quality::Low}) {
        SCOPED_TRACE(level);
        Quality::SetLevel(level);
        // The sun stands in the west, 45 degrees high: each shadow falls 2 to 4 m east of its block.
        const float lit = ColorAt({91, 0, 111}).g;
        EXPECT_LT(ColorAt({91, 0, 105}).g, lit - 0.1f);
        EXPECT_LT(ColorAt({91, 0, 117}).g, lit - 0.1f);
        for (Vector3 around : {Vector3(75, 0, 111), Vector3(100, 0, 117)}) {
            EXPECT_NEAR(ColorAt(around).g, lit, 0.05f) << around.x << ", " << around.z;
        }
        const Picture picture = Window::Capture();
        int background = 0;
        for (size_t i = 0; i < picture.rgba.size(); i += 4) {
            background += picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2] == 0;
        }
        EXPECT_EQ(background, 0);
        const int unshaded = groundTriangles(false);
        EXPECT_GT(unshaded, 0);
        EXPECT_EQ(groundTriangles(true), unshaded);
    }
    PassTimes::SetEnabled(false);
}

// A bevelled block has 44 triangles and its coarse form 12.
TEST_F(Studio, TheLowLevelCastsShadowsWithCoarseFormsAndDrawsSmallModelsSo) {
    world.WriteContent("models/rounded.yaml", "solids: [{box: 2, bevel: 0.3}]");
    world.Place("{position: [-2, 4, 3], Mesh: {model: rounded, color: '#FF0000', glow: 1}}");
    Quality::SetLevel(Quality::Low);
    Quality::Settings& quality = Quality::Current();
    const auto triangles = [&] {
        Quality::Current().keepShadows = false;  // so that each frame counts the whole shadow map
        world.App().Draw();
        return FrameCounters::Current().triangles;
    };
    quality.coarseCasters = false;
    quality.coarseBelow = 0.0f;
    const int fine = triangles();
    quality.coarseCasters = true;
    const int coarseCasters = triangles();
    // Of the faces turned from the sun or edge on to it, the rounded box casts 28 and the plain one 8.
    EXPECT_EQ(coarseCasters, fine - 20);
    EXPECT_LT(ColorAt({2, 0, 3}).r, ColorAt({2, 0, -3}).r - 0.3f) << "the shadow still falls";

    quality.coarseBelow = 1000.0f;
    EXPECT_LT(triangles(), coarseCasters) << "the view draws the coarse form too";
    EXPECT_THAT(ColorAt({-2, 5, 3}), IsColor(Color::Red));

    Quality::SetLevel(Quality::High);
    Quality::Current().smoothEdges = false;  // whose pass draws a triangle of its own
    EXPECT_EQ(triangles(), fine) << "the high level keeps every bevel";
}

// A slanting edge between two flat colours steps from pixel to pixel where it is drawn as it is; the high level blends
// the pixels of each step and leaves the flat colours on either side as they were, whatever the render scale.
TEST_F(Studio, TheHighLevelSmoothsTheStepsOfAnEdgeAndLeavesFlatColoursAlone) {
    const Ref<Mesh> floor = Scenes::Find<Mesh>();
    floor->color = Color::Black;
    floor->glow = 1.0f;
    world.Place("{rotation: [0, 30, 0], Mesh: {model: studio.block, color: '#FF0000', glow: 1, castShadows: false}}");
    // Pixels between the block's red and the black floor: neither, but a share of each.
    const auto blended = [&] {
        world.App().Draw();
        const Picture picture = Window::Capture();
        int count = 0;
        for (size_t pixel = 0; pixel < picture.rgba.size(); pixel += 4) {
            const int red = picture.rgba[pixel];
            if (red > 40 && red < 215 && picture.rgba[pixel + 1] < 20) count++;
        }
        return count;
    };
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        Quality::SetLevel(Quality::Low);
        Quality::Current().renderScale = scale;
        const int stepped = blended();
        Quality::SetLevel(Quality::High);
        Quality::Current().renderScale = scale;
        EXPECT_GT(blended(), stepped + 10);
        EXPECT_THAT(ColorAt({0, 1, 0}), IsColor(Color::Red));
        EXPECT_THAT(ColorAt({-6, 0, 6}), IsColor(Color::Black));
    }
}

// A line about a pixel wide, whichever way it slants, is smoothed along its length and not blurred across it: as many
// of its pixels keep its own colour on the high level as where it is drawn as it is.
TEST_F(Studio, TheHighLevelKeepsAThinLineStandingAtAnySlant) {
    world.WriteContent("models/rail.yaml", "parts: {rail: [{box: [0.14, 0.2, 30]}]}");
    const Ref<Mesh> floor = Scenes::Find<Mesh>();
    floor->color = Color::Black;
    floor->glow = 1.0f;
    const Ref<SceneObject> rail =
        world.Place("{Mesh: {model: rail.rail, color: '#FF0000', glow: 1, castShadows: false}}");
    const auto whole = [&] {
        world.App().Draw();
        const Picture picture = Window::Capture();
        int count = 0;
        for (size_t pixel = 0; pixel < picture.rgba.size(); pixel += 4)
            if (picture.rgba[pixel] > 190 && picture.rgba[pixel + 1] < 20) count++;
        return count;
    };
    for (float slant : {20.0f, 45.0f, 70.0f, 110.0f, 135.0f}) {
        SCOPED_TRACE(slant);
        rail->GetTransform()->SetRotation(Euler({0, slant, 0}));
        Quality::SetLevel(Quality::Low);
        const int drawn = whole();
        Quality::SetLevel(Quality::High);
        EXPECT_GT(drawn, 60);
        EXPECT_GE(whole(), drawn * 3 / 4);
    }
}

// Sections of ground on which a metre looks small enough are drawn in their coarse form, the rest in their own, in
// runs side by side: no part of the ground may be left out or drawn twice.
TEST_F(Studio, TheLowLevelDrawsGroundThatLooksSmallWithFewerFacesAndNoGap) {
    world.Place("{Terrain: {landscape: {size: [240, 240], roll: 3}}}");
    camera->GetTransform()->SetPosition({0, 150, 0});
    camera->fieldOfView = 45.0f;  // 1.03 px a metre straight below, less than 1 beyond about 38 m from there
    Quality::SetLevel(Quality::Low);
    Quality::Settings& quality = Quality::Current();
    quality.keepShadows = false;
    const auto frame = [&](float coarseBelow) {
        quality.coarseGroundBelow = coarseBelow;
        world.App().Draw();
        const Picture picture = Window::Capture();
        int background = 0;
        for (size_t i = 0; i < picture.rgba.size(); i += 4) {
            background += picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2] == 0;
        }
        return std::pair(FrameCounters::Current().triangles, background);
    };
    const auto [fine, fineGaps] = frame(0.0f);
    const auto [mixed, mixedGaps] = frame(1.0f);
    const auto [coarse, coarseGaps] = frame(100.0f);
    EXPECT_LT(mixed, fine);
    EXPECT_LT(coarse, mixed);
    EXPECT_EQ(fineGaps, 0);
    EXPECT_EQ(mixedGaps, 0);
    EXPECT_EQ(coarseGaps, 0);
}

// The shadow map keeps what it drew while nothing that casts into it changes. Every picture must be the one that
// drawing the whole map again gives.
TEST_F(Studio, TheShadowMapIsDrawnAgainOnlyWhenACasterInItChanges) {
    const auto block = world.Place("{position: [-2, 4, 3], Mesh: {model: studio.block, color: '#FF0000', glow: 1}}");
    Quality::SetLevel(Quality::Low);
    const auto frame = [&](bool keep) { return DrawKeepingShadows(keep); };
    const auto [whole, still] = frame(false);
    frame(true);
    const auto [kept, keptStill] = frame(true);
    EXPECT_LT(kept, whole) << "nothing moved, so nothing is drawn into the map";
    EXPECT_TRUE(keptStill == still);
    EXPECT_EQ(frame(true).first, 0) << "the picture of a world in which nothing changed is kept whole";
    camera->GetTransform()->SetPosition({0.0f, 20.002f, 0.001f});
    EXPECT_EQ(frame(true).first, kept) << "a camera that trembles by a hair moves no part of the map";
    camera->GetTransform()->SetPosition({0, 20, 0});

    const std::vector<std::function<void()>> changes{
        [&] { block->GetTransform()->SetPosition({2, 4, -3}); },
        [&] { block->GetTransform()->SetEulerAngles({0, 30, 0}); },
        [&] { block->Get<Mesh>()->castShadows = false; },
        [&] { block->Get<Mesh>()->castShadows = true; },
        [&] { camera->fieldOfView = 30.0f; },
    };
    for (size_t i = 0; i < changes.size(); i++) {
        changes[i]();
        const auto [triangles, picture] = frame(true);
        EXPECT_GT(triangles, kept) << "change " << i;
        EXPECT_TRUE(picture == frame(false).second) << "change " << i << " leaves a stale shadow";
        frame(true);
    }
    block->GetTransform()->SetPosition({-2, 4, 3});
    camera->fieldOfView = 45.0f;
    frame(true);
    EXPECT_LT(ColorAt({2, 0, 3}).r, ColorAt({2, 0, -3}).r - 0.3f) << "the shadow falls where the block is now";

    // What sways in the wind moves with the time alone, and is drawn again every other frame.
    world.WriteContent("models/bush.yaml", "solids: [{box: 2, sway: 1}]");
    world.Place("{position: [4, 3, -4], Mesh: {model: bush}}");
    frame(true);
    const int unmoved = frame(true).first;
    std::vector<bool> drawn;
    std::vector<uint8_t> swayed;
    for (int step = 0; step < 6; step++) {
        world.RunFrames(1);
        const auto [triangles, picture] = frame(true);
        drawn.push_back(triangles > unmoved);
        swayed = picture;
    }
    EXPECT_EQ(std::ranges::count(drawn, true), 3);
    EXPECT_TRUE(std::ranges::adjacent_find(drawn) == drawn.end()) << "it waits every other frame";
    if (!drawn.back()) {
        world.RunFrames(1);
        swayed = frame(true).second;
    }
    EXPECT_TRUE(swayed == frame(false).second) << "the swaying shadow is stale";

    // A caster that moves beside what sways has the map drawn again in every frame, whichever frame it moves in.
    frame(true);
    for (int step = 0; step < 4; step++) {
        world.RunFrames(1);
        block->GetTransform()->SetPosition({-2.0f + 0.5f * static_cast<float>(step + 1), 4, 3});
        EXPECT_GT(frame(true).first, unmoved) << "the moved block waited in step " << step;
    }
    const std::vector<uint8_t> moved = frame(true).second;
    EXPECT_TRUE(moved == frame(false).second) << "the moved block's shadow is stale";
}

// With a shadow in another cascade kept, a caster that moves within its own leaves no shadow where it was. So also with
// a round one, whose coarse form, with fewer sides, reaches beyond the bounds of its fine one. The far cascades take
// turns to be drawn again, so the move may show a frame later, and until then nothing else.
TEST_F(Studio, ACasterMovedWhileAnotherCascadeIsKeptLeavesNoShadowBehind) {
    world.WriteContent("models/drum.yaml", "solids: [{cylinder: [2.5, 1], sides: 8}]");
    Scenes::Find<Mesh>()->castShadows = false;  // the floor, which would cast into every cascade
    Quality::SetLevel(Quality::Low);
    const auto frame = [&](bool keep) { return DrawKeepingShadows(keep); };
    const auto place = [&](const char* model, Vector3 at) {
        return world.Place(
            fmt::format("{{position: [{}, {}, {}], Mesh: {{model: {}, glow: 1}}}}", at.x, at.y, at.z, model));
    };
    struct Case {
        const char* model;
        float shadowDistance;
        std::vector<Vector3> way;  ///< from where it starts
    };
    for (const auto& [model, shadowDistance, way] :
         {Case{"studio.block", 30.0f, {{-6, 4, -3}, {-6, 4, 4}, {-9, 4, 6}, {-6, 4, -3}}},
          {"drum", 15.0f, {{-3, 4, -3}, {-3, 4, 1}, {-3, 4, -3}, {0, 2, 0}}}}) {
        SCOPED_TRACE(model);
        Quality::Current().shadowDistance = shadowDistance;
        const auto kept = place("studio.block", {6, 4, -3});  // in the middle cascade
        const auto moving = place(model, way.front());
        const int whole = frame(false).first;
        frame(true);
        const int still = frame(true).first;
        for (const Vector3& to : way | std::views::drop(1)) {
            moving->GetTransform()->SetPosition(to);
            const auto [triangles, first] = frame(true);
            const std::vector<uint8_t> next = frame(true).second;
            EXPECT_LT(triangles, whole) << "the middle cascade is kept";
            const std::vector<uint8_t> moved = frame(false).second;
            if (triangles > still)
                EXPECT_TRUE(first == moved) << "a stale shadow on the way to " << to.x << ", " << to.z;
            EXPECT_TRUE(next == moved) << "a stale shadow is left on the way to " << to.x << ", " << to.z;
            frame(true);
        }
        DestroyNow(kept);
        DestroyNow(moving);
    }
}

// Where one caster moves in a cascade that holds others apart from it, only the part that its shadow covers, where it
// was and where it is, is cleared and drawn again: what lies elsewhere is kept and not sent again.
TEST_F(Studio, ACasterThatMovesDrawsAgainOnlyItsPartOfTheCascade) {
    world.WriteContent("models/ball.yaml", "solids: [{sphere: 3}]");
    world.WriteContent("models/drum.yaml", "solids: [{cylinder: [1, 1], sides: 6}]");
    Scenes::Find<Mesh>()->castShadows = false;  // the floor, which would cast into every cascade
    Quality::SetLevel(Quality::Low);
    Quality::Current().shadowDistance = 15.0f;  // so that both lie in the first cascade
    const auto ball = world.Place("{Mesh: {model: ball, glow: 1}}");
    const auto drum = world.Place("{Mesh: {model: drum, glow: 1}}");
    const auto frame = [&](bool keep) { return DrawKeepingShadows(keep); };
    // Of the frames that follow a move, the most triangles drawn into the map; the picture is the one that drawing
    // it whole gives.
    const auto drawnAfter = [&](Vector3 drumTo, Vector3 ballTo) {
        drum->GetTransform()->SetPosition(drumTo);
        ball->GetTransform()->SetPosition(ballTo);
        const int still = (frame(true), frame(true).first);
        drum->GetTransform()->SetPosition(drumTo + Vector3(0.2f, 0.0f, 0.0f));
        ball->GetTransform()->SetPosition(ballTo + (ballTo == Vector3(-2, 4, -3) ? Zero : Vector3(0.2f, 0.0f, 0.0f)));
        const int drawn = std::max(frame(true).first, frame(true).first) - still;
        EXPECT_TRUE(frame(true).second == frame(false).second) << "a stale shadow";
        return drawn;
    };
    const int drumAlone = drawnAfter({2, 4, 4}, {-2, 4, -3});
    const int both = drawnAfter({2, 4, 4}, {-2, 4, -2});
    EXPECT_GT(drumAlone, 0);
    EXPECT_LT(drumAlone, both) << "the ball, apart from the drum, is not drawn again";
    EXPECT_LT(ColorAt({6.2f, 0.0f, 4.0f}).r, ColorAt({6.2f, 0.0f, 8.0f}).r - 0.2f) << "the drum's shadow falls";

    // Where the drum leaves the part that it covered, by a long step, a turn, a drop or giving way to another, its old
    // shadow goes with it.
    const std::vector<std::pair<const char*, std::function<void()>>> moves{
        {"a step", [&] { drum->GetTransform()->SetPosition({4.5f, 4, 4}); }},
        {"a turn", [&] { drum->GetTransform()->SetEulerAngles({0, 0, 60}); }},
        {"a drop", [&] { drum->GetTransform()->SetPosition({4.5f, 3, 4}); }},
        // One copy of the model for another, elsewhere: as many copies as before.
        {"a swap",
         [&] {
             DestroyNow(drum);
             world.Place("{position: [4.5, 3, 2.5], Mesh: {model: drum, glow: 1}}");
         }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        const int still = (frame(true), frame(true).first);
        move();
        const auto [triangles, kept] = frame(true);
        EXPECT_LT(triangles - still, both) << "only the drum's part is drawn again";
        EXPECT_TRUE(kept == frame(false).second) << "a stale shadow";
    }
}

// On either level the cascades beyond the first take turns, one a frame, to be drawn again for what moved in them:
// until its turn a cascade shows its shadows where their casters were, and after it where they are. What only sways in
// the wind waits for every other turn, and longer where a texel is wider.
TEST_F(Studio, TheFarCascadesTakeTurnsToShowWhatMovedInThem) {
    Scenes::Find<Mesh>()->castShadows = false;  // the floor, which would cast into every cascade
    camera->fieldOfView = 90.0f;                // so that both shadows are in view
    const Vector3 middleFrom(6, 4, -3), middleTo(6, 4, 1), farFrom(-6, 4, -3), farTo(-6, 4, 5);
    const auto middle = world.Place("{Mesh: {model: studio.block, glow: 1}}");
    const auto far = world.Place("{Mesh: {model: studio.block, glow: 1}}");
    // Where the far block's shadow falls at first, on a slab of its own, which looks shadows up only where one may
    // fall.
    world.WriteContent("models/slab.yaml", "solids: [{box: [3, 0.2, 3]}]");
    world.WriteContent("models/bush.yaml", "solids: [{box: 2, sway: 1}]");
    world.Place("{position: [-1.5, 0.1, -3], Mesh: {model: slab, castShadows: false}}");
    const auto place = [&](Vector3 middleAt, Vector3 farAt) {
        middle->GetTransform()->SetPosition(middleAt);
        far->GetTransform()->SetPosition(farAt);
    };
    const auto frame = [&](bool keep) { return DrawKeepingShadows(keep); };
    // Whether the shadow of a block at that place darkens the floor, well clear of where the block itself is seen.
    const auto shaded = [&](const std::vector<uint8_t>& picture, Vector3 block) {
        const Vector2Int pixel(camera->WorldToScreenPoint({block.x + 4.5f, 0.0f, block.z}));
        return picture[((127 - pixel.y) * 128 + pixel.x) * 4] < 160;
    };
    std::vector<int> swayGaps;  ///< of each level, the frames between two that draw what sways
    for (int level : {Quality::Low, Quality::High}) {
        SCOPED_TRACE(level);
        Quality::SetLevel(level);
        Quality::Current().shadowDistance = 30.0f;  // so that one block is in the middle cascade, the other in the far
        place(middleTo, farTo);
        const std::vector<uint8_t> moved = frame(false).second;
        place(middleFrom, farFrom);
        frame(true);
        const auto [kept, before] = frame(true);
        EXPECT_TRUE(shaded(before, middleFrom) && shaded(before, farFrom));
        EXPECT_FALSE(shaded(before, middleTo) || shaded(before, farTo));

        place(middleTo, farTo);
        const auto [firstTriangles, first] = frame(true);
        const auto [secondTriangles, second] = frame(true);
        EXPECT_GT(firstTriangles, kept);
        const bool middleFirst = shaded(first, middleTo);
        EXPECT_NE(shaded(first, middleFrom), middleFirst) << "the middle block's shadow is in one place";
        EXPECT_NE(shaded(first, farTo), middleFirst) << "only one of them is drawn again in the first frame";
        EXPECT_EQ(shaded(first, farFrom), middleFirst) << "the far block's shadow is where it was";
        EXPECT_GT(secondTriangles, kept) << "the other is drawn again in the next";
        EXPECT_TRUE(second == moved) << "a stale shadow is left after the turn";
        EXPECT_EQ(frame(true).first, kept);

        // What moves in the far cascade every frame is drawn again in every other one.
        std::vector<bool> drawn;
        for (int step = 1; step <= 6; step++) {
            far->GetTransform()->SetPosition(farTo + Vector3(0, 0, step * 0.25f));
            drawn.push_back(frame(true).first > kept);
        }
        EXPECT_EQ(std::ranges::count(drawn, true), 3);
        EXPECT_TRUE(std::ranges::adjacent_find(drawn) == drawn.end()) << "it waits for its turn";

        // What only sways in the wind there waits for every other turn, and until it may have swayed by a share of a
        // texel.
        const auto bush = world.Place("{position: [-6, 3, -3], Mesh: {model: bush}}");
        frame(true);
        const int still = frame(true).first;
        std::vector<int> swayed;
        for (int step = 0; step < 40; step++) {
            world.RunFrames(1);
            if (frame(true).first > still) swayed.push_back(step);
        }
        ASSERT_GE(swayed.size(), 2);
        swayGaps.push_back(swayed[1] - swayed[0]);
        EXPECT_EQ(swayGaps.back() % 4, 0) << "it waits for every other turn at least";
        DestroyNow(bush);

        // A cascade that the camera moved is read where it lies now, so none waits for its turn then.
        camera->GetTransform()->SetPosition({0.5f, 20.0f, 0.0f});
        const std::vector<uint8_t> aside = frame(true).second;
        EXPECT_TRUE(aside == frame(false).second) << "a shadow stands where the camera left it";
        camera->GetTransform()->SetPosition({0, 20, 0});
    }
    EXPECT_GT(swayGaps[0], swayGaps[1]) << "the low level's coarser texels wait longer";
}

namespace {

/// Bushes swaying in the middle and the far cascade, seen from above, over a floor lit from the side: the objects of
/// the scene.
constexpr std::array<const char*, 4> SwayingBushes = {
    "{Mesh: {model: studio.floor, castShadows: false}, Environment: {sky: {sunHeading: -90, sunElevation: 45}}}",
    "{position: [0, 20, 0], rotation: [90, 0, 0], Camera: {background: black, fieldOfView: 90}}",
    "{position: [-6, 3, -3], Mesh: {model: bush}}",
    "{position: [6, 3, -3], Mesh: {model: bush}}",
};

/// Writes the models of `SwayingBushes`, and sets the size and the level that they are drawn at.
void PrepareSwayingBushes(Testing::World& world) {
    Screen::SetSize(128, 128);
    world.WriteContent("models/studio.yaml", "parts: {floor: [{box: [30, 1, 30], at: [0, -0.5, 0]}]}");
    world.WriteContent("models/bush.yaml", "solids: [{box: 2, sway: 1}]");
    Quality::SetLevel(Quality::High);
    Quality::Current().shadowDistance = 30.0f;
}

/// The pictures of the next `count` frames, each run and drawn.
std::vector<std::vector<uint8_t>> DrawnFrames(Testing::World& world, int count) {
    std::vector<std::vector<uint8_t>> pictures;
    for (int step = 0; step < count; step++) {
        world.RunFrames(1);
        world.App().Draw();
        pictures.push_back(Window::Capture().rgba);
    }
    return pictures;
}

/// Fails for each of `pictures` that differs from the same frame of `expected`, naming the case and the frame.
void ExpectSamePictures(const std::vector<std::vector<uint8_t>>& pictures,
                        const std::vector<std::vector<uint8_t>>& expected, const std::string& what) {
    ASSERT_EQ(pictures.size(), expected.size()) << what;
    for (std::size_t step = 0; step < pictures.size(); step++) {
        EXPECT_TRUE(pictures[step] == expected[step]) << what << ", frame " << step << " after";
    }
}

/// `SwayingBushes` for 40 frames after 10, with as many frames held between: the clock stands still in them while the
/// world is drawn unseen, and in the one after them where it shows again, as under a loading screen that holds and
/// then goes.
std::vector<std::vector<uint8_t>> SwayingShadowsAfterAHold(int heldFrames) {
    Testing::World world;
    PrepareSwayingBushes(world);
    for (const char* object : SwayingBushes) world.Place(object);
    DrawnFrames(world, 10);
    Time::SetScale(0);
    for (int held = 0; held < heldFrames; held++) {
        world.RunFrames(1);
        HideWorld();
        world.App().Draw();
    }
    if (heldFrames > 0) {
        world.RunFrames(1);
        Time::SetScale(1);
        world.App().Draw();
    }
    Time::SetScale(1);
    return DrawnFrames(world, 40);
}

/// `SwayingBushes` in a scene of their own, loaded once and drawn `drawnBefore` times, then loaded again: the 40
/// frames that follow.
std::vector<std::vector<uint8_t>> SwayingShadowsAfterAScene(int drawnBefore) {
    Testing::World world;
    PrepareSwayingBushes(world);
    world.WriteContent("scenes/bushes.yaml", fmt::format("objects: [{}]", fmt::join(SwayingBushes, ", ")));
    Scenes::LoadNow("bushes");
    for (int frame = 0; frame < drawnBefore; frame++) world.App().Draw();
    Scenes::LoadNow("bushes");
    return DrawnFrames(world, 40);
}

}  // namespace

// Frames that stand still under a loading screen, and the one where it starts to go, leave the cascades' turns as they
// were: what follows is drawn as though they had not been.
TEST(Diorama, FramesHeldStillUnderALoadingScreenLeaveTheShadowsThatFollowAsTheyWere) {
    const auto unheld = SwayingShadowsAfterAHold(0);
    for (int held : {1, 2, 3}) {
        ExpectSamePictures(SwayingShadowsAfterAHold(held), unheld, fmt::format("{} held", held));
    }
}

// How many frames the scene before drew, as a loading screen that waits on the wall clock decides, leaves the far
// cascades' turns where they would be: what sways in the wind in them is drawn at the same times, and the same picture
// shows.
TEST(Diorama, FramesDrawnBeforeASceneLeaveItsShadowsAsTheyWouldBe) {
    const auto first = SwayingShadowsAfterAScene(4);
    for (int drawnBefore : {5, 6, 7}) {
        ExpectSamePictures(SwayingShadowsAfterAScene(drawnBefore), first, fmt::format("{} drawn before", drawnBefore));
    }
}

// The device keeps the copies that a model was last drawn with; whatever changes must show in the very next frame.
TEST_F(Studio, CopiesThatMoveOrChangeAreDrawnAnewInTheNextFrame) {
    const auto left = world.Place("{position: [-4, 2, 0], Mesh: {model: studio.block, color: '#FF0000', glow: 1}}");
    const auto right = world.Place("{position: [4, 2, 0], Mesh: {model: studio.block, color: '#FF0000', glow: 1}}");
    const auto shows = [&](Vector3 top, Color color) {
        EXPECT_THAT(ColorAt(top), IsColor(color)) << top.x << ", " << top.z;
    };
    shows({-4, 3, 0}, Color::Red);
    shows({4, 3, 0}, Color::Red);

    left->GetTransform()->SetPosition({-4, 2, 5});
    shows({-4, 3, 5}, Color::Red);
    EXPECT_GT(ColorAt({-4, 3, 0}).g, 0.5f) << "the block is still drawn where it was";
    left->Get<Mesh>()->color = Color::Blue;
    shows({-4, 3, 5}, Color::Blue);
    right->Get<Mesh>()->SetEnabled(false);
    EXPECT_GT(ColorAt({4, 3, 0}).g, 0.5f) << "a hidden block is still drawn";
    shows({-4, 3, 5}, Color::Blue);
    right->Get<Mesh>()->SetEnabled(true);
    shows({4, 3, 0}, Color::Red);
    shows({-4, 3, 5}, Color::Blue);
}

// A world in which nothing changes is drawn once, and its picture is shown again until anything that it is drawn from
// changes: then it is drawn anew in that frame, at either level, straight into the frame or through edge smoothing,
// whose picture is kept as it was shown.
TEST_F(Studio, AStillWorldIsDrawnOnceAndWhateverChangesInItAnew) {
    world.WriteContent("models/other.yaml", "solids: [{box: [1, 3, 1]}]");
    const auto block = world.Place("{position: [-2, 4, 3], Mesh: {model: studio.block, color: '#FF0000'}}");
    const auto lamp = world.Place("{position: [3, 2, -3], Light: {color: '#0000FF', intensity: 3, range: 6}}");
    const Ref<Environment> environment = Scenes::Find<Environment>();
    // The triangles of the world, and apart from them those that showed its picture on the frame, as many as the edge
    // smoothing takes.
    struct Drawn {
        int world = 0;
        int shown = 0;
    };
    PassTimes::SetEnabled(true);
    const auto frame = [&] {
        PassTimes::Take();
        world.App().Draw();
        Drawn drawn{.world = FrameCounters::Current().triangles};
        for (const PassTimes::Spent& spent : PassTimes::Take()) {
            if (spent.pass == "merge") drawn.shown += spent.triangles;
        }
        drawn.world -= drawn.shown;
        return std::pair(drawn, Window::Capture().rgba);
    };
    // A picture drawn whole, the shadow map with it, from the world as it is now.
    const auto drawnWhole = [&] {
        Quality::Current().keepShadows = false;
        const std::vector<uint8_t> picture = frame().second;
        Quality::Current().keepShadows = true;
        return picture;
    };
    // Each made once in each way of drawing, the second time back as it was.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> changes{
        {"a moved block", [&](bool back) { block->GetTransform()->SetPosition({back ? -2 : 2, 4, back ? 3 : -1}); }},
        {"its colour", [&](bool back) { block->Get<Mesh>()->color = back ? Color::Red : Color::Blue; }},
        {"another model in its place",
         [&](bool back) { block->Get<Mesh>()->SetModel(Model::Load(back ? "studio.block" : "other")); }},
        {"a lamp's light", [&](bool back) { lamp->Get<Light>()->intensity = back ? 3.0f : 1.0f; }},
        {"the sun", [&](bool back) { environment->sky.sunElevation = back ? 45.0f : 60.0f; }},
        {"the camera", [&](bool back) { camera->GetTransform()->SetPosition({back ? 0 : 1, 20, 0}); }},
        {"the render scale",
         [&](bool) {
             float& scale = Quality::Current().renderScale;
             scale = scale == 1.0f ? 0.5f : 1.0f;
         }},
    };
    // Straight into the frame, stretched over it, smoothed, smoothed and stretched, and merged from several samples.
    struct Drawing {
        const char* name;
        int level;
        float scale;
        int samples;
    };
    const Drawing drawings[] = {{"low", Quality::Low, 1.0f, 1},
                                {"low, scaled", Quality::Low, 0.5f, 1},
                                {"high", Quality::High, 1.0f, 1},
                                {"high, scaled", Quality::High, 0.5f, 1},
                                {"samples", Quality::Low, 1.0f, 4}};
    bool back = false;
    for (const Drawing& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        Quality::SetLevel(drawing.level);
        Quality::Current().renderScale = drawing.scale;
        Quality::Current().samples = drawing.samples;
        // The far cascades of the shadow map take turns to be drawn again first.
        const auto settle = [&] {
            for (int settling = 0; settling < 4; settling++) frame();
        };
        for (const auto& [change, make] : changes) {
            SCOPED_TRACE(change);
            settle();
            const auto [drawn, still] = frame();
            EXPECT_EQ(drawn.world + drawn.shown, 0);
            EXPECT_TRUE(still == drawnWhole()) << "the kept picture is not the one drawn whole";
            settle();
            make(back);
            const auto [redrawn, changed] = frame();
            EXPECT_GT(redrawn.world, 0) << "only shown again";
            EXPECT_FALSE(changed == still);
            EXPECT_TRUE(changed == drawnWhole());
        }
        back = !back;
    }
    Quality::SetLevel(Quality::High);

    // A frame a pixel wider is shown the same scaled picture, stretched over it anew rather than as it was kept.
    Quality::Current().renderScale = 0.5f;
    for (int settling = 0; settling < 5; settling++) frame();
    Screen::SetSize(129, 128);
    const auto [drawn, wider] = frame();
    EXPECT_EQ(drawn.world, 0) << "the picture is to be smoothed again, not drawn";
    EXPECT_GT(drawn.shown, 0) << "the picture is to be smoothed again, not stretched as it was kept";
    EXPECT_TRUE(wider == drawnWhole());
    Screen::SetSize(128, 128);
    Quality::Current().renderScale = 1.0f;

    // What sways in the wind moves with the time alone.
    world.WriteContent("models/bush.yaml", "solids: [{box: 2, sway: 1}]");
    world.Place("{position: [4, 3, -4], Mesh: {model: bush}}");
    for (int step = 0; step < 4; step++) {
        world.RunFrames(1);
        EXPECT_GT(frame().first.world, 0) << "frame " << step;
    }
    PassTimes::SetEnabled(false);
}

// The picture kept at the level that draws straight into the frame is given back at a level that draws through
// buffers of its own, which hold their own picture, once the world moves there.
TEST_F(Studio, APictureKeptAtOneLevelIsGivenBackAtAnother) {
    const auto deviceBytesAtHighAfter = [&](bool stillAtLow) {
        Quality::SetLevel(Quality::Low);
        for (int frame = 0; frame < 5; frame++) {
            if (!stillAtLow) camera->GetTransform()->SetPosition({0.1f * frame, 20, 0});
            world.App().Draw();
        }
        Quality::SetLevel(Quality::High);
        for (int frame = 0; frame < 5; frame++) {
            camera->GetTransform()->SetPosition({0.1f * frame, 20, 1});
            world.App().Draw();
        }
        return DeviceMemory::Current().TotalBytes();
    };
    const int64_t afterMoving = deviceBytesAtHighAfter(false);
    EXPECT_EQ(deviceBytesAtHighAfter(true), afterMoving);
    EXPECT_EQ(deviceBytesAtHighAfter(false), afterMoving);

    // Once the world stands still there, the picture as shown is kept beside the stage's, in colour alone, and given
    // back again in the first frame in which the world moves, not made anew in each.
    for (int frame = 0; frame < 5; frame++) world.App().Draw();
    EXPECT_EQ(DeviceMemory::Current().TotalBytes() - afterMoving, int64_t{128} * 128 * 4);
    camera->GetTransform()->SetPosition({0, 20, 2});
    world.App().Draw();
    EXPECT_EQ(DeviceMemory::Current().TotalBytes(), afterMoving);
}

// An interface that stays the same over a still world is drawn once more and then shown as it was, until anything
// in the world or in the interface changes.
TEST_F(Studio, AStillInterfaceIsShownAsItWasUntilAnythingUnderItOrInItChanges) {
    const auto block = world.Place("{position: [-2, 4, 3], Mesh: {model: studio.block, color: '#FF0000'}}");
    const auto canvas = world.Place("{rect: stretch, Canvas: {}}");
    const auto box = world.Place("{rect: {anchor: bottom-left, size: 40}, Image: {sprite: solid, color: '#0F0'}}",
                                 canvas->GetTransform());
    const auto words = world.Place("{rect: {anchor: top, height: 40}, Label: {text: Still, size: 30, minScale: 1}}",
                                   canvas->GetTransform());
    PassTimes::SetEnabled(true);
    // The interface's triangles, and the picture.
    const auto frame = [&] {
        const int drawn = TrianglesOf("canvas");
        return std::pair(drawn, Window::Capture().rgba);
    };
    // A change shows in its first frame, which draws what changed unless it only took away what lay on top. Once the
    // world under it is kept, and the interface has stayed the same for a frame, nothing is drawn, and the picture
    // stays as it was shown.
    const auto expectShownThenKept = [&](const std::vector<uint8_t>& before, bool drawsAnew = true) {
        const auto [drawn, changed] = frame();
        if (drawsAnew) EXPECT_GT(drawn, 0);
        EXPECT_NE(changed, before);
        int frames = 0;
        for (int kept = 0; kept < 3 && frames < 20; frames++) {
            const auto [interface, picture] = frame();
            EXPECT_EQ(picture, changed);
            if (FrameCounters::Current().triangles > 0) {
                EXPECT_EQ(kept, 0) << "drawn again once kept";
            } else {
                EXPECT_EQ(interface, 0);
                kept++;
            }
        }
        EXPECT_LT(frames, 20) << "never kept";
        return changed;
    };
    std::vector<uint8_t> shown = expectShownThenKept({});
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"a colour", [&] { box->Get<Image>()->SetColor(Color::Blue); }},
        {"words, with new letters in the atlas", [&] { words->Get<Label>()->SetText("Moved"); }},
        {"a graphic moved", [&] { box->GetTransform()->SetPosition({10, 10, 0}); }},
        {"the world", [&] { block->GetTransform()->SetPosition({2, 4, -3}); }},
        {"the frame's size", [&] { Screen::SetSize(120, 128); }},
        {"the level", [&] { Quality::SetLevel(Quality::Low); }},
        {"a graphic gone", [&] { DestroyNow(box); }},
    };
    for (const auto& [change, apply] : changes) {
        SCOPED_TRACE(change);
        apply();
        shown = expectShownThenKept(shown);
    }

    // A camera's picture may change in a frame in which nothing else does: an interface that shows one is drawn in
    // every frame.
    const auto view = world.Place(R"({rect: {anchor: bottom-right, size: 40}, CameraImage: {},
        UIRawImageFromCamera: {image: ., cameraRoot: Eye, camera: Eye},
        children: [{name: Eye, active: false, Camera: {background: '#00F'}}]})",
                                  canvas->GetTransform());
    frame();
    frame();
    const auto [drawn, blue] = frame();
    EXPECT_GT(drawn, 0);
    Ref<Camera> eye;
    for (Camera* each : Roster<Camera>::All()) {
        if (each->target) eye = each;
    }
    ASSERT_TRUE(eye);
    eye->background = Color::Red;
    EXPECT_NE(frame().second, blue);
    DestroyNow(view);
    expectShownThenKept(blue, /*drawsAnew=*/false);
}

// A graphic that moves on top of a still interface, as a spinner turns, is drawn alone over the picture kept of all
// that lies under it, which shows what drawing the whole interface would; a bar under it that changes for a frame is
// drawn again until it has stayed as it is for one, and kept from then on.
TEST_F(Studio, WhatMovesOnTopOfAStillInterfaceIsDrawnAloneOverAPictureOfWhatLiesUnderIt) {
    const auto block = world.Place("{position: [-2, 4, 3], Mesh: {model: studio.block, color: '#FF0000'}}");
    const auto canvas = world.Place("{rect: stretch, Canvas: {}}");
    world.Place("{rect: {size: 100}, Image: {sprite: solid, color: ['#1E252B', 0.92]}}", canvas->GetTransform());
    world.Place("{rect: {anchor: top, height: 40}, Label: {text: Searching, size: 24, minScale: 1}}",
                canvas->GetTransform());
    const auto bar = world.Place("{rect: {anchor: bottom, height: 10}, Image: {sprite: solid, color: '#00FF00'}}",
                                 canvas->GetTransform());
    const auto spinner =
        world.Place("{rect: {size: 48}, Image: {sprite: solid, color: ['#F39A1E', 0.8]}}", canvas->GetTransform());
    PassTimes::SetEnabled(true);
    // The interface's triangles, and the picture.
    const auto frame = [&] {
        const int drawn = TrianglesOf("canvas");
        return std::pair(drawn, Window::Capture().rgba);
    };
    for (int settling = 0; settling < 5; settling++) frame();
    struct Turn {
        float degrees;
        Color bar;
        bool spinnerAlone;  ///< Only the spinner's triangles are drawn.
    };
    const std::array<Turn, 5> Turns{{
        {10, Color::Green, false},  // what lies under the spinner is kept from here on
        {35, Color::Green, true},
        {80, Color::Blue, false},   // the bar changes under it
        {125, Color::Blue, false},  // and is kept, once it has stayed as it is for a frame
        {170, Color::Blue, true},
    }};
    std::vector<std::pair<int, std::vector<uint8_t>>> turning;
    for (const Turn& turn : Turns) {
        bar->Get<Image>()->SetColor(turn.bar);
        spinner->GetTransform()->SetLocalEulerAngles({0, 0, turn.degrees});
        turning.push_back(frame());
    }
    // Each turn drawn anew with all of the interface, under a world that has just come back, which nothing kept.
    for (size_t index = 0; index < Turns.size(); index++) {
        SCOPED_TRACE(fmt::format("turned {} degrees", Turns[index].degrees));
        bar->Get<Image>()->SetColor(Turns[index].bar);
        spinner->GetTransform()->SetLocalEulerAngles({0, 0, Turns[index].degrees});
        block->GetTransform()->SetPosition({2, 4, -3});
        frame();
        block->GetTransform()->SetPosition({-2, 4, 3});
        const auto [all, whole] = frame();
        EXPECT_TRUE(turning[index].second == whole) << "shown as the whole interface would be";
        if (Turns[index].spinnerAlone) {
            EXPECT_EQ(turning[index].first, 2) << "of " << all;
        } else {
            EXPECT_GT(turning[index].first, 2);
        }
    }
    PassTimes::SetEnabled(false);
}

// The picture kept as it was shown has no depth: a still world shown next at the level that draws straight into the
// frame is drawn there as if it were new.
TEST_F(Studio, AStillWorldKeptAtTheHighLevelIsDrawnWholeAtTheLow) {
    world.Place("{position: [-2, 4, 3], Mesh: {model: studio.block, color: '#FF0000'}}");
    const auto still = [&](int level) {
        Quality::SetLevel(level);
        for (int frame = 0; frame < 5; frame++) world.App().Draw();
        return Window::Capture().rgba;
    };
    const std::vector<uint8_t> low = still(Quality::Low);
    still(Quality::High);
    EXPECT_TRUE(still(Quality::Low) == low);
}

// A still world at a level chosen over it, as in the settings, is drawn into the picture that keeps it from its first
// frame on, and never straight into the frame as well: the renderer compiles each new program of the level for the
// buffers that it is drawn into.
TEST_F(Studio, AStillWorldAtAChosenLevelIsDrawnOnlyIntoThePictureThatKeepsIt) {
    world.Place("{position: [-2, 4, 3], Mesh: {model: studio.block, color: '#FF0000'}}");
    PassTimes::SetEnabled(true);
    const auto frameKept = [&] {
        PassTimes::Take();
        world.App().Draw();
        return std::ranges::any_of(PassTimes::Take(),
                                   [](const PassTimes::Spent& spent) { return spent.pass == "kept"; });
    };
    for (int frame = 0; frame < 5; frame++) world.App().Draw();
    Quality::SetLevel(Quality::Low);
    for (int frame = 0; frame < 5; frame++) EXPECT_TRUE(frameKept()) << "frame " << frame << " at the low level";
    const std::vector<uint8_t> shown = Window::Capture().rgba;

    // Drawn as the same world is where it was first seen at that level.
    camera->GetTransform()->SetPosition({0, 20, 1});
    world.App().Draw();
    camera->GetTransform()->SetPosition({0, 20, 0});
    EXPECT_FALSE(frameKept()) << "a world that moved is drawn straight into the frame";
    for (int frame = 0; frame < 5; frame++) world.App().Draw();
    EXPECT_TRUE(Window::Capture().rgba == shown);
    PassTimes::SetEnabled(false);
    Quality::SetLevel(Quality::High);
}

TEST_F(Studio, AnOutlineShowsEitherTheVisibleOrTheHiddenParts) {
    const auto block =
        world.Place("{position: [0, 1, 0], Mesh: {model: studio.block}, MeshOutline: {color: '#00FF00', width: 40}}");
    EXPECT_THAT(ColorAt({-1.3f, 2, 0}), IsColor(Color::Green));
    EXPECT_GT(ColorAt({0, 2, 0}).r, 0.9f);

    block->Get<MeshOutline>()->mode = MeshOutline::Mode::Hidden;
    EXPECT_GT(ColorAt({-1.3f, 2, 0}).r, 0.9f);
    block->GetTransform()->SetPosition({0, -3, 0});
    EXPECT_THAT(ColorAt({-1.3f, -2, 0}), IsColor(Color::Green));
}

TEST_F(Studio, LampsAndFiresLightOnlyWhatIsNear) {
    const Ref<Mesh> floor = Scenes::Find<Mesh>();
    floor->color = Color::Gray;
    const Vector3 unlit = ColorAt(Zero);
    world.Place("{position: [4, 3, 0], rotation: [90, 0, 0], Light: {color: '#0000FF', intensity: 3, spotAngle: 60}}");
    floor->SetProperty("_Fire_Color", Color{255, 0, 0, 255});
    floor->SetProperty("_Fire_Position", Vector4(-4, 0, 0, 0));
    floor->SetProperty("_Fire_Radius", 2.0f);
    EXPECT_GT(ColorAt({4, 0, 0}).b, unlit.b + 0.2f);
    EXPECT_GT(ColorAt({-4, 0, 0}).r, unlit.r + 0.2f);
    EXPECT_THAT(ColorAt(Zero), IsNear(unlit, 0.01f));
}

TEST_F(Studio, SpritesFollowTheirOrderAndDebugLinesTheirTime) {
    world.Place("{position: [0, 2, 0], WorldSprite: {color: '#FF0000', size: [4, 4], billboard: true}}");
    world.Place("{position: [0, 1, 0], WorldSprite: {color: '#0000FF80', size: [4, 4], billboard: true, order: 1}}");
    EXPECT_THAT(ColorAt(Zero), IsColor({0.5f, 0.0f, 0.5f}));

    DebugDraw::SetEnabled(true);
    DebugDraw::Line({-7, 0, 5}, {7, 0, 5}, Color::Green, 0.5f);
    world.Run(0.4f);
    EXPECT_LT(ColorAt({0, 0, 5}).r, 0.5f);
    world.Run(0.2f);
    EXPECT_GT(ColorAt({0, 0, 5}).r, 0.9f);
}

// Rain and other long runs of plain quads are drawn by a call of their own, which must keep their place in the order.
TEST_F(Studio, ALongRunOfPlainQuadsKeepsItsPlaceAmongTheSprites) {
    for (int i = 0; i < 30; i++) {
        world.Place(
            fmt::format("{{position: [0, {}, 0], WorldSprite: {{color: '#FF0000', size: [4, 4], billboard: true}}}}",
                        2.0f + i * 0.01f));
    }
    world.WriteContent("sprites/square.svg",
                       R"(<svg viewBox="0 0 8 8"><rect width="8" height="8" fill="#fff"/></svg>)");
    world.Place(
        "{position: [0, 1, 0], WorldSprite: {sprite: square, color: '#0000FF80', size: [4, 4], billboard: true, "
        "order: 1}}");
    world.Place("{position: [4, -3, 0], WorldSprite: {color: '#00FF00', size: [2, 2], billboard: true, onTop: true}}");
    EXPECT_THAT(ColorAt(Zero), IsColor({0.5f, 0.0f, 0.5f}));
    EXPECT_THAT(ColorAt({4, 0, 0}), IsColor(Color::Green)) << "below the floor, but on top";
}

// The sprites' sheet holds only the rows that sprites have taken. Sprites first seen in the same frame fill a row and
// start another: the sheet grows, and every sprite, those before the growth included, is drawn from its own square.
TEST_F(Studio, TheSpriteSheetGrowsAsSpritesTakeRowsAndEachKeepsItsSquare) {
    world.Place("{position: [0, 1, 0], WorldSprite: {color: '#FFFFFF', size: [1, 1], billboard: true}}");
    world.App().Draw();
    const int64_t before = DeviceMemory::Current().textures.bytes;

    std::vector<std::pair<Vector3, Color>> sprites;
    for (int i = 0; i < 12; i++) {
        const uint32_t rgb = (40 + 17 * i) << 16 | (250 - 19 * i) << 8 | (i % 2 ? 220 : 30);
        world.WriteContent(
            fmt::format("sprites/tile{}.svg", i),
            fmt::format(R"(<svg viewBox="0 0 8 8"><rect width="8" height="8" fill="#{:06X}"/></svg>)", rgb));
        const Vector3 at(-6.0f + 4.0f * (i % 4), 1.0f, -4.0f + 4.0f * (i / 4));
        world.Place(
            fmt::format("{{position: [{}, {}, {}], WorldSprite: {{sprite: tile{}, size: [2, 2], billboard: true}}}}",
                        at.x, at.y, at.z, i));
        sprites.emplace_back(at, Color::FromHex(rgb));
    }
    for (const auto& [at, color] : sprites) EXPECT_THAT(ColorAt(at), IsColor(color)) << "at " << at.x << ", " << at.z;
    EXPECT_GT(DeviceMemory::Current().textures.bytes, before) << "the sheet took a row";
}

TEST_F(Studio, ALodGroupShowsOneLevelAndCopiesShareADrawCall) {
    const auto group = world.Place(R"(
LodGroup: {size: 2, levels: [{object: Fine, minHeight: 0.1}, {object: Coarse}]}
children:
  - {name: Fine, Mesh: {model: studio.block, color: "#FF0000", glow: 1, castShadows: false}}
  - {name: Coarse, scale: 0.9, Mesh: {model: studio.block, color: "#0000FF", glow: 1, castShadows: false}}
)");
    EXPECT_THAT(ColorAt(Zero), IsColor(Color::Red));
    camera->fieldOfView = 70.0f;
    EXPECT_THAT(ColorAt(Zero), IsColor(Color::Blue));

    const FrameCounters before = FrameCounters::Current();
    Quality::Current().keepShadows = false;  // the floor's shadow is drawn again, as in the frame before
    for (float x : {3.0f, 6.0f, 500.0f}) Instantiate(group, Right * x, Identity);
    world.App().Draw();
    EXPECT_EQ(FrameCounters::Current().drawCalls, before.drawCalls);
    // The block right below the camera turns only its top to it. In one call with the copies beside it, whose sides
    // towards the camera face it too, each sends its top and that side; the copy far away is not drawn.
    EXPECT_EQ(FrameCounters::Current().triangles, before.triangles - 2 + 3 * 4);
}

// A solid sends only the faces that may turn towards the camera, which the device would cull, and as the camera goes
// round it those that come to face it are drawn; a mirrored copy's faces turn the same way.
TEST_F(Studio, SolidsSendOnlyTheFacesThatMayTurnTowardsTheCamera) {
    world.Place("{position: [0, 1, 0], Mesh: {model: studio.block, color: '#FF0000', glow: 1, castShadows: false}}");
    world.Place(
        "{position: [0, 1, -6], scale: [-1, 1, 1], Mesh: {model: studio.block, color: '#0000FF', glow: 1, "
        "castShadows: false}}");
    PassTimes::SetEnabled(true);
    struct Case {
        const char* from;
        Vector3 position;
        Vector3 rotation;
        int triangles;  ///< of the floor and the two blocks: each turns a face or two towards the camera
        Vector3 red;    ///< a point on a face of the red block that turns towards the camera
        Vector3 blue;
    };
    for (const auto& [from, position, rotation, triangles, red, blue] : {
             Case{"above", {0, 20, -3}, {90, 0, 0}, 2 + 4 + 4, {0, 2, 0}, {0, 2, -6}},
             Case{"the side", {16, 1, -3}, {0, -90, 0}, 4 + 4 + 4, {1, 1, 0}, {1, 1, -6}},
             Case{"above again", {0, 20, -3}, {90, 0, 0}, 2 + 4 + 4, {0, 2, 0}, {0, 2, -6}},
             Case{"the other side", {-16, 1, -3}, {0, 90, 0}, 4 + 4 + 4, {-1, 1, 0}, {-1, 1, -6}},
         }) {
        SCOPED_TRACE(from);
        camera->GetTransform()->SetPosition(position);
        camera->GetTransform()->SetRotation(Euler(rotation));
        EXPECT_EQ(TrianglesOf("models"), triangles);
        EXPECT_THAT(ColorAt(red), IsColor(Color::Red));
        EXPECT_THAT(ColorAt(blue), IsColor(Color::Blue));
    }
    PassTimes::SetEnabled(false);
}

// Close at hand, a model's faces go nearest first, so that the depth test spares the shading of those that they hide;
// farther off, they keep the order in which they were written. Where two faces lie in one plane the later one shows,
// which tells the orders apart: a small red square written after a large blue one, in front of the eye, shows only if
// the faces keep their order. How far off is measured in the world, whatever the model's scale.
TEST_F(Studio, AModelCloseAtHandSendsItsNearestFacesFirst) {
    world.WriteContent("models/ties.yaml",
                       "solids: [{box: [4, 2, 0.2], at: [0, 2, 10], color: '#0000FF'}, "
                       "{box: [1, 1, 0.2], at: [1.5, 2, 10], color: '#FF0000'}]");
    const Ref<Transform> ties = world.Place("{Mesh: {model: ties, glow: 1, castShadows: false}}")->GetTransform();
    struct Case {
        float scale;
        float distance;  ///< m in the world, from the eye to the faces in one plane
        Color shown;
    };
    for (const auto& [scale, distance, shown] : {Case{1.0f, 10.0f, Color::Blue},
                                                 {1.0f, 25.0f, Color::Red},
                                                 {2.0f, 30.0f, Color::Red},
                                                 {0.5f, 15.0f, Color::Blue}}) {
        SCOPED_TRACE(fmt::format("{} m off at scale {}", distance, scale));
        ties->SetLocalScale(Vector3(scale));
        const Vector3 middle = scale * Vector3(1.5f, 2.0f, 9.9f);
        camera->GetTransform()->SetPosition(middle - Vector3(0.0f, 0.0f, distance));
        camera->GetTransform()->SetRotation(Euler(Vector3(0.0f)));
        EXPECT_THAT(ColorAt(middle), IsColor(shown));
    }
}

// Only the faces turned from the sun cast, and the device would cull the others once it had shaded their corners, so
// they are not sent: of a block, the three faces that the sun lights are left out. Turned, stretched or mirrored, two
// copies of different turns in one call, and under a sun low in the sky, the blocks throw the very shadows of models
// built in their shapes.
TEST_F(Studio, ShadowsAreDrawnOnlyFromTheFacesTurnedFromTheSun) {
    Scenes::Find<Mesh>()->castShadows = false;  // the floor
    world.WriteContent("models/shapes.yaml", "parts: {stretched: [{box: [4, 4, 3]}], narrow: [{box: [2, 4, 3]}]}");
    PassTimes::SetEnabled(true);
    // The frame with these placed, and the triangles of its shadow map.
    const auto drawn = [&](const std::vector<std::string>& placings) {
        std::vector<Ref<SceneObject>> placed;
        for (const std::string& placing : placings) placed.push_back(world.Place(placing));
        const int triangles = TrianglesOf("shadows");
        std::vector<uint8_t> picture = Window::Capture().rgba;
        for (const Ref<SceneObject>& each : placed) DestroyNow(each);
        return std::pair{triangles, std::move(picture)};
    };
    const auto block = [](const char* pose, const char* model) {
        return fmt::format("{{{}, Mesh: {{model: {}, glow: 1}}}}", pose, model);
    };
    struct Case {
        const char* what;
        std::vector<std::string> copies;  ///< of the block
        std::vector<std::string> built;   ///< the same shapes, as models of their own, turned but neither stretched
                                          ///< nor mirrored
        int triangles;                    ///< that the copies cast, or 0 where they are not counted
        float sunElevation = 45.0f;
    };
    const char* stretched = "position: [-2, 2.2, 2], rotation: [0, 30, 0], scale: [2, 2, 1.5]";
    const char* turned = "position: [-2, 2.2, 2], rotation: [0, 30, 0]";
    for (const auto& [what, copies, built, triangles, sunElevation] : {
             Case{"turned", {block("position: [-2, 1.2, 2], rotation: [20, 30, 0]", "studio.block")}, {}, 3 * 2},
             Case{"stretched", {block(stretched, "studio.block")}, {block(turned, "shapes.stretched")}, 3 * 2},
             Case{"mirrored",
                  {block("position: [-2, 2.2, 2], rotation: [0, 30, 0], scale: [-1, 2, 1.5]", "studio.block")},
                  {block(turned, "shapes.narrow")},
                  3 * 2},
             Case{"two copies in one call",
                  {block(stretched, "studio.block"),
                   block("position: [1, 2.2, -4], rotation: [0, -50, 0], scale: [1.5, 2, 2]", "studio.block")},
                  {block(turned, "shapes.stretched"),
                   block("position: [1, 2.2, -4], rotation: [0, 40, 0]", "shapes.stretched")},
                  0},
             Case{"stretched under a low sun",
                  {block(stretched, "studio.block")},
                  {block(turned, "shapes.stretched")},
                  3 * 2,
                  6.0f},
         }) {
        SCOPED_TRACE(what);
        Scenes::Find<Environment>()->sky.sunElevation = sunElevation;
        const auto [cast, picture] = drawn(copies);
        if (triangles > 0) EXPECT_EQ(cast, triangles) << "of its six faces, those that the sun does not light";
        const std::vector<uint8_t> bare = drawn({}).second;
        const auto differing = [&](const std::vector<uint8_t>& other) {
            int count = 0;
            for (size_t i = 0; i < picture.size(); i++) count += std::abs(picture[i] - other[i]) > 8 ? 1 : 0;
            return count;
        };
        EXPECT_GT(differing(bare), 500) << "the blocks and their shadows show";
        if (!built.empty()) EXPECT_EQ(differing(drawn(built).second), 0) << "the shadows are whole";
    }
    PassTimes::SetEnabled(false);
}

// A block whose top sways, seen from above: its side far from the camera turns its back to it, unless a gust strong
// enough leans the top towards the camera. A wind that no gust makes turn it leaves that side out, and a gale sends it.
// As the gust sweeps through its whole swing, each copy, be it turned, stretched or mirrored, covers the same pixels as
// when it is drawn adding its light, which sends every face for the device to cull: the gale turns the far side only
// just towards the camera at its strongest, so that a bound any looser loses some of them.
TEST_F(Studio, WhatSwaysSendsOnlyTheFacesThatAGustMayTurnTowardsTheCamera) {
    world.WriteContent("models/cards.yaml",
                       "parts: {long: [{box: [2, 4, 6], sway: 1}], wide: [{box: [6, 4, 2], sway: 1}],"
                       " thin: [{box: [1, 4, 6], sway: 1}]}");
    const Ref<Mesh> floor = Scenes::Find<Mesh>();
    floor->castShadows = false;
    floor->color = Color::Black;
    PassTimes::SetEnabled(true);
    const auto place = [&](std::string_view model, std::string_view placing, float wind) {
        const auto placed = world.Place(fmt::format(
            "{{position: [5.2, 2, 0]{}, Mesh: {{model: cards.{}, color: '#FF0000', glow: 1, castShadows: false}}}}",
            placing, model));
        placed->Get<Mesh>()->SetProperty("_Wind_Noise_Scale", wind);
        return placed;
    };
    {
        // The top moves by 0.13 m at most: the far side and the ends stay turned away in any gust.
        const auto calm = place("long", "", 1.0f);
        EXPECT_EQ(TrianglesOf("models"), 2 + 2 * 2) << "the floor's top, and the block's top and near side";
        DestroyNow(calm);
        // A gale leans the top by 1.3 m, which turns the far side just towards the camera at its strongest.
        const auto gale = place("long", "", 10.0f);
        EXPECT_GE(TrianglesOf("models"), 2 + 3 * 2) << "and the far side too";
        DestroyNow(gale);
    }

    // The gust's whole swing in steps, each drawn with the same lists of faces, as the camera stands still.
    constexpr int Steps = 48;
    constexpr float Swing = 2.0f * Pi / 1.4f;
    const auto redPixels = [&](std::string_view model, std::string_view placing, bool additive) {
        const auto placed = place(model, placing, 10.0f);
        placed->Get<Mesh>()->additive = additive;
        std::vector<int> counts;
        Time::SetScale(Swing / Steps / Testing::World::FrameSeconds);
        for (int step = 0; step < Steps; step++) {
            world.RunFrames(1);
            world.App().Draw();
            const Picture picture = Window::Capture();
            int red = 0;
            for (size_t pixel = 0; pixel < picture.rgba.size(); pixel += 4) red += picture.rgba[pixel] > 200;
            counts.push_back(red);
        }
        Time::SetScale(1.0f);
        DestroyNow(placed);
        return counts;
    };
    // The same block in the world, from models that lie other ways in their copies.
    for (const auto& [model, placing] : {
             std::pair{"long", ""},
             std::pair{"wide", ", rotation: [0, 90, 0]"},
             std::pair{"thin", ", scale: [2, 1, 1]"},
             std::pair{"long", ", scale: [-1, 1, 1]"},
         }) {
        SCOPED_TRACE(placing);
        EXPECT_EQ(redPixels(model, placing, false), redPixels(model, placing, true));
    }
    PassTimes::SetEnabled(false);
}

// Blocks with a fire of their own are drawn by another program than plain ones.
TEST_F(Studio, SolidsOfOneProgramAreDrawnTogetherWhereTheOrderCannotShow) {
    std::vector<Ref<Mesh>> blocks;
    for (float x : {1.0f, 4.0f, 7.0f, 10.0f}) {
        blocks.push_back(
            world.Place(fmt::format("{{position: [{}, 1, 0], Mesh: {{model: studio.block, glow: 1}}}}", x))
                ->Get<Mesh>());
    }
    Quality::Current().keepShadows = false;  // so that each frame draws the shadow map alike
    const auto programSwitches = [&](std::initializer_list<int> burning) {
        for (const Ref<Mesh>& block : blocks) block->SetProperty("_Fire_Radius", 0.0f);
        for (int index : burning) blocks[index]->SetProperty("_Fire_Radius", 2.0f);
        world.App().Draw();
        return FrameCounters::Current().stateChanges;
    };
    EXPECT_EQ(programSwitches({0, 2}), programSwitches({0, 1})) << "nearest, third and the rest: as two groups";

    // Where two solids meet at the same depth, the one drawn later wins, so those keep their order.
    world.WriteContent("models/pair.yaml", "parts: {near: [{box: 1}]}");
    for (const Ref<Mesh>& block : blocks) block->GetObject()->SetActive(false);
    world.Place("{position: [2, 1, 0], Mesh: {model: pair.near, glow: 1}}");
    const auto burning = world.Place("{position: [6, 1, 0], Mesh: {model: studio.block, color: '#FF0000', glow: 1}}");
    burning->Get<Mesh>()->SetProperty("_Fire_Radius", 2.0f);
    world.Place("{position: [6, 1, 0], Mesh: {model: studio.block, color: '#0000FF', glow: 1}}");
    EXPECT_THAT(ColorAt({6, 2, 0}), IsColor(Color::Blue));
}

// Where solids must keep their order, one with stripes between plain ones costs no switch of program: the plain ones
// are drawn by the program with stripes, whose stripes on them have no depth and leave them as they were.
TEST_F(Studio, PlainSolidsTouchingStripedOnesShareTheirProgram) {
    world.WriteContent("models/striped.yaml",
                       "parts: {block: [{box: 2, stripes: {every: 0.5, depth: 0.6, along: x}}]}");
    std::vector<Ref<SceneObject>> plain, striped;
    for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) {
        // Side by side, so that each pair of neighbours meets and keeps its order.
        plain.push_back(world.Place(
            fmt::format("{{position: [{}, 1, 0], Mesh: {{model: studio.block, color: '#FF0000', glow: 1}}}}", x)));
        striped.push_back(world.Place(
            fmt::format("{{position: [{}, 1, 0], Mesh: {{model: striped.block, color: '#FF0000', glow: 1}}}}", x)));
    }
    Quality::Current().keepShadows = false;  // so that each frame draws the shadow map alike
    const auto programSwitches = [&](std::initializer_list<int> withStripes) {
        for (size_t index = 0; index < plain.size(); index++) {
            const bool stripes = std::ranges::find(withStripes, static_cast<int>(index)) != withStripes.end();
            plain[index]->SetActive(!stripes);
            striped[index]->SetActive(stripes);
        }
        world.App().Draw();
        return FrameCounters::Current().stateChanges;
    };
    const int alone = programSwitches({1});
    EXPECT_EQ(programSwitches({1, 3}), alone);
    EXPECT_EQ(programSwitches({0, 2}), alone);

    EXPECT_THAT(ColorAt({-1, 2, 0.5f}), IsColor(Color::Red)) << "plain, drawn with stripes";
    float darkest = 1.0f;
    for (float x = 0.1f; x < 1.9f; x += 0.1f) darkest = std::min(darkest, ColorAt({x, 2, 0.5f}).r);
    EXPECT_LT(darkest, 0.8f) << "striped";
}

// A program held costs about a megabyte, so the passes make one only for what they come to draw with: the plain quads'
// at their first long run, the vignette once it shows, and none for plain solids that the program with stripes draws.
TEST_F(Studio, APassMakesAProgramOnlyOnceItDrawsWithIt) {
    world.WriteContent("models/striped.yaml",
                       "parts: {block: [{box: 2, stripes: {every: 0.5, depth: 0.6, along: x}}]}");
    const auto striped = world.Place("{position: [1, 1, 0], Mesh: {model: striped.block, glow: 1}}");
    world.Place("{position: [0, 2, 0], WorldSprite: {color: '#FF0000', size: [1, 1], billboard: true}}");
    const auto volume =
        world.Place("{PostProcessVolume: {profile: [{kind: Vignette, intensity: 0.8, active: false}]}}");
    Quality::Current().keepShadows = false;
    const auto programsAfterAFrame = [&] {
        world.App().Draw();
        return DeviceMemory::Current().programs.count;
    };
    const int held = programsAfterAFrame();

    world.Place("{position: [-1, 1, 0], Mesh: {model: studio.block, glow: 1}}");
    EXPECT_EQ(programsAfterAFrame(), held) << "a plain solid beside a striped one";
    striped->SetActive(false);
    EXPECT_EQ(programsAfterAFrame(), held + 1) << "the plain solid alone";

    for (int i = 0; i < 30; i++) {
        world.Place(
            fmt::format("{{position: [4, {}, 4], WorldSprite: {{color: '#00FF00', size: [1, 1], billboard: true}}}}",
                        2.0f + i * 0.01f));
    }
    EXPECT_EQ(programsAfterAFrame(), held + 2) << "a long run of plain quads";
    volume->Get<PostProcessVolume>()->Find("Vignette")->active = true;
    EXPECT_EQ(programsAfterAFrame(), held + 3) << "the vignette";
    EXPECT_EQ(programsAfterAFrame(), held + 3);
}

TEST_F(Studio, ASecondCameraDrawsIntoItsTextureAndLeavesTheScreenAlone) {
    const auto inset = world.Place("{position: [0, 5, 0], Camera: {background: '#00FF00'}}")->Get<Camera>();
    inset->target = std::make_shared<RenderTexture>(Vector2Int(16, 16));
    EXPECT_GT(ColorAt(Zero).r, 0.9f);

    std::array<uint8_t, 4> top{};
    inset->target->BindAsTarget();
    glReadPixels(8, 15, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, top.data());
    EXPECT_THAT(top, testing::ElementsAre(0, 255, 0, 255));
}

TEST(Diorama, StaysWithinTheBudgetOfABattleView) {
    Testing::World world;
    Screen::SetSize(1280, 720);
    Scenes::LoadNow("tests/diorama");
    world.Run(0.5f);
    struct Budget {
        int level;
        int least, most;  ///< triangles
    };
    for (auto [level, least, most] : {Budget{Quality::Low, 15'000, 50'000}, {Quality::High, 25'000, 150'000}}) {
        Quality::SetLevel(level);
        world.App().Draw();
        SCOPED_TRACE(level);
        EXPECT_THAT(FrameCounters::Current().triangles, testing::AllOf(testing::Gt(least), testing::Le(most)));
        EXPECT_LE(FrameCounters::Current().drawCalls, 150);
    }
}

TEST_F(Studio, ShadowsGoWithTheCameraSwitchAndTheShadowDistance) {
    world.Place("{position: [-2, 4, 3], Mesh: {model: studio.block, color: '#FF0000', glow: 1}}");
    const auto shaded = [&] { return ColorAt({2, 0, 3}).r < ColorAt({2, 0, -3}).r - 0.3f; };
    EXPECT_TRUE(shaded());
    camera->renderShadows = false;
    EXPECT_FALSE(shaded());
    camera->renderShadows = true;
    Quality::Current().shadowDistance = 0.0f;
    EXPECT_FALSE(shaded());
}

// The map's depth holds still while the camera trembles, but follows it once it has moved farther.
TEST_F(Studio, ShadowsFollowTheCameraFarAway) {
    world.Place("{position: [1000, 0, 0], Mesh: {model: studio.floor}}");
    world.Place("{position: [998, 4, 3], Mesh: {model: studio.block, color: '#FF0000', glow: 1}}");
    for (int level : {Quality::High, Quality::Low}) {
        Quality::SetLevel(level);
        camera->GetTransform()->SetPosition({0, 20, 0});
        world.App().Draw();
        camera->GetTransform()->SetPosition({1000, 20, 0});
        EXPECT_LT(ColorAt({1002, 0, 3}).r, ColorAt({1002, 0, -3}).r - 0.3f);
    }
}

// A short shadow distance parts the floor seen from above between the middle cascade (x > 3) and the far one. The
// first plate lies in the far one alone; the second spans both, and only a caster in the middle one shades it. Each
// look-up must read the cascade in which its shadow was drawn.
TEST_F(Studio, ShadowsFallOnWhatSpansTheCascadesAndOnWhatLiesInTheFarOne) {
    Scenes::Find<Mesh>()->castShadows = false;  // the floor, which would cast into every cascade
    world.WriteContent("models/plate.yaml", "parts: {plate: [{box: [4, 0.4, 6]}], long: [{box: [8, 0.4, 2]}]}");
    world.Place("{position: [-5, 0.2, 5], Mesh: {model: plate.plate}}");
    world.Place("{position: [4, 0.2, 4.5], Mesh: {model: plate.long, castShadows: false}}");
    for (const Vector3& caster : {Vector3(1.5f, 4, 2), Vector3(-6, 4, -3), Vector3(-9, 4, 5), Vector3(2, 4, 4.5f)}) {
        world.Place(fmt::format("{{position: [{}, {}, {}], Mesh: {{model: studio.block, color: '#FF0000', glow: 1}}}}",
                                caster.x, caster.y, caster.z));
    }
    for (int level : {Quality::High, Quality::Low}) {
        Quality::SetLevel(level);
        Quality::Current().shadowDistance = 30.0f;
        EXPECT_LT(ColorAt({5.5f, 0, 2}).r, ColorAt({5.5f, 0, -2}).r - 0.3f) << "on the floor, from the middle cascade";
        EXPECT_LT(ColorAt({-2, 0, -3}).r, ColorAt({-2, 0, 3}).r - 0.3f) << "on the floor, from the far cascade";
        EXPECT_LT(ColorAt({-5.4f, 0.4f, 5}).r, ColorAt({-5.4f, 0.4f, 2.6f}).r - 0.3f) << "on the plate";
        EXPECT_LT(ColorAt({5.6f, 0.4f, 4.5f}).r, ColorAt({1, 0.4f, 4.5f}).r - 0.3f) << "on the long plate";
    }
}

// Over a short shadow distance the floor seen from above reads the middle cascade (x > 3) and the far one. A high roof
// reaches from the middle cascade's square far beyond its side; the part beyond must not shade the floor through the
// far cascade's square, which lies beside it in the texture.
TEST_F(Studio, TheFloorIsShadowedWhereTheSunIsHiddenFromItAndOnlyThere) {
    Scenes::Find<Mesh>()->castShadows = false;
    world.WriteContent("models/roof.yaml", "solids: [{box: [10, 0.5, 16]}]");
    world.Place("{position: [-3, 10, -8], Mesh: {model: roof}}");
    const Bounds roof{{-3, 10, -8}, {10, 0.5f, 16}};
    const Vector3 towardsSun = Environment::Current()->sky.TowardsSun();
    const Vector3 eye = camera->GetTransform()->Position();
    // Within this much of the roof's edge a point may fall either way.
    constexpr float Margin = 0.3f;  // m
    const auto meets = [&](Vector3 from, Vector3 to, float grow) {
        const Bounds grown{roof.center, roof.size + Vector3(2.0f * grow)};
        const std::optional<float> hit = grown.Raycast(Ray(from, to - from));
        return hit && *hit <= Distance(from, to);
    };
    for (int level : {Quality::High, Quality::Low}) {
        Quality::SetLevel(level);
        Quality::Current().shadowDistance = 30.0f;
        world.App().Draw();
        const Picture picture = Window::Capture();
        int shadowed = 0, lit = 0;
        for (int row = 1; row < picture.height; row += 2) {
            for (int column = 1; column < picture.width; column += 2) {
                const Vector3 point = camera->ScreenToWorldPoint({column + 0.5f, row + 0.5f, eye.y});
                if (meets(point, eye, Margin)) continue;  // under the roof
                const Vector3 sun = point + towardsSun * 100.0f;
                const float red = picture.rgba[((picture.height - 1 - row) * picture.width + column) * 4] / 255.0f;
                SCOPED_TRACE(fmt::format("level {} at {:.1f}, {:.1f}", level, point.x, point.z));
                if (meets(point, sun, -Margin)) {
                    EXPECT_LT(red, 0.7f);
                    shadowed++;
                } else if (!meets(point, sun, Margin)) {
                    EXPECT_GT(red, 0.9f);
                    lit++;
                }
            }
        }
        EXPECT_GT(shadowed, 100);
        EXPECT_GT(lit, 500);
    }
}

TEST_F(Studio, LinearFogThickensWithItsDensityAndGoesWhenSwitchedOff) {
    Scenes::Find<Environment>()->sky.fogStart = 5.0f;
    Scenes::Find<Environment>()->sky.fogEnd = 60.0f;
    world.Place("{position: [0, 1, 0], Mesh: {model: studio.block, color: '#FF0000', glow: 1, castShadows: false}}");
    const float usual = ColorAt({0, 2, 0}).r;
    Fog::SetDensity(3.0f);
    const float thick = ColorAt({0, 2, 0}).r;
    EXPECT_LT(thick, usual - 0.05f) << "the haze comes nearer";
    Fog::SetEnabled(false);
    EXPECT_THAT(ColorAt({0, 2, 0}), IsColor(Color::Red));
    Fog::SetDensity(-1.0f);
    EXPECT_GT(Fog::Density(), 0.0f);
}

TEST_F(Studio, AForcedLevelHoldsAtEverySizeAndTheBiasMovesTheChange) {
    const auto group = world
                           .Place(R"(
LodGroup: {size: 2, levels: [{object: Fine, minHeight: 0.1}, {object: Coarse}]}
children:
  - {name: Fine, Mesh: {model: studio.block, color: "#FF0000", glow: 1, castShadows: false}}
  - {name: Coarse, scale: 0.9, Mesh: {model: studio.block, color: "#0000FF", glow: 1, castShadows: false}}
)")
                           ->Get<LodGroup>();
    struct Case {
        int forced;
        float fieldOfView;
        float bias;
        Color shown;
    };
    for (auto [forced, fieldOfView, bias, shown] : {Case{-1, 45, 1, Color::Red},
                                                    {-1, 70, 1, Color::Blue},
                                                    {-1, 70, 3, Color::Red},
                                                    {1, 45, 1, Color::Blue},
                                                    {0, 70, 1, Color::Red},
                                                    {5, 45, 1, Color::Blue}}) {
        SCOPED_TRACE(fmt::format("forced {} at {} degrees, bias {}", forced, fieldOfView, bias));
        group->ForceLevel(forced);
        camera->fieldOfView = fieldOfView;
        Quality::Current().lodBias = bias;
        world.Run(0.1f);
        EXPECT_THAT(ColorAt(Zero), IsColor(shown));
    }
}

// A unit is judged by the size of a metre at its own place, so that a part that stands nearer the camera, or beyond
// the size at which it would change by itself, changes form with the rest: at 8 px a metre on the high level and 12
// on the low one, or wherever a level past the first is forced.
TEST_F(Studio, AUnitFarOffDrawsAllItsMeshesInTheirFarFormsTogether) {
    world.WriteContent("models/unit.yaml",
                       "parts: {part: {solids: [{box: 2, color: '#FF0000'}], far: [{box: 2, color: '#0000FF'}]}}");
    const auto unit = world.Place(R"(
LodGroup: {levels: [{object: .}], farForms: true}
children:
  - {name: Low, position: [-1, 1, 0], Mesh: {model: unit.part, glow: 1, castShadows: false}}
  - {name: High, position: [1, 12, 0], Mesh: {model: unit.part, glow: 1, castShadows: false}}
)");
    // From 20 m above the unit and 8 m above its high part, on a picture 128 px wide.
    const auto fieldOfViewFor = [](float pixelsPerMetre) {
        return 2.0f * std::atan(64.0f / (pixelsPerMetre * 20.0f)) / Pi * 180.0f;
    };
    struct Case {
        int level;
        float pixelsPerMetre;  ///< at the unit's place
        int forced;
        bool far;
    };
    for (auto [level, pixelsPerMetre, forced, far] : {Case{Quality::High, 7.0f, -1, true},
                                                      {Quality::High, 9.0f, -1, false},
                                                      {Quality::Low, 9.0f, -1, true},
                                                      {Quality::Low, 13.0f, -1, false},
                                                      {Quality::High, 20.0f, 1, true},
                                                      {Quality::High, 7.0f, 0, false}}) {
        SCOPED_TRACE(fmt::format("level {} at {} px a metre, forced {}", level, pixelsPerMetre, forced));
        Quality::SetLevel(level);
        unit->Get<LodGroup>()->ForceLevel(forced);
        camera->fieldOfView = fieldOfViewFor(pixelsPerMetre);
        const Color shown = far ? Color::Blue : Color::Red;
        EXPECT_THAT(ColorAt({-1, 2, 0}), IsColor(shown));
        EXPECT_THAT(ColorAt({1, 13, 0}), IsColor(shown)) << "the high part, at 2.5 times as many pixels a metre";
    }
}

// Seen from the side at twice the size at which it is first drawn, where the far forms' leeway is a pixel, each unit's
// far form covers what its whole form covers to within a pixel, in the same colours, with fewer faces.
TEST_F(Studio, TheUnitsFarFormsCoverTheirWholeOutlinesWithFewerFaces) {
    camera->GetTransform()->SetPose({15, 40.5f, 0}, Euler(0, -90, 0));
    camera->fieldOfView = 2.0f * std::atan(64.0f / (2.0f * Quality::Current().farFormsBelow * 15.0f)) / Pi * 180.0f;
    const Ref<Mesh> mesh = world.Place("{position: [0, 40, 0], Mesh: {model: studio.block}}")->Get<Mesh>();
    const auto draw = [&](const Model& model) {
        mesh->SetModel(std::make_shared<Model>(model));
        world.App().Draw();
        return Window::Capture();
    };
    const auto covered = [](const Picture& picture, int x, int y) {
        const uint8_t* rgba = &picture.rgba[(y * picture.width + x) * 4];
        return rgba[0] + rgba[1] + rgba[2] > 0;
    };
    /// The colour of the square of three pixels round one, as the eye takes it in at half the size.
    const auto blurred = [](const Picture& picture, int x, int y) {
        Vector3 sum;
        for (int dy = -1; dy <= 1; dy++) {
            for (int dx = -1; dx <= 1; dx++) {
                const uint8_t* rgba = &picture.rgba[((y + dy) * picture.width + x + dx) * 4];
                sum += Vector3(rgba[0], rgba[1], rgba[2]) / 255.0f;
            }
        }
        return sum / 9.0f;
    };
    struct Differences {
        int area = 0;       ///< of the whole form
        int lost = 0;       ///< pixels of the whole form with none of the far one's within a pixel
        int added = 0;      ///< and the other way round
        int recolored = 0;  ///< pixels whose square of three differs by more than a fifth in a colour
    };
    const auto compare = [&](const Picture& whole, const Picture& far) {
        Differences found;
        const auto nearAny = [&](const Picture& picture, int x, int y) {
            for (int dy = -1; dy <= 1; dy++) {
                for (int dx = -1; dx <= 1; dx++) {
                    if (covered(picture, x + dx, y + dy)) return true;
                }
            }
            return false;
        };
        for (int y = 1; y + 1 < whole.height; y++) {
            for (int x = 1; x + 1 < whole.width; x++) {
                found.area += covered(whole, x, y) ? 1 : 0;
                found.lost += covered(whole, x, y) && !nearAny(far, x, y) ? 1 : 0;
                found.added += covered(far, x, y) && !nearAny(whole, x, y) ? 1 : 0;
                const Vector3 difference = glm::abs(blurred(whole, x, y) - blurred(far, x, y));
                found.recolored += std::max({difference.x, difference.y, difference.z}) > 0.2f ? 1 : 0;
            }
        }
        return found;
    };
    for (const char* path : {"infantry/soldier", "vehicles/heavy-tank", "vehicles/tank", "vehicles/light-tank",
                             "vehicles/lorry", "vehicles/armoured-car", "vehicles/motorcycle"}) {
        SCOPED_TRACE(path);
        const auto model = Model::Load(path);
        ASSERT_NE(model->Far(), nullptr);
        EXPECT_LT(model->Far()->TriangleCount(), model->TriangleCount() * 0.9f);
        const Differences found = compare(draw(*model), draw(*model->Far()));
        EXPECT_GT(found.area, 300);
        EXPECT_LE(found.lost, found.area / 200);
        EXPECT_LE(found.added, found.area / 200);
        EXPECT_LE(found.recolored, found.area / 100);
    }
}

TEST_F(Studio, ACrossFadeDrawsTheOldLevelOverTheNewUntilItHasFaded) {
    const auto group = world
                           .Place(R"(
LodGroup: {size: 2, levels: [{object: Fine}, {object: Coarse}]}
children:
  - {name: Fine, Mesh: {model: studio.block, color: "#FF0000", glow: 1, castShadows: false}}
  - {name: Coarse, Mesh: {model: studio.block, color: "#0000FF", glow: 1, castShadows: false}}
)")
                           ->Get<LodGroup>();
    Quality::Current().lodCrossFade = true;
    EXPECT_THAT(ColorAt(Zero), IsColor(Color::Red));
    group->ForceLevel(1);
    EXPECT_GT(ColorAt(Zero).r, 0.9f) << "the change begins with the old level";
    world.Run(0.25f);
    const Vector3 between = ColorAt(Zero);
    EXPECT_GT(between.r, 0.2f);
    EXPECT_GT(between.b, 0.2f);
    world.Run(0.5f);
    EXPECT_THAT(ColorAt(Zero), IsColor(Color::Blue));

    Quality::Current().lodCrossFade = false;
    group->ForceLevel(0);
    world.Run(0.1f);
    EXPECT_THAT(ColorAt(Zero), IsColor(Color::Red));
}

// The low level draws the world straight into the frame, the high level into a smoothed picture that is copied there.
TEST_F(Studio, TheVignetteDarkensTheCornersWhileTheVolumeAndTheCameraAskForIt) {
    Scenes::Find<Mesh>()->color = Color::White;
    const Vector3 corner = camera->ScreenToWorldPoint({2, 2, 20});
    const float bare = ColorAt(corner).g, middle = ColorAt(Zero).g;
    const auto volume =
        world.Place("{name: Global Volume, PostProcessVolume: {profile: [{kind: Vignette, intensity: 0.8}]}}");
    for (int level : {Quality::Low, Quality::High}) {
        Quality::SetLevel(level);
        EXPECT_LT(ColorAt(corner).g, bare - 0.3f) << level;
        EXPECT_NEAR(ColorAt(Zero).g, middle, 0.05f) << level;
    }
    EXPECT_EQ(volume->Get<PostProcessVolume>()->Find("Bloom"), nullptr);

    camera->renderPostProcessing = false;
    EXPECT_NEAR(ColorAt(corner).g, bare, 0.02f);
    camera->renderPostProcessing = true;
    volume->Get<PostProcessVolume>()->Find("Vignette")->active = false;
    EXPECT_NEAR(ColorAt(corner).g, bare, 0.02f);
    volume->Get<PostProcessVolume>()->Find("Vignette")->active = true;
    volume->SetActive(false);
    EXPECT_NEAR(ColorAt(corner).g, bare, 0.02f);
}

TEST(Texture, MipmapsFollowTheLimitAndStreamingKeepsOnlyWhatIsSeen) {
    Testing::World world;
    const Gl::Texture texture(64, 32, std::vector<uint32_t>(64 * 32, 0xFF0000FFu).data(), {.mipmaps = true});
    const Gl::Texture plain(64, 32, nullptr, {});
    struct Case {
        int limit;
        bool streaming;
        int finest;
        int deviceWidth;
    };
    for (auto [limit, streaming, finest, deviceWidth] :
         {Case{0, false, 0, 64}, {2, false, 2, 64}, {2, true, 2, 16}, {9, true, 6, 1}, {0, true, 0, 64}}) {
        SCOPED_TRACE(fmt::format("limit {}, streaming {}", limit, streaming));
        Quality::Current().mipmapLimit = limit;
        Quality::Current().textureStreaming = streaming;
        texture.Bind();
        plain.Bind();
        EXPECT_EQ(texture.FinestLevel(), finest);
        EXPECT_EQ(texture.DeviceWidth(), deviceWidth);
        EXPECT_EQ(plain.DeviceWidth(), 64);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The device's copy is the only one until streaming leaves levels out; what is drawn into the texture meanwhile is
// kept, and all of it is back at full size once streaming stops.
TEST(Texture, StreamingOnAndOffKeepsItsPixels) {
    Testing::World world;
    std::vector<uint32_t> pixels(64 * 32);
    for (size_t i = 0; i < pixels.size(); i++) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    Gl::Texture texture(64, 32, pixels.data(), {.mipmaps = true});
    Quality::Current().mipmapLimit = 2;
    Quality::Current().textureStreaming = true;
    texture.Bind();
    ASSERT_EQ(texture.DeviceWidth(), 16);
    const std::vector<uint32_t> patch(4 * 2, 0xFF00FF00u);
    texture.Update(8, 4, 4, 2, patch.data());
    for (int y = 4; y < 6; y++) std::fill_n(pixels.begin() + y * 64 + 8, 4, 0xFF00FF00u);
    Quality::Current().textureStreaming = false;
    texture.Bind();
    ASSERT_EQ(texture.DeviceWidth(), 64);

    const Gl::Framebuffer framebuffer(texture, Gl::Texture::Format::Rgba);
    std::vector<uint32_t> held(pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 64, 32, GL_RGBA, GL_UNSIGNED_BYTE, held.data());
    EXPECT_EQ(held, pixels);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A page of the interface's atlas, which has no levels, grows on the device: reading its texels back and sending them
// again had the system hand over new memory for them three times, page by page, on the frame that a screen opened.
TEST(Texture, APageWithoutLevelsGrowsOnTheDevice) {
    Testing::World world;
    constexpr int Width = 2048, Rows = 512, Grown = 1024;
    std::vector<uint32_t> pixels(size_t(Width) * Rows);
    for (size_t i = 0; i < pixels.size(); i++) pixels[i] = static_cast<uint32_t>(i * 2654435761u);
    Gl::Texture texture(Width, Rows, pixels.data(), {});
    texture.Bind();
    glFinish();
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    texture.Grow(Grown);
    glFinish();
    getrusage(RUSAGE_SELF, &after);
    // The grown texture's own storage, and what the device needs to copy into it. Read back and sent again, it took
    // two and a half times that. The address sanitizer hands over memory of its own as it goes.
#if !__has_feature(address_sanitizer)
    const auto handedOver = static_cast<size_t>(after.ru_minflt - before.ru_minflt) * sysconf(_SC_PAGESIZE);
    EXPECT_LT(handedOver, 2 * size_t(Width) * Grown * 4);
#endif

    texture.Bind();
    const Gl::Framebuffer framebuffer(texture, Gl::Texture::Format::Rgba);
    std::vector<uint32_t> held(size_t(Width) * Grown);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Grown, GL_RGBA, GL_UNSIGNED_BYTE, held.data());
    pixels.resize(held.size());
    EXPECT_EQ(held, pixels);
    EXPECT_EQ(texture.Height(), Grown);
    EXPECT_EQ(texture.DeviceBytes(), size_t(Width) * Grown * 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Whether streaming leaves levels out or not.
TEST(Texture, GrowingKeepsItsRowsAndAddsClearOnes) {
    Testing::World world;
    for (const bool streaming : {false, true}) {
        SCOPED_TRACE(streaming);
        Quality::Current().mipmapLimit = 1;
        Quality::Current().textureStreaming = streaming;
        std::vector<uint32_t> pixels(16 * 8);
        for (size_t i = 0; i < pixels.size(); i++)
            pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        Gl::Texture texture(16, 8, pixels.data(), {.mipmaps = true});
        texture.Bind();
        texture.Grow(32);
        texture.Grow(16);
        EXPECT_EQ(texture.Height(), 32);
        Quality::Current().textureStreaming = false;
        texture.Bind();

        const Gl::Framebuffer framebuffer(texture, Gl::Texture::Format::Rgba);
        std::vector<uint32_t> held(16 * 32);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 16, 32, GL_RGBA, GL_UNSIGNED_BYTE, held.data());
        pixels.resize(held.size());
        EXPECT_EQ(held, pixels);
        EXPECT_EQ(texture.DeviceBytes(), 16u * 32 * 4 * 4 / 3);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A texture filled square by square and grown as it fills, as the sprites' sheet is, holds at every level what the
// device makes of the same pixels all at once, to the bit. It is filled in the middle of a pass that draws into and
// reads from framebuffers of its own, clips to one pixel and samples from the second level on, as the sheet is filled
// while quads are drawn; each change leaves that pass's state as it was.
TEST(Texture, LevelsMadeForChangedSquaresAreTheWholeChainsOwn) {
    Testing::World world;
    Quality::Current().mipmapLimit = 1;
    const Gl::Framebuffer drawn(8, 8, 1), read(8, 8, 1);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawn.Id());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read.Id());
    glEnable(GL_SCISSOR_TEST);
    glScissor(3, 2, 1, 1);
    const auto passState = [](const Gl::Texture& texture) {
        GLint drawing = 0, reading = 0, bound = 0, base = 0, box[4] = {};
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
        glGetIntegerv(GL_SCISSOR_BOX, box);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &base);
        return fmt::format("drawing {}, reading {}, clipped {} to {} {} {} {}, texture {}, from level {}", drawing,
                           reading, bool(glIsEnabled(GL_SCISSOR_TEST)), box[0], box[1], box[2], box[3],
                           GLuint(bound) == texture.Id(), base);
    };
    const std::string expectedState = fmt::format(
        "drawing {}, reading {}, clipped true to 3 2 1 1, texture true, from level 1", drawn.Id(), read.Id());
    const auto levelPixels = [](const Gl::Texture& texture, int level) {
        const int width = std::max(texture.Width() >> level, 1), height = std::max(texture.Height() >> level, 1);
        GLint reading = 0, base = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
        glBindTexture(GL_TEXTURE_2D, texture.Id());
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &base);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Id(), level);
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(reading));
        glDeleteFramebuffers(1, &framebuffer);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
        return pixels;
    };
    struct Case {
        int width, square;
        std::vector<int> heights;  ///< as it grows
    };
    for (const Case& sheet : {Case{1024, 128, {256, 512, 1024}}, Case{64, 16, {16, 32, 64}}}) {
        SCOPED_TRACE(fmt::format("{} wide, squares of {}", sheet.width, sheet.square));
        std::vector<uint32_t> pixels(static_cast<size_t>(sheet.width) * sheet.heights.front());
        Gl::Texture texture(sheet.width, sheet.heights.front(), pixels.data(), {.mipmaps = true});
        const int across = sheet.width / sheet.square;
        size_t grown = 0;
        uint32_t noise = 12345;
        for (int square = 0; square < across * sheet.heights.back() / sheet.square - across; square++) {
            const int x = square % across * sheet.square, y = square / across * sheet.square;
            // A row of squares always has an empty one below it.
            if (y + 2 * sheet.square > texture.Height()) {
                texture.Grow(sheet.heights[++grown]);
                pixels.resize(static_cast<size_t>(sheet.width) * texture.Height());
            }
            std::vector<uint32_t> squarePixels(static_cast<size_t>(sheet.square) * sheet.square);
            for (uint32_t& pixel : squarePixels) pixel = noise = noise * 1664525u + 1013904223u;
            texture.Update(x, y, sheet.square, sheet.square, squarePixels.data());
            ASSERT_EQ(passState(texture), expectedState) << "square " << square;
            for (int row = 0; row < sheet.square; row++)
                std::copy_n(&squarePixels[static_cast<size_t>(row) * sheet.square], sheet.square,
                            &pixels[static_cast<size_t>(y + row) * sheet.width + x]);
            // After the first squares of each size and the last.
            if (square % across > 1 && square % across != across - 1) continue;
            const Gl::Texture whole(sheet.width, texture.Height(), pixels.data(), {.mipmaps = true});
            for (int level = 0; (std::max(sheet.width, texture.Height()) >> level) > 0; level++) {
                SCOPED_TRACE(fmt::format("square {}, level {}", square, level));
                ASSERT_TRUE(levelPixels(texture, level) == levelPixels(whole, level));
            }
        }
        EXPECT_EQ(texture.Height(), sheet.heights.back());
        EXPECT_EQ(texture.DeviceBytes(), static_cast<size_t>(sheet.width) * sheet.heights.back() * 4 * 4 / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A level that smooths edges or draws at another scale draws into buffers of its own; a level drawn straight into the
// frame gives them back.
TEST_F(Studio, BuffersOfALevelLeftBehindAreGivenBack) {
    Quality::SetLevel(Quality::Low);
    world.App().Draw();
    const DeviceMemory low = DeviceMemory::Current();
    for (int level : {Quality::High, Quality::Low}) {
        Quality::SetLevel(level);
        Quality::Current().renderScale = 0.5f;
        world.App().Draw();
        Quality::SetLevel(Quality::Low);
        world.App().Draw();
        EXPECT_EQ(DeviceMemory::Current().renderbuffers.count, low.renderbuffers.count) << "level " << level;
        EXPECT_EQ(DeviceMemory::Current().renderbuffers.bytes, low.renderbuffers.bytes) << "level " << level;
    }
}

TEST_F(Studio, TheTerrainCanLeaveOutItsGroundItsSceneryAndSmallThingsFarAway) {
    world.WriteContent("models/tufts.yaml", "parts: {tuft: [{box: [0.3, 0.4, 0.3]}], tree: [{box: [1, 6, 1]}]}");
    const auto terrain = world.Place("{Terrain: {landscape: {size: [60, 60], roll: 0, bumps: 0}}}")->Get<Terrain>();
    world.Place("Scatter: {models: [tufts.tuft], areas: [{at: [0, 0], radius: 8, count: 40}]}");
    world.Place("Scatter: {models: [tufts.tree], areas: [{at: [0, 0], radius: 8, count: 5}]}");
    const auto triangles = [&] {
        world.App().Draw();
        return FrameCounters::Current().triangles;
    };
    const int all = triangles();
    terrain->detailObjectDistance = 5.0f;
    const int withoutTufts = triangles();
    EXPECT_LT(withoutTufts, all);
    terrain->drawTreesAndFoliage = false;
    const int bare = triangles();
    EXPECT_LT(bare, withoutTufts);
    terrain->drawHeightmap = false;
    EXPECT_LT(triangles(), bare);
    EXPECT_GT(ColorAt({0, 0, 0}).r, 0.9f) << "the white floor shows where the ground was";
}

// Blocks far apart share a tile of merged scenery, whose bounds reach into the view from above between them, and
// cast a shadow into it. The tile is drawn and cast only once one of the blocks is in view, and then only the blocks
// in view and those whose shadow is: here the two near the camera, not the far one between them in the tile's order.
TEST_F(Studio, MergedSceneryIsDrawnAndCastOnlyWhereItsThingsAreInView) {
    world.WriteContent("models/red.yaml", "solids: [{box: 2, color: red}]");
    const auto scenery = world.Place(
        "Scatter: {models: [red], areas: [{at: [10, 64], radius: 0}, {at: [-10, 45], radius: 0}, {at: [10, 71], "
        "radius: 0}, {at: [-10, 38], radius: 0}]}");
    Quality::Current().keepShadows = false;  // so that each frame counts the whole shadow map
    PassTimes::SetEnabled(true);
    struct Frame {
        int scenery = 0, shadows = 0, casters = 0;
    };
    const auto frameFrom = [&](Vector3 position, bool withScenery) {
        scenery->SetActive(withScenery);
        camera->GetTransform()->SetPosition(position);
        PassTimes::Take();
        world.App().Draw();
        Frame frame{.casters = FrameCounters::Current().shadowCasters};
        for (const PassTimes::Spent& spent : PassTimes::Take()) {
            if (spent.pass == "scenery") frame.scenery = spent.triangles;
            if (spent.pass == "shadows") frame.shadows = spent.triangles;
        }
        return frame;
    };
    const Vector3 between{0, 10, 54}, overTwo{10, 10, 67.5f};
    for (float shadowDistance : {0.0f, 320.0f}) {
        SCOPED_TRACE(shadowDistance);
        Quality::Current().shadowDistance = shadowDistance;
        const Frame none = frameFrom(between, true), bare = frameFrom(between, false);
        EXPECT_EQ(none.scenery, 0);
        EXPECT_EQ(none.shadows, bare.shadows);
        const Frame two = frameFrom(overTwo, true), without = frameFrom(overTwo, false);
        // Each of the two in view sends its top and the one or two sides that turn towards the camera.
        EXPECT_GE(two.scenery, 2 * 4);
        EXPECT_LE(two.scenery, 2 * 6);
        const int casts = two.casters - without.casters;
        // Each casts the three or four faces that the sun does not light, as it stands turned, into each cascade.
        EXPECT_GE(two.shadows - without.shadows, casts * 2 * 6) << "each cascade that it is cast into";
        EXPECT_LE(two.shadows - without.shadows, casts * 2 * 8) << "each cascade that it is cast into";
        if (shadowDistance > 0.0f) EXPECT_GT(casts, 0) << "the blocks cast";
        scenery->SetActive(true);
        for (Vector3 block : {Vector3{10, 1, 64}, Vector3{10, 1, 71}}) {
            const Vector3 color = ColorAt(block);
            EXPECT_GT(color.r, color.g + 0.3f) << "the block at z " << block.z << " is drawn";
        }
        // Two others, apart in the tile's order too, are drawn from an index list of their own.
        camera->GetTransform()->SetPosition({-10, 10, 41.5f});
        for (Vector3 block : {Vector3{-10, 1, 45}, Vector3{-10, 1, 38}}) {
            const Vector3 color = ColorAt(block);
            EXPECT_GT(color.r, color.g + 0.3f) << "the block at z " << block.z << " is drawn";
        }
    }
    PassTimes::SetEnabled(false);
}

// The sections of the surroundings' ring are in the order of their heading, so a view across the ring's seam holds
// sections from both of its ends in one run; those between, behind the camera, are left out of it.
TEST_F(Studio, AViewAcrossTheSeamOfTheGroundsRingDrawsNoMoreThanAnotherView) {
    world.Place("{Terrain: {landscape: {size: [60, 60], roll: 0, bumps: 0}}}");
    camera->GetTransform()->SetPosition({0, 3, 0});
    PassTimes::SetEnabled(true);
    const auto groundLookingTo = [&](float heading) {
        camera->GetTransform()->SetEulerAngles({5.0f, heading, 0.0f});
        world.App().Draw();
        for (const PassTimes::Spent& spent : PassTimes::Take()) {
            if (spent.pass == "terrain") return spent.triangles;
        }
        return 0;
    };
    const int aside = groundLookingTo(90.0f);
    EXPECT_GT(aside, 0);
    for (float heading : {180.0f, -150.0f, -90.0f}) {
        EXPECT_LT(groundLookingTo(heading), aside * 5 / 4) << heading;
    }
    PassTimes::SetEnabled(false);
}

// A section of ground reaches far beyond a view close to it: only its blocks in view are sent, and they leave no gap,
// also where the view holds a corner of four blocks.
TEST_F(Studio, GroundRightBelowTheCameraSendsOnlyTheBlocksInView) {
    world.Place("{Terrain: {landscape: {size: [240, 240], roll: 0, bumps: 0}}}");
    camera->fieldOfView = 30.0f;
    PassTimes::SetEnabled(true);
    // The battlefield's sections start at -120, 18 m across and 54 m along; their blocks are 6 m along.
    for (Vector2 below : {Vector2(-120 + 18 * 11 + 9, -120 + 54 * 4 + 3), Vector2(-120 + 18 * 11, -120 + 54 * 4 + 6)}) {
        SCOPED_TRACE(fmt::format("{}, {}", below.x, below.y));
        camera->GetTransform()->SetPosition({below.x, 4.0f, below.y});
        world.App().Draw();
        int ground = 0;
        for (const PassTimes::Spent& spent : PassTimes::Take()) {
            if (spent.pass == "terrain") ground += spent.triangles;
        }
        EXPECT_GT(ground, 0);
        EXPECT_LE(ground, 4 * 6) << "a section has 54 faces";
        const Picture picture = Window::Capture();
        int background = 0;
        for (size_t i = 0; i < picture.rgba.size(); i += 4) {
            background += picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2] == 0;
        }
        EXPECT_EQ(background, 0);
    }
    PassTimes::SetEnabled(false);
}

// A tall thing of merged scenery just beside the view still throws its shadow into it.
TEST_F(Studio, MergedSceneryBesideTheViewCastsItsShadowIntoIt) {
    world.WriteContent("models/tower.yaml", "solids: [{box: [1, 8, 1], at: [0, 4, 0]}]");
    const auto scenery = world.Place("Scatter: {models: [tower], areas: [{at: [-10.5, 0], radius: 0}]}");
    for (int level : {Quality::High, Quality::Low}) {
        Quality::SetLevel(level);
        scenery->SetActive(false);
        const float lit = ColorAt({-5, 0, 0}).r;
        scenery->SetActive(true);
        EXPECT_LT(ColorAt({-5, 0, 0}).r, lit - 0.3f) << level;
        EXPECT_GT(ColorAt({2, 0, 0}).r, lit - 0.05f) << "beyond the shadow's end";
    }
}

// Whether a caster's shadow may be in view is worked out afresh each frame: a block high up beside the view, whose
// shadow was out of it in the frame before, throws its shadow into the view once it moves where the shadow falls in
// it, and is drawn itself once it moves into the view.
TEST_F(Studio, ACasterBesideTheViewThrowsItsShadowIntoItFromWhereverItMoves) {
    const auto block = world.Place("{position: [-8, 10, 30], Mesh: {model: studio.block, color: '#FF0000', glow: 1}}");
    for (int level : {Quality::High, Quality::Low}) {
        SCOPED_TRACE(level);
        Quality::SetLevel(level);
        block->GetTransform()->SetPosition({-8, 10, 30});
        const float lit = ColorAt({2, 0, 0}).r;
        // The sun stands in the west, 45 degrees high: the shadow of the block's top falls 11 m east of it.
        block->GetTransform()->SetPosition({-8, 10, 0});
        EXPECT_LT(ColorAt({2, 0, 0}).r, lit - 0.3f) << "the shadow falls in view";
        EXPECT_NEAR(ColorAt({2, 0, 6}).r, lit, 0.05f) << "beside the shadow";
        block->GetTransform()->SetPosition({-2, 4, 3});
        EXPECT_THAT(ColorAt({-2, 5, 3}), IsColor(Color::Red)) << "the block in view";
    }
}

namespace {

/// The world's picture with every sprite filtered along a slant, then with only those seen at one, with edges
/// unsmoothed on both.
std::pair<Picture, Picture> PhotographWithSlantedFilteringEverywhereAndNot(Testing::World& world) {
    const auto photograph = [&](bool slantsOnly) {
        Quality::SetLevel(Quality::High);
        // Smoothed edges would blend the pieces of a line at their seams.
        Quality::Current().smoothEdges = false;
        Quality::Current().anisotropicSlantsOnly = slantsOnly;
        world.App().Draw();
        return Window::Capture();
    };
    Picture everywhere = photograph(false);
    return {std::move(everywhere), photograph(true)};
}

}  // namespace

// The gun's aim is drawn as a line of arrows that runs far from the camera. Filtering along the slant keeps its far
// arrows from smearing into a darker band, so it keeps that filtering where sprites that face the camera lose it.
TEST(Sprites, ALineThatRunsAwayFromTheCameraKeepsItsSlantedFiltering) {
    Testing::World world;
    Screen::SetSize(64, 256);
    world.WriteContent("sprites/bars.svg", R"(<svg viewBox="0 0 8 8"><rect width="4" height="8" fill="#fff"/></svg>)");
    world.Place("{position: [0, 1, 0], rotation: [6, 0, 0], Camera: {background: black, fieldOfView: 30}}");
    world.Place("Line: {points: [[0, 0, 4], [0, 0, 80]], width: 0.6, minPixels: 16, sprite: bars, spriteLength: 1.5}");

    const auto [everywhere, slantsOnly] = PhotographWithSlantedFilteringEverywhereAndNot(world);
    ASSERT_EQ(slantsOnly.rgba.size(), everywhere.rgba.size());
    int differing = 0, lit = 0;
    for (size_t index = 0; index < everywhere.rgba.size(); index += 4) {
        if (std::abs(int{slantsOnly.rgba[index]} - int{everywhere.rgba[index]}) > 2) differing++;
        if (everywhere.rgba[index] > 0) lit++;
    }
    EXPECT_GT(lit, 2000);
    EXPECT_EQ(differing, 0);
}

// Smoke, flashes and other sprites that face the camera are filtered without samples along a slant, which only
// soften their edges by a fraction of a pixel.
TEST(Sprites, SpritesThatFaceTheCameraLookAlmostTheSameWithoutSlantedFiltering) {
    Testing::World world;
    Screen::SetSize(128, 128);
    world.WriteContent("sprites/bars.svg", R"(<svg viewBox="0 0 8 8"><rect width="4" height="8" fill="#fff"/></svg>)");
    world.Place("{position: [0, 1, 0], Camera: {background: black, fieldOfView: 30}}");
    for (auto [place, size] : {std::pair{"[-1.5, 1.5, 10]", 1.5f}, {"[1, 0.5, 12]", 1.0f}, {"[0, 3, 40]", 4.0f}}) {
        world.Place(fmt::format("{{position: {}, WorldSprite: {{sprite: bars, size: [{}, {}], billboard: true}}}}",
                                place, size, size));
    }

    const auto [everywhere, slantsOnly] = PhotographWithSlantedFilteringEverywhereAndNot(world);
    ASSERT_EQ(slantsOnly.rgba.size(), everywhere.rgba.size());
    int64_t everywhereLight = 0, slantsOnlyLight = 0;
    int differing = 0, lit = 0;
    for (size_t index = 0; index < everywhere.rgba.size(); index += 4) {
        everywhereLight += everywhere.rgba[index];
        slantsOnlyLight += slantsOnly.rgba[index];
        if (std::abs(int{slantsOnly.rgba[index]} - int{everywhere.rgba[index]}) > 2) differing++;
        if (everywhere.rgba[index] > 0) lit++;
    }
    EXPECT_GT(lit, 400);
    EXPECT_NEAR(static_cast<double>(slantsOnlyLight) / static_cast<double>(everywhereLight), 1.0, 0.03);
    EXPECT_LT(differing, lit / 4) << "only along the edges of the bars";
}

// Two pieces of a scorch draped over far ground, as the duel's gunner saw them: the first on a slope seen plainly at a
// slant, the second on one that runs almost exactly along the line of sight, so that the line where its plane runs out
// on the screen passes a pixel from it. Filtered along the slant, the second took the renderer seconds.
TEST(Sprites, ADecalSeenAlmostEdgeOnTakesNoLongerThanOneSeenAtASlant) {
    Testing::World world;
    world.WriteContent("sprites/scorch.svg",
                       R"(<svg viewBox="0 0 8 8"><circle cx="4" cy="4" r="3" fill="#321"/></svg>)");
    const Sprite scorch = Sprite::Load("scorch");
    View view;
    view.position = {-66.923645f, 6.52642441f, 3.53166246f};
    const float drawn[16] = {0.240616783f,    0.014828057f,   0.758540273f,   0.758312762f,
                             -0.00144181924f, 0.656348169f,   -0.0264247973f, -0.0264168717f,
                             -0.280186236f,   0.00935642887f, 0.651550889f,   0.651355445f,
                             17.1018848f,     -3.32430291f,   48.0355911f,    48.6210938f};
    for (int column = 0; column < 4; column++) {
        for (int row = 0; row < 4; row++) view.drawnProjection[column][row] = drawn[column * 4 + row];
    }
    view.guardBand = 4;
    view.size = {1280, 720};
    view.focalLength = 945.5f;
    const Gl::Framebuffer target(1280, 720, 1);
    target.Bind();
    GuardBand::SetViewport({0, 0}, {1280, 720}, view.guardBand);
    QuadPass pass;
    const auto secondsToDraw = [&](std::array<Vector3, 4> corners) {
        DrawQueue queue(view);
        const Color charred(0.2f, 0.16f, 0.12f, 0.9f);
        queue.quads.push_back({.sprite = &scorch,
                               .corners = corners,
                               .leftColor = charred,
                               .rightColor = charred,
                               .uv = {0.5f, 0.5f, 0.25f, 0.25f}});
        glFinish();
        const Stopwatch wall = Stopwatch::Wall();
        pass.Draw(queue);
        glFinish();
        return wall.Seconds();
    };
    const std::array<Vector3, 4> slanted = {Vector3(60.7911301f, 1.81409419f, 212.047928f),
                                            {60.4951973f, 1.83877897f, 210.705154f},
                                            {59.1642761f, 2.05544209f, 210.998474f},
                                            {59.4602089f, 2.02553201f, 212.341248f}};
    const std::array<Vector3, 4> edgeOn = {Vector3(142.842667f, 0.419096649f, 103.080841f),
                                           {144.215881f, 0.417887419f, 103.150665f},
                                           {144.285568f, 0.504291594f, 101.780174f},
                                           {142.912354f, 0.505869865f, 101.71035f}};
    // Draped over the ground, a piece is bent: its corner that only the first triangle has lies 6 mm higher here, which
    // tilts that triangle's plane, and the plane through the first, second and last corners, a metre at the eye, while
    // the second triangle stays edge on.
    std::array<Vector3, 4> bent = edgeOn;
    bent[1].y += 0.006f;
    secondsToDraw(slanted);
    const double plainly = secondsToDraw(slanted);
    for (const auto& [name, corners] : {std::pair("as seen", edgeOn), std::pair("bent", bent)}) {
        EXPECT_LT(secondsToDraw(corners), 5 * plainly + 0.05) << name << "; at a slant " << plainly << " s";
    }
}

// The sheet's filterings are made ahead at its first draw, with the depth test on and off, whichever way the pass was
// entered: a sprite in the world drawn after a first draw without the depth test compiles nothing in its frame.
TEST(Sprites, TheSheetsFilteringsAreMadeWithTheDepthTestWhateverItWasAtTheFirstDraw) {
    const Testing::CacheOff cacheOff;
    Testing::World world;
    world.WriteContent("sprites/tile.svg", R"(<svg viewBox="0 0 8 8"><rect width="8" height="8" fill="#fff"/></svg>)");
    const Sprite tile = Sprite::Load("tile");
    View view;
    view.size = {128, 128};
    const Gl::Framebuffer target(128, 128, 1);
    target.Bind();
    glViewport(0, 0, 128, 128);
    QuadPass pass;
    const auto secondsToDraw = [&] {
        DrawQueue queue(view);
        queue.quads.push_back(
            {.sprite = &tile,
             .corners = {Vector3(-0.5f, -0.5f, 0.5f), {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}},
             .leftColor = Color(1, 1, 1, 1),
             .rightColor = Color(1, 1, 1, 1)});
        glFinish();
        const Stopwatch cpu = Stopwatch::ThreadCpu();
        pass.Draw(queue);
        glFinish();
        return cpu.Seconds();
    };
    glDisable(GL_DEPTH_TEST);
    secondsToDraw();
    glEnable(GL_DEPTH_TEST);
    const double first = secondsToDraw();
    const double again = secondsToDraw();
    EXPECT_LT(first, 3 * again + 0.005) << "drawn again " << again << " s";
    glDisable(GL_DEPTH_TEST);
}

namespace {

/// Frames drawn behind a loading screen while the hidden world has some of it left undrawn, at most: each makes the
/// programs that its share of the wall clock allows, so a busy machine or a slower build takes several times as many
/// as an idle one (the loading screen's own hold stops at its 60 frames, whatever is left).
constexpr int MostHiddenFrames = 300;

/// The programs held after a scene's warm-up, and after a block has crossed each of its shadow cascades.
struct ProgramsHeld {
    int warmedUp = 0;
    int crossed = 0;
};

/// Loads a floor with a block on it, in the sun, at the drawing level; returns the block.
Ref<SceneObject> LoadTheField(Testing::World& world, int level) {
    Screen::SetSize(128, 128);
    world.WriteContent("models/field.yaml",
                       "parts: {floor: [{box: [400, 1, 400], at: [0, -0.5, 0]}], block: [{box: 2}]}");
    world.WriteContent(
        "scenes/field.yaml",
        "objects: [{Mesh: {model: field.floor}, Environment: {sky: {sunHeading: -90, sunElevation: 45}}},"
        " {position: [0, 4, -10], rotation: [10, 0, 0], Camera: {background: black}},"
        " {name: Block, position: [0, 1, 0], Mesh: {model: field.block}}]");
    Quality::SetLevel(level);
    Quality::Current().shadowDistance = 120.0f;
    Scenes::LoadNow("field");
    const Ref<SceneObject> block = Scenes::FindObject("Block");
    if (!block) throw std::logic_error("The field has no block");
    return block;
}

/// Loads the field and draws the frames of its warm-up until it makes nothing more: each makes its share of the
/// programs that the field may come to need, and a frame whose time went elsewhere (a slower build, a busy machine)
/// makes none.
Ref<SceneObject> WarmUpTheField(Testing::World& world, int level) {
    const Ref<SceneObject> block = LoadTheField(world, level);
    for (int frame = 0; frame < 60; frame++) world.App().Draw();
    int made = -1;
    for (int frame = 60; frame < 600 && made != DeviceMemory::Current().programs.count; frame += 10) {
        made = DeviceMemory::Current().programs.count;
        for (int drawn = 0; drawn < 10; drawn++) world.App().Draw();
    }
    // A warm-up that never ends would let each test compare against a count still growing.
    if (made != DeviceMemory::Current().programs.count)
        throw std::logic_error("The field's warm-up still makes programs after 600 frames");
    return block;
}

/// Moves the field's block through each of its shadow cascades, drawing a frame at each step.
void MoveAcrossTheCascades(Testing::World& world, SceneObject& block) {
    for (float z = -8.0f; z < 160.0f; z += 1.5f) {
        for (float x : {-6.0f, 0.0f, 9.0f}) {
            block.GetTransform()->SetPosition({x, 1.0f + z * 0.01f, z});
            world.App().Draw();
        }
    }
}

/// Loads the field again and draws the frames of its loading screen, which hides the world.
Ref<SceneObject> LoadTheFieldBehindItsLoadingScreen(Testing::World& world) {
    Scenes::LoadNow("field");
    for (int frame = 0; frame < 60; frame++) {
        world.RunFrames(1);
        HideWorld();
        world.App().Draw();
    }
    const Ref<SceneObject> block = Scenes::FindObject("Block");
    if (!block) throw std::logic_error("The field has no block");
    return block;
}

/// The programs made while the field's block moves through each of its shadow cascades.
int ProgramsMadeCrossingTheCascades(Testing::World& world, SceneObject& block) {
    const int before = DeviceMemory::Current().programs.count;
    MoveAcrossTheCascades(world, block);
    return DeviceMemory::Current().programs.count - before;
}

/// Chooses the level as the settings do, with the field's shadows reaching as far.
void ChooseLevel(int level) {
    Quality::SetLevel(level);
    Quality::Current().shadowDistance = 120.0f;
}

/// Warms the field up at the high level, then chooses the low one over it, standing still, and draws it so.
void ChooseTheLowLevelOverTheStillField(Testing::World& world) {
    WarmUpTheField(world, Quality::High);
    ChooseLevel(Quality::Low);
    world.App().Draw();
}

ProgramsHeld CrossTheShadowCascades(Testing::World& world, int level) {
    const Ref<SceneObject> block = WarmUpTheField(world, level);
    ProgramsHeld held{.warmedUp = DeviceMemory::Current().programs.count};
    MoveAcrossTheCascades(world, *block);
    held.crossed = DeviceMemory::Current().programs.count;
    return held;
}

}  // namespace

// The warm-up has the renderer compile each program that the block may come to need; it gives up those that the
// renderer made from its cache, and a batch that needs one has it made again.
TEST(Diorama, ABlockCrossingTheShadowCascadesNeedsNoProgramThatTheWarmUpDidNotMake) {
    Testing::World world;
    for (int level : {Quality::High, Quality::Low}) {
        const ProgramsHeld held = CrossTheShadowCascades(world, level);
        // Made again: at most the seven that differ from the warm-up's own in the cascades that they read.
        EXPECT_LE(held.crossed, held.warmedUp + 7) << "level " << level;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Making a program again without the cache would take as long as compiling it, a freeze, so none is given up.
TEST(Diorama, WithoutTheRenderersCacheTheWarmUpHoldsEachProgramThatABlockCrossingTheCascadesNeeds) {
    const Testing::CacheOff cacheOff;
    Testing::World world;
    for (int level : {Quality::High, Quality::Low}) {
        const ProgramsHeld held = CrossTheShadowCascades(world, level);
        EXPECT_EQ(held.crossed, held.warmedUp) << "level " << level;
    }
}

// What comes into view once the warm-up is over finds its programs made: a lamp lit as the battle goes on, as a
// lesson's spotlight is, and a solid with stripes beside the plain ones drawn, as a batch's program has stripes only
// while a striped copy of it is in view.
TEST(Diorama, WhatComesIntoViewAfterTheWarmUpNeedsNoProgramThatItDidNotMake) {
    struct Case {
        const char* name;
        const char* placed;
    };
    for (const Case& c : {
             Case{"a lamp",
                  "{position: [0, 5, 0], rotation: [90, 0, 0], "
                  "Light: {color: '#FFFFFF', intensity: 2, range: 12}}"},
             Case{"a striped solid", "{position: [3, 1, 0], Mesh: {model: striped.block}}"},
         }) {
        SCOPED_TRACE(c.name);
        const Testing::CacheOff cacheOff;
        Testing::World world;
        world.WriteContent("models/striped.yaml",
                           "parts: {block: [{box: 2, stripes: {every: 0.5, depth: 0.6, along: x}}]}");
        for (int level : {Quality::High, Quality::Low}) {
            WarmUpTheField(world, level);
            const int warmedUp = DeviceMemory::Current().programs.count;
            world.Place(c.placed);
            world.App().Draw();
            EXPECT_EQ(DeviceMemory::Current().programs.count, warmedUp) << "level " << level;
        }
    }
}

// Something translucent first drawn once a battle is under way brings its programs' siblings along at the next
// scene's warm-up, also where that scene shows nothing translucent until its first smoke.
TEST(Diorama, TheNextSceneMakesTheProgramsOfATranslucentFirstDrawnInPlayBeforeItShowsOne) {
    const Testing::CacheOff cacheOff;
    Testing::World world;
    for (int level : {Quality::High, Quality::Low}) {
        const auto showGlass = [&] {
            const Ref<SceneObject> glass = world.Place("{position: [2, 1, 0], Mesh: {model: field.block}}");
            glass->Get<Mesh>()->color.a = 0.5f;
            return glass;
        };
        WarmUpTheField(world, level);
        for (int frame = 0; frame < 60; frame++) world.App().Draw();
        showGlass();
        world.App().Draw();
        WarmUpTheField(world, level);
        const int warmedUp = DeviceMemory::Current().programs.count;
        showGlass();
        world.App().Draw();
        EXPECT_EQ(DeviceMemory::Current().programs.count, warmedUp) << "level " << level;
    }
}

// A battle's first translucent, shown once its warm-up is over, finds its programs made, also where nothing
// translucent was drawn before it in this scene or an earlier one.
TEST(Diorama, TheFirstTranslucentShownAfterTheWarmUpNeedsNoProgramThatItDidNotMake) {
    const Testing::CacheOff cacheOff;
    Testing::World world;
    for (int level : {Quality::High, Quality::Low}) {
        WarmUpTheField(world, level);
        const int warmedUp = DeviceMemory::Current().programs.count;
        const Ref<SceneObject> glass = world.Place("{position: [2, 1, 0], Mesh: {model: field.block}}");
        glass->Get<Mesh>()->color.a = 0.5f;
        world.App().Draw();
        EXPECT_EQ(DeviceMemory::Current().programs.count, warmedUp) << "level " << level;
    }
}

namespace {

/// A block of the field's, half clear, blended over what is behind it or added to it.
Ref<SceneObject> PlaceGlass(Testing::World& world, float x, bool additive) {
    const Ref<SceneObject> glass =
        world.Place(fmt::format("{{position: [{}, 1, 0], Mesh: {{model: field.block}}}}", x));
    glass->Get<Mesh>()->color.a = 0.5f;
    glass->Get<Mesh>()->additive = additive;
    return glass;
}

}  // namespace

// One program draws what is blended over the world behind it and what is added to it alike, and the renderer compiles
// for each blending: something translucent first drawn the other way once the loading screen has gone, as a lesson's
// beam is added over the smoke that it lights, costs its frame no more than another drawn as those behind the screen.
TEST(Diorama, ATranslucentFirstAddedInPlayCostsItsFrameNoMoreThanOneBlendedAsBehindTheLoadingScreen) {
    const Testing::CacheOff cacheOff;
    Testing::World world;
    WarmUpTheField(world, Quality::Low);
    const auto cpuOfAFrameWithGlass = [&](float x, bool additive) {
        PlaceGlass(world, x, additive);
        const Stopwatch cpu = Stopwatch::ThreadCpu();
        world.App().Draw();
        return cpu.Seconds();
    };
    cpuOfAFrameWithGlass(2.0f, false);
    for (int frame = 0; frame < 30; frame++) {
        world.RunFrames(1);
        HideWorld();
        world.App().Draw();
    }
    for (int frame = 0; frame < 10; frame++) world.App().Draw();
    const double blended = cpuOfAFrameWithGlass(-2.0f, false);
    const double added = cpuOfAFrameWithGlass(-1.0f, true);
    EXPECT_LT(added, 3 * blended + 0.01) << "blended " << blended << " s";
}

// A lesson's beam, added over the world and lighting it with a lamp, is shown only for one drawing of the hidden world,
// in the frame where the loading screen starts to go, and taken away again: shown in play later, with something
// blended in its light, it costs its frame no more than that frame costs without it.
TEST(Diorama, WhatIsShownOnlyForADrawingOfTheHiddenWorldCostsItsFrameNoMoreWhenItShowsInPlay) {
    const Testing::EmptyCache emptyCache;
    Testing::World world;
    WarmUpTheField(world, Quality::Low);
    const auto showBeam = [&] {
        return std::array{PlaceGlass(world, -2.0f, true),
                          world.Place("{position: [-2, 4, 0], rotation: [90, 0, 0], "
                                      "Light: {color: '#FFFFFF', intensity: 2, spotAngle: 60}}")};
    };
    world.RunFrames(1);
    {
        const std::array<Ref<SceneObject>, 2> shown = showBeam();
        DrawHiddenWorldNow();
        for (const Ref<SceneObject>& each : shown) each->SetActive(false);
    }
    for (int frame = 0; frame < 10; frame++) world.App().Draw();
    const auto cpuOfAFrame = [&] {
        const Stopwatch cpu = Stopwatch::ThreadCpu();
        world.App().Draw();
        return cpu.Seconds();
    };
    const double without = cpuOfAFrame();
    showBeam();
    PlaceGlass(world, -1.0f, false);
    const double with = cpuOfAFrame();
    EXPECT_LT(with, 3 * without + 0.01) << "without it " << without << " s";
}

// A drawing of the hidden world over and above the frame's own makes what it draws with and no more: the programs that
// the scene's warm-up has still to make are left to its frames, which make them as they would have without it, and so
// that drawing is not a long frame of its own where the warm-up is far from done.
TEST(Diorama, ADrawingOfTheHiddenWorldNowLeavesTheWarmUpToTheFrames) {
    const Testing::CacheOff cacheOff;
    Testing::World world;
    LoadTheField(world, Quality::Low);
    world.App().Draw();
    const int drawnWith = DeviceMemory::Current().programs.count;
    DrawHiddenWorldNow();
    EXPECT_EQ(DeviceMemory::Current().programs.count, drawnWith);
}

// Another level chosen in a scene's settings, over a world that stands still and so draws no solids to count its
// warm-up down, makes only the programs that its first frame draws with: what they bring along would stop each frame
// that follows for a tenth of a second. The next scene's warm-up, under its loading screen, makes those, so a block
// crossing its cascades then needs none.
TEST(Diorama, ALevelChosenInAStillSceneLeavesWhatItsProgramsBringAlongToTheNextScene) {
    const Testing::CacheOff cacheOff;
    Testing::World world;
    ChooseTheLowLevelOverTheStillField(world);
    const int drawnWith = DeviceMemory::Current().programs.count;
    for (int frame = 0; frame < 20; frame++) world.App().Draw();
    EXPECT_EQ(DeviceMemory::Current().programs.count, drawnWith);
    EXPECT_EQ(ProgramsMadeCrossingTheCascades(world, *LoadTheFieldBehindItsLoadingScreen(world)), 0);
}

// A level tried and left again before the next scene, as a player who goes back to the one they had, keeps what its
// programs bring along waiting through the scenes at the other level: the next scene at it makes them under its
// loading screen, rather than its play, as a lamp lights or a unit crosses into another cascade.
TEST(Diorama, ALevelTriedAndLeftKeepsWhatItsProgramsBringAlongForItsNextScene) {
    const Testing::CacheOff cacheOff;
    Testing::World world;
    ChooseTheLowLevelOverTheStillField(world);
    ChooseLevel(Quality::High);
    world.App().Draw();
    LoadTheFieldBehindItsLoadingScreen(world);
    ChooseLevel(Quality::Low);
    EXPECT_EQ(ProgramsMadeCrossingTheCascades(world, *LoadTheFieldBehindItsLoadingScreen(world)), 0);
}

// The settings, open over a still scene, have the programs of the other level made a frame at a time, unseen: the
// frame in which the player chooses that level then makes none, and shows the world as it would have.
TEST(Diorama, ProgramsMadeAheadForTheOtherLevelLeaveTheFrameThatChoosesItNoneToMake) {
    const Testing::CacheOff cacheOff;
    for (const auto [from, to] : {std::pair(Quality::High, Quality::Low), std::pair(Quality::Low, Quality::High)}) {
        SCOPED_TRACE(fmt::format("from level {}", from));
        const auto chosen = [&](bool ahead) {
            Testing::World world;
            WarmUpTheField(world, from);
            for (int frame = 0; frame < 20; frame++) {
                if (ahead) MakeTheOtherLevelAhead();
                world.App().Draw();
            }
            const std::vector<uint8_t> before = Window::Capture().rgba;
            const int made = DeviceMemory::Current().programs.count;
            ChooseLevel(to);
            world.App().Draw();
            return std::tuple(DeviceMemory::Current().programs.count - made, before, Window::Capture().rgba);
        };
        const auto [newWithout, keptWithout, shownWithout] = chosen(false);
        EXPECT_GT(newWithout, 0) << "the levels share their programs";
        const auto [newAhead, keptAhead, shownAhead] = chosen(true);
        EXPECT_EQ(newAhead, 0);
        EXPECT_TRUE(keptAhead == keptWithout) << "what was made ahead reached the picture kept meanwhile";
        EXPECT_TRUE(shownAhead == shownWithout);
    }
}

// A loading screen that asks for them has the other level's programs made behind it as well, once the world has
// nothing left to make, and is held while they are: the world shows as it would have, and the level chosen over it
// later makes none.
TEST(Diorama, AHiddenWorldAskedForTheOtherLevelHoldsItsScreenUntilItsProgramsAreMade) {
    const Testing::CacheOff cacheOff;
    for (const auto [from, to] : {std::pair(Quality::High, Quality::Low), std::pair(Quality::Low, Quality::High)}) {
        SCOPED_TRACE(fmt::format("from level {}", from));
        const auto chosen = [&](bool ahead) {
            Testing::World world;
            LoadTheField(world, from);
            int held = 0;
            // As `UICoverMain::HoldWhileWorldUndrawn` holds.
            for (world.RunFrames(1); held < MostHiddenFrames; held++) {
                HideWorld();
                if (ahead) MakeTheOtherLevelAhead();
                world.App().Draw();
                world.RunFrames(1);
                if (!HiddenWorldLeftUndrawn()) break;
            }
            const int beforeShown = DeviceMemory::Current().programs.count;
            world.App().Draw();
            const int madeShown = DeviceMemory::Current().programs.count - beforeShown;
            const std::vector<uint8_t> shown = Window::Capture().rgba;
            for (int frame = 0; frame < 10; frame++) {
                world.RunFrames(1);
                world.App().Draw();
            }
            const int made = DeviceMemory::Current().programs.count;
            ChooseLevel(to);
            world.App().Draw();
            return std::tuple(held, madeShown, shown, DeviceMemory::Current().programs.count - made,
                              Window::Capture().rgba);
        };
        const auto [heldWithout, madeShownWithout, shownWithout, newWithout, chosenWithout] = chosen(false);
        EXPECT_GT(newWithout, 0) << "the levels share their programs";
        const auto [heldAhead, madeShownAhead, shownAhead, newAhead, chosenAhead] = chosen(true);
        EXPECT_LT(heldAhead, MostHiddenFrames) << "the screen was held for good";
        EXPECT_LT(heldWithout, MostHiddenFrames);
        EXPECT_EQ(madeShownAhead, 0);
        EXPECT_EQ(madeShownWithout, 0);
        EXPECT_TRUE(shownAhead == shownWithout) << "what was made ahead reached the frame that shows the world";
        EXPECT_EQ(newAhead, 0);
        EXPECT_TRUE(chosenAhead == chosenWithout);
    }
}

// Behind a loading screen the world is drawn only so that the renderer compiles for it: nothing of it reaches the
// frame, and the first frame that shows it draws it whole, with no program left to make.
TEST(Diorama, AHiddenWorldLeavesNoTraceAndIsShownWholeWithItsProgramsMade) {
    const Testing::CacheOff cacheOff;
    Testing::World world;
    const auto reds = [](const Picture& picture) {
        int count = 0;
        for (size_t at = 0; at + 3 < picture.rgba.size(); at += 4) {
            const uint8_t* pixel = &picture.rgba[at];
            count += pixel[0] > 120 && pixel[1] < 90 && pixel[2] < 90 ? 1 : 0;
        }
        return count;
    };
    for (int level : {Quality::High, Quality::Low}) {
        SCOPED_TRACE(fmt::format("level {}", level));
        WarmUpTheField(world, level);
        ASSERT_EQ(reds(Window::Capture()), 0);
        const Ref<SceneObject> block = world.Place("{position: [-2, 1, 0], Mesh: {model: field.block}}");
        block->Get<Mesh>()->color = Color(0.9f, 0.1f, 0.05f);
        for (int frame = 0; frame < 30; frame++) {
            world.RunFrames(1);
            HideWorld();
            world.App().Draw();
            ASSERT_EQ(reds(Window::Capture()), 0) << "hidden frame " << frame;
        }
        world.RunFrames(1);
        const int made = DeviceMemory::Current().programs.count;
        world.App().Draw();
        EXPECT_EQ(DeviceMemory::Current().programs.count, made);
        const Picture first = Window::Capture();
        EXPECT_GT(reds(first), 20);
        world.RunFrames(1);
        world.App().Draw();
        EXPECT_EQ(Window::Capture().rgba, first.rgba);
        // Hidden again with nothing in it changed, it is shown whole once more: what hidden frames draw over is not
        // taken for the picture kept.
        for (int frame = 0; frame < 3; frame++) {
            world.RunFrames(1);
            HideWorld();
            world.App().Draw();
        }
        world.RunFrames(1);
        world.App().Draw();
        EXPECT_EQ(Window::Capture().rgba, first.rgba);
        DestroyNow(block);
    }
}

// A frame that hides the world holds to its share of the wall clock from the frame's start, whatever took the time:
// one whose game part spent it all still makes a draw, leaves the rest to the next, and says so, and once one has drawn
// it all the first frame that shows the world has no program left to make.
TEST(Diorama, AHiddenFrameWhoseTimeWentElsewhereLeavesTheWorldToTheNextAndSaysSo) {
    const Testing::CacheOff cacheOff;
    Testing::World world;
    WarmUpTheField(world, Quality::High);
    world.RunFrames(1);
    EXPECT_FALSE(HiddenWorldLeftUndrawn());
    // The other level's programs are all still to make.
    Quality::SetLevel(Quality::Low);
    const int before = DeviceMemory::Current().programs.count;
    world.RunFrames(1);
    usleep(450'000);
    HideWorld();
    world.App().Draw();
    const int firstMade = DeviceMemory::Current().programs.count - before;
    EXPECT_LE(firstMade, 2);
    world.RunFrames(1);
    EXPECT_TRUE(HiddenWorldLeftUndrawn());
    int hidden = 1;
    for (; hidden < MostHiddenFrames && HiddenWorldLeftUndrawn(); hidden++) {
        HideWorld();
        world.App().Draw();
        world.RunFrames(1);
    }
    EXPECT_FALSE(HiddenWorldLeftUndrawn()) << hidden << " hidden frames";
    EXPECT_GT(DeviceMemory::Current().programs.count, before + firstMade);
    const int made = DeviceMemory::Current().programs.count;
    world.App().Draw();
    EXPECT_EQ(DeviceMemory::Current().programs.count, made);
    // Frames that are not drawn leave nothing said.
    HideWorld();
    world.App().Draw();
    world.RunFrames(2);
    EXPECT_FALSE(HiddenWorldLeftUndrawn());
}

namespace {

/// Looks down from above on a sprite that faces the camera, with two more plain sprites to place.
void LookDownOnASpriteFacingTheCamera(Testing::World& world) {
    Screen::SetSize(128, 128);
    world.Place("{position: [0, 20, 0], rotation: [90, 0, 0], Camera: {background: black}}");
    for (int i = 0; i < 3; i++) {
        world.WriteContent(fmt::format("sprites/tile{}.svg", i),
                           R"(<svg viewBox="0 0 8 8"><rect width="8" height="8" fill="#fff"/></svg>)");
    }
    world.Place("{position: [-4, 1, 0], WorldSprite: {sprite: tile0, size: [2, 2], billboard: true}}");
}

constexpr std::string_view AnotherSpriteFacingTheCamera =
    "{position: [0, 1, 0], WorldSprite: {sprite: tile1, size: [2, 2], billboard: true}}";

/// The processor time of the thread that draws, in the frame that first draws `sprite`.
double CpuOfAFrameWith(Testing::World& world, std::string_view sprite) {
    world.Place(sprite);
    const Stopwatch cpu = Stopwatch::ThreadCpu();
    world.App().Draw();
    return cpu.Seconds();
}

}  // namespace

// The renderer compiles a program anew for each filtering of the sprites' sheet, and for the depth test on or off, at
// its first draw with it, which without its cache takes long: a sprite first seen at a slant, well into a battle, costs
// its frame no more than one that faces the camera.
TEST(Diorama, ASpriteFirstSeenAtASlantCostsItsFrameNoMoreThanOneFacingTheCamera) {
    const Testing::CacheOff cacheOff;
    // Also one on top of the world, such as a marker over a target, which is drawn without the depth test.
    for (const bool onTop : {false, true}) {
        SCOPED_TRACE(onTop ? "on top" : "in the world");
        Testing::World world;
        LookDownOnASpriteFacingTheCamera(world);
        for (int frame = 0; frame < 5; frame++) world.App().Draw();
        const double facing = CpuOfAFrameWith(world, AnotherSpriteFacingTheCamera);
        // Leaning, and so seen at a slant from above; one seen edge on would not be filtered along a slant at all.
        const double slanted =
            CpuOfAFrameWith(world, fmt::format("{{position: [4, 1, 0], rotation: [30, 0, 0], "
                                               "WorldSprite: {{sprite: tile2, size: [2, 2], onTop: {}}}}}",
                                               onTop));
        EXPECT_LT(slanted, 3 * facing + 0.01) << "facing " << facing << " s";
    }
}

// A cache that starts empty has the renderer compile each program, but keeps them: making one again is as quick as
// from a cache filled before, so the warm-up gives up as many programs.
TEST(Diorama, AnEmptyCacheHasTheWarmUpGiveUpAsManyProgramsAsAFilledOne) {
    const Testing::EmptyCache emptyCache;
    for (int level : {Quality::High, Quality::Low}) {
        int empty = 0;
        {
            Testing::World world;
            WarmUpTheField(world, level);
            empty = DeviceMemory::Current().programs.count;
        }
        Testing::World world;
        WarmUpTheField(world, level);
        EXPECT_EQ(empty, DeviceMemory::Current().programs.count) << "level " << level;
    }
}

namespace {

/// While it lives, the thread that made it loses the processor for 20 ms after each half millisecond that it runs, as
/// on a machine busy with other work: its wall clock runs on, its own processor time does not.
class TakenOffTheProcessor {
public:
    TakenOffTheProcessor() {
        struct sigaction action{};
        action.sa_handler = [](int) {
            const timespec away{.tv_sec = 0, .tv_nsec = 20'000'000};
            nanosleep(&away, nullptr);
        };
        action.sa_flags = SA_RESTART;
        sigaction(SIGRTMIN, &action, &_before);
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGRTMIN;
        event._sigev_un._tid = gettid();
        if (timer_create(CLOCK_THREAD_CPUTIME_ID, &event, &_timer) != 0) throw std::runtime_error("No thread timer");
        const itimerspec every{.it_interval = {0, 500'000}, .it_value = {0, 500'000}};
        timer_settime(_timer, 0, &every, nullptr);
    }
    ~TakenOffTheProcessor() {
        timer_delete(_timer);
        sigaction(SIGRTMIN, &_before, nullptr);
    }
    TakenOffTheProcessor(const TakenOffTheProcessor&) = delete;

private:
    timer_t _timer{};
    struct sigaction _before{};
};

}  // namespace

// On a slow machine the first frame behind a loading screen spends its share on the first programs of the solids,
// and the sprites' filterings are made in a frame with time left for them: the first sprite seen at a slant, well
// into the battle, still costs its frame no more than one that faces the camera.
TEST(Diorama, ASpriteFirstSeenAtASlantAfterAHiddenWorldOnABusyMachineCostsItsFrameNoMoreThanOneFacingTheCamera) {
    const Testing::CacheOff cacheOff;
    Testing::World world;
    world.WriteContent("models/field.yaml", "parts: {block: [{box: 2}]}");
    LookDownOnASpriteFacingTheCamera(world);
    world.Place("{position: [-4, 1, 4], Mesh: {model: field.block}}");
    world.RunFrames(1);
    {
        const TakenOffTheProcessor busy;
        HideWorld();
        world.App().Draw();
    }
    for (int frame = 0; frame < 5; frame++) world.App().Draw();
    const double facing = CpuOfAFrameWith(world, AnotherSpriteFacingTheCamera);
    // Leaning, and so seen at a slant from above.
    const double slanted = CpuOfAFrameWith(
        world, "{position: [4, 1, 0], rotation: [30, 0, 0], WorldSprite: {sprite: tile2, size: [2, 2]}}");
    EXPECT_LT(slanted, 3 * facing + 0.01) << "facing " << facing << " s";
}

// On a busy machine a program made from the cache takes longer by the wall clock, but no more of the thread's own
// time, so the warm-up gives up the same programs as on an idle one.
TEST(Diorama, TheWarmUpGivesUpTheSameProgramsWhileOtherWorkHoldsTheProcessor) {
    for (int level : {Quality::High, Quality::Low}) {
        {
            Testing::World warming;
            WarmUpTheField(warming, level);  // so that the renderer's cache holds every program
        }
        int idle = 0;
        {
            Testing::World world;
            WarmUpTheField(world, level);
            idle = DeviceMemory::Current().programs.count;
        }
        Testing::World world;
        const TakenOffTheProcessor busy;
        WarmUpTheField(world, level);
        EXPECT_EQ(DeviceMemory::Current().programs.count, idle) << "level " << level;
    }
}
