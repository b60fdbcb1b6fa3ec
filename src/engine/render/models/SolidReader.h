#pragma once

#include <string>

#include "engine/content/ContentNode.h"
#include "engine/core/Random.h"
#include "engine/render/models/Livery.h"
#include "engine/render/models/Solid.h"

namespace Engine {

/// Turns the lists of solids in a model file into models; docs/content/drawing.md has the format.
class SolidReader {
public:
    /// How finely a reader builds what it reads.
    enum class Form {
        Whole,
        /// Without bevels, and round shapes with two thirds of their sides; other models' coarse forms included.
        Coarse,
        /// For a unit far off: without the bevels narrower than `FarTolerance`, and round shapes with only as many
        /// sides as keep each within it of its true outline, four at the least (a rod three), widened to cover as
        /// much; other models' far forms included.
        Far,
        /// The coarse form of the far one, for where both are wanted: the fewer sides of the two, without bevels.
        FarCoarse,
    };
    /// m that a far form's outline may stand from the whole one's: half a pixel where a metre looks
    /// `Quality::Settings::farFormsBelow` pixels on the high level.
    static constexpr float FarTolerance = 0.0625f;

    /// `fileName` is what a path that starts with a dot refers to.
    SolidReader(std::string fileName, Livery livery, Form form = Form::Whole);

    Model ReadList(const ContentNode& solids, const Finish& inherited = {});
    /// Whether what was read so far would come out otherwise from a coarse reader.
    bool CanCoarsen() const { return _canCoarsen; }
    /// Whether what was read so far would come out otherwise from a far reader.
    bool CanBeFar() const { return _canBeFar; }

private:
    Model ReadShape(const ContentNode& node, const Finish& finish);
    Model ReadIncluded(const ContentNode& node);
    Finish ReadFinish(const ContentNode& node, Finish finish) const;
    Solid ReadSolid(const ContentNode& node);
    Solid ReadBox(const ContentNode& node, Vector3 size, Vector2 top, Vector2 shift = {});
    Solid ReadTurned(const ContentNode& node, std::vector<Vector2> profile);
    Solid ReadCylinder(const ContentNode& node, Vector2 size, float topShare);
    Solid ReadExtrusion(const ContentNode& node);
    /// How many sides a round shape is given, and how much wider it is made for having fewer.
    struct Round {
        int sides;
        float widening = 1.0f;
    };

    /// Of a round shape whose radius is at most `radius`; a far reader gives it no fewer than `fewestFar`.
    Round ReadSides(const ContentNode& node, int fallback, float radius, int fewestFar);
    float ReadBevel(const ContentNode& node);

    std::string _fileName;
    Livery _livery;
    RandomSource _random;
    Form _form = Form::Whole;
    bool _canCoarsen = false;
    bool _canBeFar = false;
};

}  // namespace Engine
