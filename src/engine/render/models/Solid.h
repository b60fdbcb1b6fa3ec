#pragma once

#include <optional>
#include <vector>

#include "engine/render/models/Model.h"

namespace Engine {

class RandomSource;

/// How the faces of a solid are painted.
struct Finish {
    struct Stripes {
        float every = 0.0f;            ///< m; 0 for none
        float depth = 0.15f;           ///< how much darker every other stripe is
        std::optional<Vector3> along;  ///< none runs them round the outline, like the links of a track
    };

    Color color;
    std::optional<Color> topColor;  ///< blends to this from bottom to top
    float mottle = 0.0f;            ///< how far the brightness differs from face to face
    float glow = 0.0f;              ///< 1 ignores the light
    float sway = 0.0f;              ///< 1 for leaves
    Stripes stripes;
};

/// One shape of a model, centred on the origin unless it is given by points.
class Solid {
public:
    /// `top` is the width and length of the upper face and `shift` moves it; `bevel` cuts every edge.
    static Solid Box(Vector3 size, Vector2 top, Vector2 shift, float bevel);
    /// Turns (radius, y) points round the y axis. A profile that ends where it began makes a ring.
    static Solid Lathe(const std::vector<Vector2>& profile, int sides, bool caps);
    /// Gives an (x, y) outline a thickness along z; `bevel` cuts the edges of both flat sides.
    static Solid Extrusion(const std::vector<Vector2>& outline, float thickness, float bevel, bool caps);
    /// A bar through points, with its radius changing evenly from one end to the other.
    static Solid Rod(const std::vector<Vector3>& path, float startRadius, float endRadius, int sides, bool caps);
    /// Triangles all over; 5 sides give an icosahedron.
    static Solid Sphere(Vector3 radii, int sides);

    void Transform(const Matrix4& matrix);
    /// Moves each point at random, by up to `amount` metres.
    void Roughen(float amount, RandomSource& random);

    Model Paint(const Finish& finish, RandomSource& random) const;

private:
    struct Corner {
        int point = 0;
        float travel = 0.0f;  ///< m round the outline
    };
    using Face = std::vector<Corner>;
    using Ring = std::vector<Vector3>;

    /// Joins rings of equally many points, and closes both ends.
    static Solid Loft(const std::vector<Ring>& rings, bool caps);

    void AddFace(Face face);
    void FaceOutwards();

    std::vector<Vector3> _points;
    std::vector<Face> _faces;
    float _sizeLimit = Infinity;  ///< m; a wire is lost from sight long before its length would say
};

}  // namespace Engine
