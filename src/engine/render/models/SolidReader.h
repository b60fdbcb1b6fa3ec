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
    /// `fileName` is what a path that starts with a dot refers to.
    SolidReader(std::string fileName, Livery livery);

    Model ReadList(const ContentNode& solids, const Finish& inherited = {});

private:
    Model ReadShape(const ContentNode& node, const Finish& finish);
    Model ReadIncluded(const ContentNode& node) const;
    Finish ReadFinish(const ContentNode& node, Finish finish) const;

    std::string _fileName;
    Livery _livery;
    RandomSource _random;
};

}  // namespace Engine
