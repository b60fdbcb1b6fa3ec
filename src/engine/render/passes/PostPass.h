#pragma once

#include <optional>

#include "engine/render/gl/Gl.h"

namespace Engine {

class PostProcessVolume;

/// A vertex shader that draws one triangle over all of the framebuffer, three vertices without inputs; `place` runs
/// from -1 to 1 across it.
extern const std::string_view ScreenTriangle;

/// Lays a volume's active effects over the picture in the bound framebuffer.
class PostPass {
public:
    void Draw(PostProcessVolume& volume);

private:
    /// Made when a vignette is first drawn, as most volumes hold none that is active.
    std::optional<Gl::Program> _vignette;
    Gl::VertexArray _noInputs;
};

}  // namespace Engine
