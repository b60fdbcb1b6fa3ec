#pragma once

#include "engine/render/gl/Gl.h"

namespace Engine {

class DrawQueue;
struct OutlineDraw;

/// Outlines a thing by drawing it four times, a little to each side, wherever it does not stand itself.
class OutlinePass {
public:
    OutlinePass();

    void Draw(const DrawQueue& queue, float time);

private:
    Gl::Program _program;
};

}  // namespace Engine
