#pragma once

#include "engine/core/Geometry.h"

/// The renderer clips each run of a draw's triangles one by one, several times slower than it draws them, wherever a
/// corner of any of them lies outside the viewport's volume, however little. Drawn into a viewport several times as
/// large round the same centre, with the projection's x and y shrunk to match, every point lands on the same pixel,
/// while what lies just beyond the picture's edges stays inside the volume; the target's own bounds, or a scissor,
/// cut the pixels. Culling, and whatever reads a point's place on the screen, keep the real projection.
namespace Engine::GuardBand {

/// How many times the size of a picture of `size` px the viewport is: a power of two, so that shrinking the
/// projection and widening the viewport round off exactly, as large as the device lets the viewport be, up to 4.
/// 1 where a side is odd, whose centre a whole-pixel viewport could not keep.
int Factor(Vector2Int size);

/// The size of a picture that gets a guard band, at most `size` px and a pixel less on an odd side: a picture that is
/// stretched over the frame anyway loses nothing by it. A side of 1 px stays as it is.
Vector2Int Fitting(Vector2Int size);

/// The matrix that draws as `projection` does, into a viewport `factor` times as large round the same centre.
Matrix4 Shrunk(const Matrix4& projection, int factor);

/// Sets the viewport to the rectangle of `size` px at `corner`, widened `factor` times round its centre.
void SetViewport(Vector2Int corner, Vector2Int size, int factor);

}  // namespace Engine::GuardBand
