#pragma once

#include <map>
#include <optional>

#include "engine/render/DrawQueue.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

/// Draws all sprites, ribbons and decals from back to front, out of one texture that has a square for each sprite.
/// The texture holds the rows of squares that sprites have taken, and grows as they take more.
class QuadPass {
public:
    QuadPass();

    void Draw(const DrawQueue& queue);

private:
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Vector4 color;  ///< premultiplied; an alpha of zero adds light
    };

    /// Quads that follow each other in the drawing order and are drawn by one call.
    struct Stretch {
        int first = 0;  ///< of the vertices
        int count = 0;
        bool plain = false;  ///< drawn without reading the sheet, which changes nothing for plain white
        bool onTop = false;
        bool slanted = true;  ///< the sheet is filtered along a slant as far as the quality lets it
    };

    /// Long runs of plain white quads, such as rain, are drawn without the sheet; shorter ones stay with the
    /// sprites around them, as another call would cost more than it saves. `slanted` holds, of each quad, whether it
    /// is filtered along a slant.
    static std::vector<Stretch> StretchesOf(const std::vector<const QuadDraw*>& quads,
                                            const std::vector<uint8_t>& slanted);
    /// Draws the sheet once with each of its filterings, both under the depth test and on top of the world, and lets no
    /// pixel through, so that the renderer makes their programs at the first frame with quads rather than at the first
    /// quad seen at a slant or drawn on top.
    void MakeFilterings(const View& view);
    /// Into `_slanted`, for each of `_quads`.
    void ChooseFiltering(const View& view);
    void Append(const QuadDraw& quad, std::vector<Vertex>& vertices);
    /// In texture space; draws the sprite into a free square when it is first asked for.
    Rect SquareOf(const Sprite* sprite);

    Gl::Program _program;
    /// Made at the first long run of plain quads: a battle may have none, and a program held costs about a megabyte,
    /// while linking one takes about a millisecond even without the renderer's cache.
    std::optional<Gl::Program> _plainProgram;
    Gl::Texture _sheet;
    Gl::VertexArray _layout;
    Gl::Buffer _vertices;
    std::map<std::string, int, std::less<>> _squares;  ///< by the sprite's name
    // Room kept from one frame to the next.
    std::vector<const QuadDraw*> _quads;  ///< in the order of drawing
    std::vector<uint8_t> _slanted;        ///< of each of them, whether it is filtered along a slant
    std::vector<Vertex> _vertexList;
    bool _filteringsMade = false;
};

}  // namespace Engine
