#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// Keeps its object where the main camera shows a point of the world.
///
/// A label that must stay readable, while its point is on the screen, keeps whole inside it, off every
/// `LabelFreeZone` and off the readable labels placed before it in the frame (those shown first keep their places),
/// moved as little as that takes; its box is the text's, not its rectangle's. While its point is off the screen it is
/// not drawn.
class TrackWorldPoint : public Engine::Component {
public:
    static void Describe(Engine::Fields<TrackWorldPoint>& fields);

    void SetTargetPoint(Engine::Vector3 point) { worldPoint = point; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnLateFrame() override;
    /// The screen point nearest to `point` at which the shown box is whole on the screen and clear of the zones and of
    /// the labels already placed.
    Engine::Vector2 Readable(Engine::Vector2 point);

    Engine::Vector3 worldPoint;
    bool keepReadable = false;
    float gap = 16;       ///< canvas units kept from the screen's edges, the zones and the other labels
    Engine::Rect placed;  ///< screen pixels: the box shown in the frame `placedFrame`
    int placedFrame = -1;
};

/// A part of the screen, such as a HUD panel, that the readable labels of the world keep off while it is enabled,
/// and not faded out to nothing by a `CanvasGroup` of its own.
class LabelFreeZone : public Engine::Component {
public:
    /// Screen pixels.
    Engine::Rect Area() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace GameCore
