#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/events/PointerEvent.h"

namespace Engine {

/// Moves a content rectangle inside its parent, the viewport, by dragging and by the wheel, in real time.
/// Switched off, it neither answers the player nor moves the content. The viewport wants a `RectMask`.
class ScrollView final : public Surface, public IDragHandler, public IWheelHandler {
public:
    static void Describe(Fields<ScrollView>& fields);

    Ref<RectTransform> Content() const { return _content; }
    Ref<RectTransform> Viewport() const { return RectTransform::Of(_content->Parent()); }

    /// (0, 0) shows the content's lower-left corner and (1, 1) its upper-right; 0 where all of it fits.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    /// Ends the glide that follows a drag or the wheel.
    void StopMovement();

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    /// Carries the normalised position, after each frame in which that has changed.
    Event<Vector2> OnValueChanged;

protected:
    void OnDisabled() override;

private:
    /// The local positions of the content between which it covers the viewport.
    Rect Limits() const;
    void MoveContent(Vector2 position);
    void OnLateFrame() override;
    float Glide(Axis axis, float position, float seconds);

    Ref<RectTransform> _content;
    bool _horizontal = false;
    bool _vertical = true;
    float _wheelStep = 140.0f;  ///< canvas units a notch

    std::optional<int> _dragPointer;
    Vector2 _grabOffset;
    Vector2 _velocity;  ///< canvas units a second
    Vector2 _wheelLeft;
    Vector2 _lastPosition;
    std::optional<Vector2> _reportedValue;
};

}  // namespace Engine
