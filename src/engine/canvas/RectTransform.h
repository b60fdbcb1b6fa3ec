#pragma once

#include <array>
#include <optional>

#include "engine/canvas/Alignment.h"
#include "engine/scene/Component.h"

namespace Engine {

/// The transform of everything on a canvas: a rectangle tied to its parent's by anchors.
///
/// Sizes are canvas units. On a screen canvas, world positions are screen pixels from the lower-left corner.
/// docs/content/canvas.md shows how a `rect` is written.
class RectTransform final : public Transform {
public:
    static void Describe(Fields<RectTransform>& fields);

    /// A new object that fills `parent`.
    static Ref<RectTransform> Create(std::string name, const Ref<Transform>& parent);
    /// The rectangle of an object, given by itself or by any of its components; none for a plain transform.
    static Ref<RectTransform> Of(const Ref<SceneMember>& member);

    /// In its own space, where the pivot is the origin.
    Rect GetRect() const { return Rect::FromMinMax(-Pivot() * _size, (1.0f - Pivot()) * _size); }
    Vector2 Size() const { return _size; }
    /// Gives it this size with the anchors as they are. A layout group keeps a size that was set above 0.
    void SetSize(Vector2 size);
    void SetSize(Axis axis, float size);

    /// Points of the parent's rectangle, 0 to 1.
    Vector2 AnchorMin() const { return _placement.anchorMin; }
    Vector2 AnchorMax() const { return _placement.anchorMax; }
    void SetAnchors(Vector2 min, Vector2 max);

    /// A point of the own rectangle, 0 to 1. Setting it keeps the anchored position, and so moves the rectangle.
    Vector2 Pivot() const { return _placement.pivot; }
    void SetPivot(Vector2 pivot);

    /// From the anchors to the pivot.
    Vector2 AnchoredPosition() const { return _placement.anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);

    /// How much larger it is than the space between its anchors.
    Vector2 SizeDelta() const { return _placement.sizeDelta; }
    void SetSizeDelta(Vector2 delta);

    /// Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> WorldCorners() const;
    /// The upright box round the world corners.
    Rect ScreenRect() const;
    Vector2 ScreenToLocal(Vector2 point) const;

    /// The size that content or code asked for; 0 where that is left to the layout.
    float RequestedSize(Axis axis) const { return _placement.requestedSize[axis]; }
    /// For layouts: sizes it without touching the requested size.
    void FitSize(Axis axis, float size);
    /// For layouts: also puts it `start` from the parent's left or top edge.
    void FitSlot(Axis axis, float start, float size);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLocalPositionSet() override;
    void OnAttached() override;

private:
    /// A point or a part of a rectangle, as content writes `anchor` and `pivot`.
    struct Region {
        static Region FromContent(const ContentNode& node);

        Vector2 min;
        Vector2 max;
    };

    /// All that decides the rectangle. It is a field so that copies take it along.
    struct Placement {
        static void Describe(Fields<Placement>& fields);

        bool isResolved = false;  ///< from the authored shorthand
        Vector2 anchorMin;
        Vector2 anchorMax{1.0f};
        Vector2 pivot{0.5f};
        Vector2 anchoredPosition;
        Vector2 sizeDelta;
        Vector2 requestedSize;
    };

    void ResolveShorthand();
    void ResolveAxis(Axis axis, std::optional<float> size);
    RectTransform* ParentRect() const;
    Rect ParentArea() const;
    Vector2 AnchorPoint() const;
    Vector2 AnchorSpan() const;
    void Update();
    void UpdateChildren();

    Region _anchor{Vector2(0.5f), Vector2(0.5f)};
    std::optional<Region> _pivot;
    std::optional<Vector2> _authoredSize;
    std::optional<float> _width;
    std::optional<float> _height;
    Vector2 _offset;
    Insets _margins;

    Placement _placement;
    Vector2 _size;
};

}  // namespace Engine
