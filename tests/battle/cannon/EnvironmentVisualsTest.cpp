#include "battle/cannon/environment/EnvironmentVisuals.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/terrain/Terrain.h"
#include "support/Battery.h"
#include "support/Near.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

TEST(EnvironmentVisuals, ZoomingDrawsTheTerrainsDetailFartherOnceAndGivesItBack) {
    Battery battery;
    const auto terrain =
        battery.Place("{Terrain: {landscape: {flats: [{at: [40, 40], height: 7}]}, detailDistance: 300}}")
            ->Get<Terrain>();
    // The gun brings its own.
    const auto aiming = battery.gun->Get<TerrainBasemapDistanceWhenAiming>();

    battery.gun->SetZoomViewState(false);
    battery.gun->SetZoomViewState(false);
    EXPECT_FLOAT_EQ(terrain->detailDistance, 800);
    battery.gun->SetNormalViewState(false);
    EXPECT_FLOAT_EQ(terrain->detailDistance, 300);
    battery.gun->SetNormalViewState(false);
    EXPECT_FLOAT_EQ(terrain->detailDistance, 300);

    battery.gun->SetZoomViewState(false);
    aiming->SetEnabled(false);
    EXPECT_FLOAT_EQ(terrain->detailDistance, 300);
    battery.gun->SetZoomViewState(false);
    EXPECT_FLOAT_EQ(terrain->detailDistance, 300);
}

TEST(EnvironmentVisuals, AWreckGlowsAboutItsFireUntilTheFireIsOut) {
    World world;
    const auto wreck = world.Place(
        "{name: Wreck, position: [10, 0, 0], BurningMaterial: {renderers: [Hull], firePositionLocalSpace: [0, 1.5, 0], "
        "fireRadius: 2.4}, children: [{name: Hull, position: [0, 0.5, 1], Mesh: {model: vehicles/tank}}]}");
    const auto hull = wreck->GetTransform()->Find("Hull")->Get<Mesh>();
    EXPECT_FLOAT_EQ(hull->Property("_Fire_Radius").x, 2.4f);
    EXPECT_FLOAT_EQ(hull->Property("_Time_Scale").x, 30);
    EXPECT_THAT(Vector3(hull->Property("_Fire_Position")), IsNear(Vector3(0, 1, -1), 1e-4f))
        << "in the hull's own space";
    EXPECT_NEAR(hull->Property("_Fire_Color").y, 93.0f / 255, 1e-4f);

    wreck->Get<BurningMaterial>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(hull->Property("_Fire_Radius").x, 0);
}

TEST(EnvironmentVisuals, TheSkyTurnsWithTheGameClockAndTheWeatherCanTurnToRain) {
    World world;
    const auto sky = world.Place("{Environment: {sky: clear, skyRotation: 10}}")->Get<Environment>();
    const auto turning = world.Place("{RotateSkybox: {rotateDegPerSec: 2}}");
    world.Run(3);
    EXPECT_NEAR(sky->skyRotation, 10 + 2 * Time::Now(), 0.05f);
    DestroyNow(turning);
    EXPECT_FLOAT_EQ(sky->skyRotation, 10);

    const auto terrain = world.Place("{Terrain: {landscape: {flats: [{at: [40, 40], height: 7}]}}}")->Get<Terrain>();
    const auto weather =
        world.Place("{WeatherController: {clearSkybox: clear, rainySkybox: rain}}")->Get<WeatherController>();
    world.RunFrames();
    EXPECT_GT(sky->sky.rain, 0) << "it starts rainy";
    EXPECT_LT(terrain->color.r, 1);
    weather->SetRainy(false);
    EXPECT_EQ(sky->sky.rain, 0);
    EXPECT_EQ(terrain->color, Color());
}

}  // namespace
