#include "driver/Driver.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/Quality.h"

using namespace Engine;

namespace Driver {
namespace {

/// A share of the screen that the world can be drawn at, as argument `index` gives it.
float RenderShare(const Arguments& args, int index) {
    const double share = args.Number(index);
    if (share < Quality::SmallestRenderScale || share > Quality::LargestRenderScale) {
        throw Failure(fmt::format("the world is drawn at {} to {} of the screen", Quality::SmallestRenderScale,
                                  Quality::LargestRenderScale));
    }
    return static_cast<float>(share);
}

/// `render-scale [S]`: sets the share of the screen at which the world is drawn, or prints it.
void RenderScale(const Arguments& args) {
    if (args.Count() > 0) Quality::Current().renderScale = RenderShare(args, 0);
    fmt::print("render scale {:.2f}\n", Quality::Current().renderScale);
}

/// `dynamic-resolution on|off [MIN MAX]`: lets the render scale follow the frame time, between the factors.
void SwitchDynamicResolution(const Arguments& args) {
    if (args.Count() > 2) {
        const float least = RenderShare(args, 1);
        const float most = RenderShare(args, 2);
        if (least > most) throw Failure("MIN is above MAX");
        DynamicResolution::SetMinScaleFactor(least);
        DynamicResolution::SetMaxScaleFactor(most);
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
