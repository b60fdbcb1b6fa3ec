#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/render/DrawQueue.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/passes/ModelBatches.h"

namespace Engine::Quality {
struct Settings;
}

namespace Engine {

/// The sun's shadows: one depth texture of three squares side by side, each covering more ground than the one before,
/// so that the gun's shadow is sharp and a tank far away still has one.
class ShadowMap {
public:
    /// For a fragment shader: `sunlight(vec3 sunPosition)`, from 0 in shadow to 1, where `sunPosition` is a point taken
    /// through the matrix `worldToSun`. SOFT_SHADOWS widens its edge, but where only the coarsest cascade is read.
    /// FIRST_CASCADE and LAST_CASCADE, where defined, are those of a set of `Cascades` that it alone reads; the fewer,
    /// the less each look-up costs. With LIT_OUTSIDE it reads only the first, and whatever lies outside that one's
    /// square is lit.
    static const std::string_view Lookup;

    /// A bit for each of the cascades of the texture, the finest first.
    using Cascades = uint8_t;
    static constexpr Cascades AllCascades = 0b111;

    ShadowMap();

    /// A distance of 0 or less leaves the map empty: nothing is shadowed.
    void Draw(const DrawQueue& queue, Vector3 towardsSun, float time, float distance);

    /// Sets what `Lookup` reads, and the matrix `worldToSun`, in the program in use, which reads these cascades.
    void Apply(const Gl::Program& program, Cascades read) const;

    /// The cascades into which anything was drawn whose shadow may fall on what lies within these bounds in the world;
    /// none where no shadow falls.
    Cascades Shading(const Bounds& receiver) const;
    /// The cascades that look-ups from within these bounds, widened by `margin` m, may read.
    Cascades CascadesFor(const Bounds& receiver, float margin) const;
    /// Whether the last `Draw` found the map holding all that it was to draw, so that another with the same queue,
    /// sun and distance would leave it as it is.
    bool Settled() const { return _settled; }

private:
    static constexpr int CascadeCount = 3;

    /// A square across the sun's rays.
    struct Cascade {
        bool Holds(const Bounds& inSunSpace) const;

        Vector2 center;
        float radius = 1.0f;  ///< m
    };

    /// A rectangle of a cascade's square, in texels from its lower left corner.
    struct Texels {
        bool Empty() const { return left >= right || bottom >= top; }
        int64_t Count() const { return Empty() ? 0 : int64_t{right - left} * (top - bottom); }
        void Encapsulate(const Texels& other);
        /// Whether the two share a texel.
        bool Meets(const Texels& other) const;
        bool operator==(const Texels&) const = default;

        int left = 0, bottom = 0, right = 0, top = 0;
    };

    /// What was drawn into one cascade. While it stays the same, the cascade is kept from the frame before.
    struct Content {
        struct Copies {
            std::weak_ptr<const DeviceModel> model;  ///< none for one not yet on the device, which no content matches
            IndexRange range;
            std::vector<IndexRange> shown;  ///< of the range, where only these were drawn
            std::vector<Vector4> poses;     ///< of each copy, the rows of its matrix and its sway
            std::vector<Texels> areas;      ///< of each copy, where it may be drawn
        };

        /// Becomes the content of `drawn` as drawn by `projection` at `time`, in the room of what it held. `areas`
        /// holds where each of `solids` may be drawn, of those that the batches draw.
        void Fill(const Matrix4& projection, std::span<const ModelBatch> drawn, float time,
                  std::span<const ModelDraw> solids, std::span<const Texels> areas);
        /// With `anyTime`, also where only what moves in the wind has moved.
        bool Matches(const Content& other, bool anyTime = false) const;
        /// Where it differs from `other` by copies that moved alone, the texels that they cover in either, which hold
        /// all that differs but what sways in the wind; none where anything else differs.
        std::optional<Texels> Moved(const Content& other) const;

        Matrix4 projection{0.0f};
        std::optional<float> time;  ///< where anything in it moves in the wind
        float sway = 0.0f;          ///< the most of the draws' sway, where anything moves in the wind
        std::vector<Copies> batches;
    };

    /// What is to be drawn into one cascade this frame.
    struct Casters {
        Matrix4 projection{1.0f};
        ModelBatcher batcher;
        Texels area;         ///< of the cascade's square, where they may be drawn
        Content content;     ///< of them, where the cascades are kept
        bool redraw = true;  ///< false while the cascade holds them already
    };

