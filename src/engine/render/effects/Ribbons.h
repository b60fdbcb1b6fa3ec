#pragma once

#include <deque>
#include <vector>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Curve.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// A band that turns its face to the camera. Its curve and gradient run from its head (0) to its tail (1).
class Ribbon : public Renderer {
public:
    static void Describe(Fields<Ribbon>& fields);

    float width = 0.2f;  ///< m
    Curve widthCurve = Curve::Constant(1.0f);
    Gradient colorGradient;

protected:
    /// The head first.
    void SubmitThrough(DrawQueue& queue, const std::vector<Vector3>& points) const;

private:
    Sprite _sprite;
    float _spriteLength = 0.0f;  ///< m from one repeat to the next; 0 stretches one over the whole band
    float _minPixels = 1.5f;     ///< keeps a far tracer in sight
    bool _onTop = false;
};

/// A ribbon through given points.
class Line : public Ribbon {
public:
    static void Describe(Fields<Line>& fields);

    void Submit(DrawQueue& queue) const override;

    std::vector<Vector3> points;
    bool worldSpace = true;  ///< otherwise the points are in its object's space
};

/// A ribbon along the path that its object has lately taken. Disabling it clears it.
class Trail : public Ribbon {
public:
    static void Describe(Fields<Trail>& fields);

    void Clear() { _marks.clear(); }

    /// The engine calls it once a frame.
    void Advance();
    void Submit(DrawQueue& queue) const override;

    float time = 0.5f;  ///< s that a point lasts
    bool emitting = true;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Mark {
        Vector3 position;
        float time;
    };

    float _step = 0.5f;       ///< m, at least, between its points
    std::deque<Mark> _marks;  ///< the newest first
};

}  // namespace Engine
