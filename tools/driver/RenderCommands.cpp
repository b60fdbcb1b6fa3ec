#include "driver/Driver.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/Quality.h"

using namespace Engine;

namespace Driver {
namespace {

/// `render-scale [S]`: sets the share of the screen at which the world is drawn, or prints it.
void RenderScale(const Arguments& args) {
    if (args.Count() > 0) {
        const double scale = args.Number(0);
        if (scale < Quality::SmallestRenderScale || scale > Quality::LargestRenderScale) {
            throw Failure(fmt::format("the world is drawn at {} to {} of the screen", Quality::SmallestRenderScale,
                                      Quality::LargestRenderScale));
        }
        Quality::Current().renderScale = static_cast<float>(scale);
    }
    fmt::print("render scale {:.2f}\n", Quality::Current().renderScale);
}

/// `dynamic-resolution on|off [MIN MAX]`: lets the render scale follow the frame time, between the factors.
void SwitchDynamicResolution(const Arguments& args) {
    if (args.Count() > 2) {
        DynamicResolution::SetMinScaleFactor(static_cast<float>(args.Number(1)));
        DynamicResolution::SetMaxScaleFactor(static_cast<float>(args.Number(2)));
    }
    if (args.OnOff(0)) {
        DynamicResolution::Enable();
    } else {
        DynamicResolution::Disable();
    }
}

}  // namespace

DRIVER_COMMAND("render-scale", "[S]", RenderScale);
DRIVER_COMMAND("dynamic-resolution", "on|off [MIN MAX]", SwitchDynamicResolution);

}  // namespace Driver
