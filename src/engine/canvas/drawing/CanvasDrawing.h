#pragma once

namespace Engine {

class Atlas;
struct DrawList;

/// Replaces the list's content by all canvases as they are now. It needs no graphics device and changes no game state.
void PaintCanvases(DrawList& list, Atlas& atlas);

}  // namespace Engine
