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
/// The same without the canvases that stand in the world, which catch no input: what a tap can reach.
std::vector<PlacedSurface> ScreenSurfacesInOrder();

}  // namespace Engine
