/*
 * Blends a volume's effects one after another over what the framebuffer holds, without reading it
 * back. Each effect is a single triangle whose alpha says how strongly its colour covers the
 * picture, so later effects lie over earlier ones.
 */
#include "engine/render/passes/PostPass.h"

#include "engine/render/PostProcessVolume.h"

namespace Engine {

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), so the screen's square lies wholly
// inside.
const std::string_view ScreenTriangle = R"(
out vec2 place;

void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    place = corner;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

namespace {

// Darkens towards the corners, evenly in the picture's height so that it stays round on any screen.
constexpr std::string_view VignetteShader = R"(
uniform vec4 color;
uniform float aspect;
uniform float intensity;
uniform float smoothness;
in vec2 place;
out vec4 result;

void main() {
    float away = length(place * vec2(aspect, 1.0)) / length(vec2(aspect, 1.0));
    float shade = intensity * smoothstep(1.0 - smoothness, 1.0 + smoothness * 0.2, away);
    result = vec4(color.rgb, shade);
}
)";

}  // namespace

void PostPass::Draw(PostProcessVolume& volume) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A core profile draws nothing without a vertex array bound, even where the shader reads no
    // attributes.
    _noInputs.Bind();
    for (const PostEffect& effect : volume.profile) {
        if (!effect.active || effect.intensity <= 0.0f) continue;
        switch (effect.kind) {
            case PostEffectKind::Vignette: {
                if (!_vignette) _vignette.emplace(ScreenTriangle, VignetteShader);
                const Gl::Program& vignette = *_vignette;
                vignette.Use();
                vignette.Set("color", effect.color.Rgba());
                // A viewport of 1920 by 1080 gives 1.78; the floor of 1 avoids dividing by a
                // height of zero.
                vignette.Set("aspect", static_cast<float>(viewport[2]) / std::max(viewport[3], 1));
                vignette.Set("intensity", Clamp01(effect.intensity));
                vignette.Set("smoothness", Clamp01(effect.smoothness));
                Gl::DrawTriangles(0, 3);
                break;
            }
        }
    }
    glDisable(GL_BLEND);
}

}  // namespace Engine
