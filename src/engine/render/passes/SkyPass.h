#pragma once

#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Maths.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

class DrawQueue;
class Lighting;
struct Sky;
struct View;

/// Draws the clouds and the sky behind them, wherever nothing nearer has been drawn.
class SkyPass {
public:
    SkyPass();

    /// `rotation` turns the clouds, in degrees.
    void Draw(const View& view, const Sky& sky, float rotation, const Lighting& lighting);

    /// Adds the sky's rain, as streaks in front of the camera.
    static void SubmitRain(DrawQueue& queue, const Sky& sky, float time);

    /// The part of the picture that the sky is drawn over, as the corners of a convex outline in normalised device
    /// co-ordinates, clockwise; empty when the view sees nothing above the horizon. Below the horizon the sky is all
    /// one colour, and the pass leaves out what is well below it.
    static std::vector<Vector2> Outline(const View& view, const Sky& sky);
    /// The colour that the picture must be cleared to for the part that the outline leaves out; none when it leaves
    /// out nothing.
    static std::optional<Color> Underneath(const View& view, const Sky& sky);

private:
    void DrawClouds(const View& view, const Sky& sky, float rotation);

    Gl::Program _skyProgram;
    Gl::Program _cloudProgram;
    Gl::Buffer _corners;
    Gl::VertexArray _outline;
};

}  // namespace Engine