    void Fit(const View& view, float distance);
    /// Round a caster and the shadow that it throws.
    Bounds ShadowOf(Bounds caster) const;
    /// An eye far off on the side away from the sun, which sees the faces that cast.
    Vector4 FromShade() const { return {-_towardsSun, 0.0f}; }
    /// Into the cascade's casters.
    void Gather(const DrawQueue& queue, int index, float time);
    /// Clears the part of the cascade that holds anything first where `clear` is set. Given `within`, only that part
    /// of it is cleared and drawn again, and the rest is kept.
    void DrawCascade(int index, Casters& casters, bool clear, std::optional<Texels> within = std::nullopt);

    /// Of this frame: which cascades wait, keeping what they hold, and in which what sways in the wind is due to be
    /// drawn again.
    struct Turns {
        std::array<bool, CascadeCount> waits{};
        std::array<bool, CascadeCount> swayDue{};
    };

    /// A texture of the resolution, which holds nothing yet.
    void MakeTexture(int resolution);
    /// Where each of the queue's solids' parts begins among those of the frame; whether each part's shadow may be in
    /// view is not yet asked.
    void NumberParts(const DrawQueue& queue);
    /// Moves the far cascades' turns on by a frame; a cascade that waits keeps what it holds.
    Turns TakeTurns(const Quality::Settings& quality, int resolution);
    /// Of each cascade, the part alone that is to be cleared and drawn again; none where it is drawn whole, or not.
    std::array<std::optional<Texels>, CascadeCount> MovedParts(const Quality::Settings& quality,
                                                               const Turns& turns) const;
    /// A cascade that waits shades through the spaces behind its casters as they were when it was drawn; one drawn
    /// again keeps those of now for when it waits.
    void KeepShadowSpaces(const Turns& turns);
    /// For `Shading`: each cascade's spaces in a run of their own, in the order of their left sides, each with the
    /// farthest right side of those up to it.
    void IndexShadowSpaces();

    Gl::Program _program;
    std::optional<Gl::Texture> _texture;
    std::optional<Gl::Framebuffer> _framebuffer;
    /// Of each caster, or each part of one, in a cascade: the space behind it, in the sun's space.
    void AddShadowSpace(const Bounds& caster, int cascade);

    /// A box in the sun's space, by its corners, as `Shading` compares them; it reaches to the far side of the map.
    struct ShadowSpace {
        Vector3 min;
        Vector3 max;
        int cascade = 0;
    };

    /// Of each part of each of the frame's solids, whether the shadow that it throws may be in view, which is the same
    /// for every cascade: 1 or 0, or -1 until a cascade asks.
    std::vector<int8_t> _partShadowsInView;
    std::vector<size_t> _firstPartOf;  ///< of each solid, the place of its first part there

    Vector3 _towardsSun;
    std::vector<ShadowSpace> _shadowSpaces;
    /// Of each of them in order, the farthest right side, along x in the sun's space, of those of its cascade up to it.
    std::vector<float> _reachedRight;
    /// Where each cascade's spaces begin among them, and where the last's end.
    std::array<size_t, CascadeCount + 1> _cascadeSpaces{};
    Matrix4 _worldToSun{1.0f};  ///< x and y in metres, z from 0 to 1
    std::array<Cascade, CascadeCount> _cascades;
    std::array<Content, CascadeCount> _drawn;  ///< what each cascade of the texture holds now
    /// Of each cascade, kept from one frame to the next for the room of their lists.
    std::array<Casters, CascadeCount> _casters;
    std::vector<uint8_t> _partsCasting;  ///< of a draw: whether each of its parts casts into the cascade
    std::vector<Texels> _areaOf;         ///< of each of the frame's solids, where it may be drawn into the cascade
    std::array<std::vector<ShadowSpace>, CascadeCount> _drawnSpaces;  ///< behind what each cascade holds now
    int _frame = 0;       ///< counts the frames round the far cascades' turns
    int _sceneLoads = 0;  ///< the world's, when the turns last started again
    bool _settled = false;
    float _middleDepth = 0.0f;  ///< m along the sun's rays, where the map's depth is centred
    /// Of each cascade, where anything may have been drawn since it was last cleared; outside it the square holds the
    /// cleared depth. This renderer clears a part of a texture by drawing over it, at ten times the cost of clearing
    /// all of it, so a part that is drawn again is cleared only where it holds anything.
    std::array<Texels, CascadeCount> _written;
};

}  // namespace Engine
