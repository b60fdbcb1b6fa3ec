#pragma once

#include <string>

#include "engine/core/Color.h"

namespace Engine {

class ContentNode;

/// One of the sets of colour swaps in content/configs/liveries.yaml. With an empty name it swaps nothing.
struct Livery {
    /// Fails unless there is a livery of that name.
    static Livery FromContent(const ContentNode& node);

    /// Reads a model's colour: any colour, or one times a brightness, such as `olive*0.8`.
    Color Paint(const ContentNode& color) const;

    std::string name;
};

}  // namespace Engine
