#pragma once

#include "engine/canvas/CanvasComponent.h"

namespace Engine {

/// What something asks of a layout along one axis, in canvas units.
struct LayoutSize {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;  ///< Its weight when spare room is shared out.
};

/// Layouts are rebuilt after a frame's updates, and only where something changed. Widths are settled before heights.
namespace Layout {

/// Has the layout that the rectangle is part of rebuilt before the next drawing.
void MarkDirty(RectTransform& rect);
/// Lays out the rectangle and all below it inside the call.
void RebuildNow(const Ref<RectTransform>& rect);
/// Does all pending rebuilds inside the call.
void Flush();

/// What it asks of the group above it: its requested size, or else what its content needs.
LayoutSize Measure(const RectTransform& rect, Axis axis);
/// What its own group, label or image needs, with its `LayoutElement` applied.
LayoutSize MeasureContent(const RectTransform& rect, Axis axis);
/// Whether a group above it would place it.
bool TakesPart(const RectTransform& rect);

/// Rebuilds since the engine started.
int RebuildCount();

}  // namespace Layout

/// Changes what its object asks of a layout. Canvas units.
class LayoutElement final : public CanvasComponent {
public:
    static void Describe(Fields<LayoutElement>& fields);

    float MinHeight() const { return _minHeight; }
    void SetMinHeight(float height);
    bool IgnoresLayout() const { return _ignoreLayout; }

    LayoutSize Adjust(LayoutSize size, Axis axis) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool _ignoreLayout = false;  ///< The group above leaves it where its anchors put it.
    float _minWidth = 0.0f;
    float _minHeight = 0.0f;
    float _maxWidth = Infinity;
    float _maxHeight = Infinity;
    float _flexibleWidth = 0.0f;
    float _flexibleHeight = 0.0f;
};

/// Gives its object the size that its content prefers.
class ContentSizeFitter final : public CanvasComponent {
public:
    static void Describe(Fields<ContentSizeFitter>& fields);

    bool Fits(Axis axis) const { return axis == AxisX ? _width : _height; }
    void SetFits(Axis axis, bool fits);

    /// One pass, whether it is enabled or not.
    void Fit(Axis axis);

protected:
    void OnEnabled() override { MarkLayoutDirty(); }

private:
    bool _width = false;
    bool _height = false;
};

}  // namespace Engine
