#pragma once

#include <array>

#include "engine/render/FrameCounters.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

/// While one lives, draws reach no pixel, as the scissor lets nothing through, and the frame's counters leave them out:
/// for drawing something only so that the renderer makes at once what it will need to draw it.
class DrawnUnseen {
public:
    DrawnUnseen() : _counted(FrameCounters::Current()), _scissored(glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE) {
        glGetIntegerv(GL_SCISSOR_BOX, _scissor.data());
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
    }
    DrawnUnseen(const DrawnUnseen&) = delete;
    DrawnUnseen& operator=(const DrawnUnseen&) = delete;

    ~DrawnUnseen() {
        glScissor(_scissor[0], _scissor[1], _scissor[2], _scissor[3]);
        if (!_scissored) glDisable(GL_SCISSOR_TEST);
        FrameCounters::Current() = _counted;
    }

private:
    FrameCounters _counted;
    bool _scissored;
    std::array<GLint, 4> _scissor{};
};

}  // namespace Engine
