/*
 * Draws outlines in two rounds through the stencil buffer. The first marks every outlined
 * silhouette without touching colour, and the second blends shifted copies wherever no mark
 * stands. Both go through `DrawShifted`, which takes the same pieces of a model each time, so mask
 * and copies match.
 */
#include "engine/render/passes/OutlinePass.h"

#include "engine/render/models/Model.h"
#include "engine/render/passes/ModelBatches.h"

namespace Engine {

namespace {

constexpr std::string_view VertexShader = R"(
void main() {
    gl_Position = viewProjection * vec4(worldPosition(), 1.0);
    gl_Position.xy += look.zw * gl_Position.w;
}
)";

constexpr std::string_view FragmentShader = "uniform vec4 color; out vec4 result; void main() { result = color; }";

/// `shifts` are in clip space.
void DrawShifted(const OutlineDraw& outline, const View& view, std::initializer_list<Vector2> shifts) {
    for (const ModelDraw& part : outline.parts) {
        std::vector<DeviceModel::Instance> instances;
        for (Vector2 shift : shifts) {
            DeviceModel::Instance& instance = instances.emplace_back(DeviceModel::Instance::Of(part));
            instance.look = {Vector2(instance.look), shift};
        }
        // In metres: an outline 2 px wide at 50 px per metre gives 0.04, and smaller pieces are
        // left out unless `essentialSize` asks for finer ones.
        const float smallestPiece = outline.width / view.PixelsPerMetre(Vector3(part.matrix[3]));
        const int indexCount = part.model->IndexCountDownTo(std::min(smallestPiece, part.essentialSize));
        DeviceModel::Draw(*part.model, {0, indexCount}, instances);
    }
}

GLenum DepthTestOf(const OutlineDraw& outline) {
    if (!outline.hiddenParts) return GL_LEQUAL;
    return outline.visibleParts ? GL_ALWAYS : GL_GREATER;
}

}  // namespace

OutlinePass::OutlinePass() : _program(fmt::format("{}{}", ModelInputs, VertexShader), FragmentShader) {}

void OutlinePass::Draw(const DrawQueue& queue, float time) {
    _program.Use();
    _program.Set("viewProjection", queue.view.drawnProjection);
    _program.Set("time", time);
    glEnable(GL_STENCIL_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The second round writes marks too, so overlapping copies blend a pixel once.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);

    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 1);
    // Hidden parts must be marked as well, or an outline seen through walls would fill its own
    // inside.
    glDepthFunc(GL_ALWAYS);
    for (const OutlineDraw& outline : queue.outlines) DrawShifted(outline, queue.view, {Vector2(0.0f)});
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    glStencilFunc(GL_NOTEQUAL, 1, 1);
    for (const OutlineDraw& outline : queue.outlines) {
        // Clip space is 2 across, so 2 px of 1000 make 0.004, or 0.002 with a guard band of 2.
        const Vector2 step = 2.0f * std::max(outline.width, 1.0f) / queue.view.size / float(queue.view.guardBand);
        glDepthFunc(DepthTestOf(outline));
        _program.Set("color", outline.color.Rgba());
        DrawShifted(outline, queue.view, {step, -step, {step.x, -step.y}, {-step.x, step.y}});
    }
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
}

}  // namespace Engine
