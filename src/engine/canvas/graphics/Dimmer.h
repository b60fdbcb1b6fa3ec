#pragma once

#include "engine/canvas/graphics/Graphic.h"

namespace Engine {

struct CanvasHole;

/// A veil of one colour with up to four holes, through which pointers pass too.
class Dimmer final : public Graphic {
public:
    static void Describe(Fields<Dimmer>& fields);

    bool Covers(Vector2 point) const override;
    void Paint(Painter& painter) const override;

private:
    std::vector<CanvasHole> Holes() const;

    Ref<Transform> _holes;  ///< The `DimmerHole`s below this object cut it; its own object if none is given.
};

/// Cuts its rectangle out of a `Dimmer`.
class DimmerHole final : public CanvasComponent {
public:
    static void Describe(Fields<DimmerHole>& fields);

    CanvasHole OnScreen() const;

private:
    bool _round = false;
    float _cornerRadius = 16.0f;  ///< canvas units, unless it is round
    float _softness = 8.0f;       ///< canvas units over which the edge fades
};

}  // namespace Engine
