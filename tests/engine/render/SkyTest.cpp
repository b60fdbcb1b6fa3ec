/*
 * Draws the sky with nothing else placed but a camera, reads the window back and judges the pixels
 * by the direction they look in. Photograph draws two frames, the first only to fill the window
 * with a loud colour, and pairs each captured pixel with its sight. The test then counts pixels of
 * the first frame that survived, pixels below the horizon that lack the horizon's colour, and
 * pixels where the sun shows there. It does so for seven views at low and at high quality, each in
 * a World of its own.
 */
#include <fmt/format.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Quality.h"
#include "engine/render/Window.h"
#include "engine/scene/Scenes.h"
#include "support/World.h"

using namespace Engine;

namespace {

constexpr Color Leftover = Color::FromHex(0xFF00FF);
// The same colour as '#8C9AA8' in the Environment that the test places: the two must change
// together, or pixels below the horizon count as wrong.
constexpr Color Horizon = Color::FromHex(0x8C9AA8);

/// The sky alone, seen from the origin: each pixel, and the height over the horizon of the sight through it.
struct SkyPicture {
    struct Pixel {
        Vector3 color;  ///< 0 to 255
        Vector3 sight;  ///< of unit length
    };

    std::vector<Pixel> pixels;
};

SkyPicture Photograph(Testing::World& world, Camera& camera) {
    // What the frame before left must not show through.
    camera.background = Leftover;
    world.App().Draw();
    camera.background.reset();
    world.App().Draw();

    const Picture picture = Window::Capture();
    SkyPicture sky;
    const Vector3 eye = camera.GetTransform()->Position();
    for (int row = 0; row < picture.height; row++) {
        for (int column = 0; column < picture.width; column++) {
            const uint8_t* rgba = &picture.rgba[(row * picture.width + column) * 4];
            // Captured rows run downwards and screen points upwards, so row 0 of 90 becomes y =
            // 89.5; the half puts the sight through the pixel's middle.
            const Vector2 centre(column + 0.5f, picture.height - row - 0.5f);
            sky.pixels.push_back({Vector3(rgba[0], rgba[1], rgba[2]),
                                  Normalized(camera.ScreenToWorldPoint(Vector3(centre, 1.0f)) - eye)});
        }
    }
    return sky;
}

}  // namespace

// Below the horizon the sky is one colour, and the picture is cleared to it where the sky is not drawn: however the
// camera looks, nothing of the frame before may show, and no line may part the two.
TEST(Sky, FillsThePictureWhereverTheCameraLooksAndTheSunStands) {
    struct Case {
        const char* what;
        Vector3 rotation;
        float fieldOfView;
        float sunHeading;
        float sunElevation;
    };
    const Case cases[] = {
        {"the horizon across the top", {25, 0, 0}, 60, 0, 35},
        {"the sun behind the camera", {10, 0, 0}, 60, 180, 35},
        {"looking up", {-50, 0, 0}, 60, 0, 35},
        {"straight down", {90, 0, 0}, 60, 0, 35},
        {"the horizon through a corner, wide", {30, 0, 40}, 120, 90, 20},
        {"narrow, the horizon at the bottom edge", {-2.4f, 0, 0}, 5, 0, 35},
        {"a setting sun half below the horizon", {0, 0, 0}, 12, 0, 1},
    };
    for (int level : {Quality::Low, Quality::High}) {
        for (const auto& [what, rotation, fieldOfView, sunHeading, sunElevation] : cases) {
            SCOPED_TRACE(fmt::format("{} at level {}", what, level));
            Testing::World world;
            Screen::SetSize(160, 90);
            Quality::SetLevel(level);
            world.Place(
                fmt::format("{{Environment: {{sky: {{horizon: '#8C9AA8', sunHeading: {}, sunElevation: {}}}}}}}",
                            sunHeading, sunElevation));
            const auto camera = world
                                    .Place(fmt::format("{{rotation: [{}, {}, {}], Camera: {{fieldOfView: {}}}}}",
                                                       rotation.x, rotation.y, rotation.z, fieldOfView))
                                    ->Get<Camera>();
            const Vector3 towardsSun = Scenes::Find<Environment>()->sky.TowardsSun();

            int leftovers = 0, wrongBelow = 0, sunBelow = 0;
            for (const auto& [color, sight] : Photograph(world, *camera).pixels) {
                if (glm::all(glm::lessThanEqual(glm::abs(color - Leftover.Rgb() * 255.0f), Vector3(2.0f)))) leftovers++;
                // Sights above the horizon are not judged, nor those less than about 0.6 degrees
                // under it (a sine of 0.01).
                if (sight.y > -0.01f) continue;
                // A cosine of 0.998 is about 3.6 degrees: this near the sun a pixel need not have
                // the horizon's colour.
                const bool nearSun = Dot(sight, towardsSun) > 0.998f;
                const bool horizon =
                    glm::all(glm::lessThanEqual(glm::abs(color - Horizon.Rgb() * 255.0f), Vector3(1.0f)));
                if (!nearSun && !horizon) wrongBelow++;
                // Horizon's red is 140, so a red above 160 counts as the sun.
                if (nearSun && color.r > Horizon.r * 255.0f + 20.0f) sunBelow++;
            }
            EXPECT_EQ(leftovers, 0);
            EXPECT_EQ(wrongBelow, 0);
            if (sunElevation < 2.0f) EXPECT_GT(sunBelow, 0) << "the sun's disc shows below the horizon";
        }
    }
}
