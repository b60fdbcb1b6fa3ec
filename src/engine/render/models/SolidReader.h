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
    /// `fileName` is what a path that starts with a dot refers to. A `coarse` reader leaves out bevels and gives round
    /// shapes fewer sides, and includes other models' coarse forms.
    SolidReader(std::string fileName, Livery livery, bool coarse = false);

    Model ReadList(const ContentNode& solids, const Finish& inherited = {});
    /// Whether what was read so far would come out otherwise from a coarse reader.
    bool CanCoarsen() const { return _canCoarsen; }

private:
    Model ReadShape(const ContentNode& node, const Finish& finish);
    Model ReadIncluded(const ContentNode& node);
    Finish ReadFinish(const ContentNode& node, Finish finish) const;
    Solid ReadSolid(const ContentNode& node);
    Solid ReadBox(const ContentNode& node, Vector3 size, Vector2 top, Vector2 shift = {});
    Solid ReadTurned(const ContentNode& node, const std::vector<Vector2>& profile);
    Solid ReadCylinder(const ContentNode& node, Vector2 size, float topShare);
    Solid ReadExtrusion(const ContentNode& node);
    int ReadSides(const ContentNode& node, int fallback);
    float ReadBevel(const ContentNode& node);

    std::string _fileName;
    Livery _livery;
    RandomSource _random;
    bool _coarse = false;
    bool _canCoarsen = false;
};

}  // namespace Engine
