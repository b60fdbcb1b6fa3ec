#include <optional>

#include "driver/Driver.h"
#include "driver/Session.h"
#include "engine/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Quality.h"
#include "engine/render/Window.h"

using namespace Engine;

namespace Driver {
namespace {

void SavePicture(const Arguments& args) {
    std::filesystem::path file = args.Text(0);
    const std::filesystem::path& pictures = Session::Current().GetOptions().pictures;
    if (file.is_relative() && !pictures.empty()) {
        std::filesystem::create_directories(pictures);
        file = pictures / file;
    }
    Application::Current().Draw();
    Window::Capture().Save(file);
}

void SetQuality(const Arguments& args) {
    const std::string& level = args.Text(0);
    if (level != "low" && level != "high") throw Failure("expected low or high");
    Quality::SetLevel(level == "low" ? Quality::Low : Quality::High);
}

/// `size W H`: the window resized, as by dragging its edge; a restart goes back to `--size`. It may be smaller than
/// `--size` lets a window open, as a window dragged small is, but no larger: past the renderer's limit a picture would
/// come out empty.
void Resize(const Arguments& args) {
    const double width = args.Number(0);
    const double height = args.Number(1);
    constexpr double Largest = CommandLine::LargestSide;
    if (!(width >= 1 && height >= 1 && width <= Largest && height <= Largest)) {
        throw Failure(fmt::format("a window has 1 to {} pixels each way", CommandLine::LargestSide));
    }
    // A window on the display takes the size itself, as far as it lets itself be made small, and the screen its size.
    Window::Resize(static_cast<int>(width), static_cast<int>(height));
    Screen::SetSize(Window::Width(), Window::Height());
    RunFrames();
}

void LookFrom(const Arguments& args) {
    const auto point = [&](int first) {
        return Vector3(args.Number(first), args.Number(first + 1), args.Number(first + 2));
    };
    const Vector3 from = point(0);
    const Vector3 to = point(3);
    if (from == to) throw Failure("the camera looks from one point at another");
    const std::optional<double> fieldOfView = args.Count() > 6 ? std::optional(args.Number(6)) : std::nullopt;
    if (fieldOfView && !(*fieldOfView >= 1 && *fieldOfView <= 179)) {
        throw Failure("a field of view is 1 to 179 degrees");
    }
    const Ref<SceneObject> object = SceneObject::Create("Driver's camera");
    object->GetTransform()->SetPose(from, LookRotation(to - from));
    const Ref<Camera> camera = object->Add<Camera>();
    if (fieldOfView) camera->fieldOfView = static_cast<float>(*fieldOfView);
}

}  // namespace

DRIVER_COMMAND("shot", "FILE.png", SavePicture);
DRIVER_COMMAND("size", "W H", Resize);
DRIVER_COMMAND("look", "X Y Z X Y Z [FOV]", LookFrom);
DRIVER_COMMAND("quality", "low|high", SetQuality);
DRIVER_COMMAND("debug-lines", "on|off", [](const Arguments& args) { DebugDraw::SetEnabled(args.OnOff(0)); });

}  // namespace Driver
