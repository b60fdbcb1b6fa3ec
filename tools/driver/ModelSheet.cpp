/*
 * Draws one model from four viewpoints and saves the views as a two-by-two picture, then prints
 * its triangle count and size. The subject is either a model file or a template whose meshes are
 * merged into one model, and it is set on a floor polygon under a temporary stage object. Window
 * and screen size are changed for the drawing and put back before the file is written.
 */
#include "driver/Driver.h"
#include "engine/content/Resources.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Window.h"
#include "engine/render/models/ModelBuilder.h"

using namespace Engine;

namespace Driver {
namespace {

constexpr std::string_view TemplatePrefix = "templates/";
constexpr int StageLayer = Layers::Count - 1;
constexpr float FieldOfView = 24.0f;
constexpr Color FloorColor = Color::FromHex(0x8FA86A);
constexpr size_t BytesPerPixel = 4;

/// Pitch and heading of the camera: the front quarter, the side, the rear quarter, and from above and behind.
constexpr std::array<Vector2, 4> Viewpoints{{{18.0f, 140.0f}, {4.0f, 90.0f}, {22.0f, 40.0f}, {42.0f, -25.0f}}};

// Merges the object and its descendants using world matrices, so nested parts land in place.
// Translucent meshes are left out, and an inactive child drops its whole subtree; the root's own
// active state is not looked at.
void AddMeshes(const SceneObject& object, ModelBuilder& builder) {
    for (const Ref<Mesh>& mesh : object.GetAll<Mesh>()) {
        if (mesh->IsEnabled() && mesh->GetModel() && mesh->color.a == 1.0f) {
            builder.Add(*mesh->GetModel(), object.GetTransform()->LocalToWorld(), mesh->color);
        }
    }
    for (const Ref<Transform>& child : object.GetTransform()->Children()) {
        if (child->GetObject()->IsActiveSelf()) AddMeshes(*child->GetObject(), builder);
    }
}

// The livery reaches model files only; a template ignores it.
Model LoadSubject(const std::string& path, const std::string& livery) {
    if (!path.starts_with(TemplatePrefix)) return *Model::Load(path, livery);

    const Ref<SceneObject> root = Resources::LoadTemplate(path.substr(TemplatePrefix.size()));
    if (!root) throw Failure("there is no such template");
    ModelBuilder builder;
    AddMeshes(*root, builder);
    return builder.Build();
}

// The floor lies at the lowest point of the bounds. For a size of 2 x 1 x 2 the diagonal is 3, so
// reach is 9 and the floor is 18 wide.
std::shared_ptr<Model> OnFloor(const Model& subject) {
    const float reach = Length(subject.bounds.size) * 3.0f, y = subject.bounds.Min().y;
    ModelBuilder builder;
    builder.Add(subject);
    builder.AddPolygon(
        std::vector<Vector3>{{-reach, y, -reach}, {-reach, y, reach}, {reach, y, reach}, {reach, y, -reach}},
        FloorColor);
    return std::make_shared<Model>(builder.Build());
}

// Copies row by row because the sheet's rows are longer than the part's. The part has to fit at
// that position.
void Paste(const Picture& part, Vector2Int at, Picture& sheet) {
    for (int row = 0; row < part.height; row++) {
        std::copy_n(&part.rgba[row * part.width * BytesPerPixel], part.width * BytesPerPixel,
                    &sheet.rgba[((at.y + row) * sheet.width + at.x) * BytesPerPixel]);
    }
}

void SaveModelSheet(const Arguments& args) {
    const Model subject = LoadSubject(args.Text(0), args.Count() > 2 ? args.Text(2) : "");
    const Ref<SceneObject> stage = SceneObject::Create("Model sheet");
    stage->SetLayer(StageLayer);
    stage->Add<Mesh>()->SetModel(OnFloor(subject));

    // Measured from the subject's bounds, not the staged model's, so the floor does not push the
    // camera away. Extents of length 3 give 3 * 0.95 / tan(12°), about 13.4.
    const float distance = Length(subject.bounds.Extents()) * 0.95f / std::tan(FieldOfView * DegToRad / 2.0f);
    const Ref<Camera> camera = SceneObject::Create("Camera", stage->GetTransform())->Add<Camera>();
    camera->cullingMask = LayerMask::Of(StageLayer);
    camera->fieldOfView = FieldOfView;
    camera->farClip = std::max(distance * 4.0f, 10.0f);
    camera->nearClip = distance / 10.0f;

    // Each side is drawn in a window of a quarter of the screen, or as near to it as a window on the display lets
    // itself be made, and pasted whole.
    const Vector2Int screen(Screen::Width(), Screen::Height());
    Window::Resize(screen.x / 2, screen.y / 2);
    const Vector2Int cell(Window::Width(), Window::Height());
    Picture sheet{cell.x * 2, cell.y * 2, std::vector<uint8_t>(cell.x * cell.y * Viewpoints.size() * BytesPerPixel)};
    Screen::SetSize(cell.x, cell.y);
    for (int i = 0; i < std::ssize(Viewpoints); i++) {
        const Quaternion rotation = Euler({Viewpoints[i], 0.0f});
        camera->GetTransform()->SetPose(subject.bounds.center + rotation * Back * distance, rotation);
        RunSystems(Phase::Draw);
        // Views 0 to 3 go to cells (0,0), (1,0), (0,1) and (1,1), which is why the sheet is two
        // cells each way.
        Paste(Window::Capture(), cell * Vector2Int(i % 2, i / 2), sheet);
    }
    Window::Resize(screen.x, screen.y);
    Screen::SetSize(screen.x, screen.y);
    DestroyNow(stage);

    sheet.Save(args.Text(1));
    const Vector3 size = subject.bounds.size;
    fmt::print("{}: {} triangles, {:.2f} x {:.2f} x {:.2f} m\n", args.Text(0), subject.TriangleCount(), size.x, size.y,
               size.z);
}

}  // namespace

DRIVER_COMMAND("shot-model", "MODEL|templates/NAME FILE.png [LIVERY]", SaveModelSheet);

}  // namespace Driver
