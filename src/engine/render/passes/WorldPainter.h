#pragma once

namespace Engine {

/// Whether the frame being drawn holds, so far, the same picture of the world as the frame before: the world and
/// what was laid over it stayed the same, and it was shown from the picture kept of it.
bool WorldShownAsBefore();

}  // namespace Engine
