#pragma once

#include <optional>

#include "engine/render/gl/Gl.h"

namespace Engine {

/// Copies a picture over the bound framebuffer and smooths the stairs along its edges on the way: where a pixel
/// differs from its corners, it is blended with its neighbours along the edge that runs through it. It costs a
/// software renderer a fraction of what drawing with several samples a pixel does.
class EdgeSmoothing {
public:
    /// How the device takes the difference of a value to the next pixel, which a shader may ask for: for each pair of
    /// pixels in a row or a column of the square of two by two that it shades together, or once for the whole square.
    /// A device may do either, whatever it is asked; the first lets each pixel be handed its partners' texels.
    enum class Differences { ForEachPair, ForEachSquare };

    /// Found once by drawing a few pixels; the state that drawing them touches is put back as it was, so it may be
    /// first asked anywhere, in the middle of a pass too.
    static Differences OfThisDevice();

    explicit EdgeSmoothing(Differences differences = OfThisDevice());

    /// Stretches the picture over all of the bound framebuffer. A picture of the framebuffer's size drawn into one with
    /// a depth buffer overwrites all of its depth, which marks the pixels that stay as they are; otherwise the depth is
    /// left. The stencil is always left.
    void Draw(const Gl::Texture& picture);

private:
    bool _handedOver;  ///< whether a pixel is handed its partners' texels, or fetches all nine
    /// For a picture of the framebuffer's size: the filter of the pixels that the marking leaves, the marking, which
    /// writes every pixel as it is and marks in the depth buffer those that stay so, and, made when first needed, the
    /// whole filter for a framebuffer with no depth buffer. And one made when first needed for a picture stretched over
    /// it.
    Gl::Program _unmarked;
    Gl::Program _marking;
    std::optional<Gl::Program> _whole;
    std::optional<Gl::Program> _stretched;
    Gl::VertexArray _noInputs;
};

}  // namespace Engine
