#include "driver/Driver.h"
#include "engine/Application.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Quality.h"
#include "engine/render/Window.h"

using namespace Engine;

namespace Driver {
namespace {

void SavePicture(const Arguments& args) {
    Application::Current().Draw();
    Window::Capture().Save(args.Text(0));
}

void SetQuality(const Arguments& args) {
    const std::string& level = args.Text(0);
    if (level != "low" && level != "high") throw Failure("expected low or high");
    Quality::SetLevel(level == "low" ? Quality::Low : Quality::High);
}

}  // namespace

DRIVER_COMMAND("shot", "FILE.png", SavePicture);
DRIVER_COMMAND("quality", "low|high", SetQuality);
DRIVER_COMMAND("debug-lines", "on|off", [](const Arguments& args) { DebugDraw::SetEnabled(args.OnOff(0)); });

}  // namespace Driver
