#pragma once

#include "engine/canvas/CanvasComponent.h"

namespace Engine {

/// A surface that is on, with what it inherits. Not to be kept across anything that can change the scene.
struct PlacedSurface {
    Surface* surface;
    size_t hierarchyIndex;
    CanvasContext context;
};

/// Every surface on a shown canvas, back to front: the one order in which they are drawn and hit.
std::vector<PlacedSurface> SurfacesInOrder();

}  // namespace Engine
