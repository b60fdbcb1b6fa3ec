#pragma once

#include "engine/scene/Layers.h"

namespace GameCore {

/// One layer, written in content by its name or number.
struct LayerField {
    int Value = 0;

    static LayerField FromContent(const Engine::ContentNode& node) { return {Engine::Layers::Read(node)}; }
};

}  // namespace GameCore
