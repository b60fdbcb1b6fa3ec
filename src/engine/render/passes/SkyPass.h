#pragma once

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

private:
    void DrawClouds(const View& view, const Sky& sky, float rotation);

    Gl::Program _skyProgram;
    Gl::Program _cloudProgram;
    Gl::VertexArray _noInputs;
};

}  // namespace Engine
