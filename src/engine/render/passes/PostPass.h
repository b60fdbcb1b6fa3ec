#pragma once

#include "engine/render/gl/Gl.h"

namespace Engine {

class PostProcessVolume;

/// Lays a volume's active effects over the picture in the bound framebuffer.
class PostPass {
public:
    PostPass();

    void Draw(PostProcessVolume& volume);

private:
    Gl::Program _vignette;
    Gl::VertexArray _noInputs;
};

}  // namespace Engine
