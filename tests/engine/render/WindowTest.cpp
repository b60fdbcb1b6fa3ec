#include "engine/render/Window.h"

#include "engine/core/Static.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/gl/Gl.h"

using namespace Engine;

TEST(Window, DrawsWithoutADisplayAndReadsBackTopRowFirst) {
    Window::Configure({.width = 8, .height = 4});
    EXPECT_FALSE(Window::IsOpen());
    {
        const Gl::Program upperHalf(
            "void main() { gl_Position = vec4(gl_VertexID == 1 ? 9 : -1, gl_VertexID == 2 ? 9 : 0, 0, 1); }",
            "out vec4 color; void main() { color = vec4(1, 0, 0, 1); }");
        Window::BindFrame();
        glClear(GL_COLOR_BUFFER_BIT);
        upperHalf.Use();
        Gl::DrawTriangles(0, 3);
    }
    const Picture picture = Window::Capture();
    EXPECT_EQ(picture.rgba.front(), 255);
    EXPECT_EQ(picture.rgba[picture.rgba.size() - 4], 0);
    EXPECT_EQ(FrameCounters::Current().triangles, 1);
    DestroyStatics();
}
