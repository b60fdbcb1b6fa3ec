/*
 * Keeps a set of rectangles whose layout has changed and rebuilds them in the layout phase.
 * `MarkDirty` climbs from a change to the topmost rectangle that is affected, and `Flush` takes
 * these roots out one by one. Each rebuild walks the whole subtree twice, first for widths and
 * then for heights, so a height may depend on a settled width. Sizes are asked for from the top
 * down: a group measures its members through `Layout::Measure`, which may reach a group below.
 */
#include "engine/canvas/layout/Layout.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/content/Fields.h"

namespace Engine {

namespace {

struct Rebuilds {
    // Holds roots only. Being a set, it turns many changes within one group into a single rebuild.
    std::set<Ref<RectTransform>> pending;
    bool isRebuilding = false;  ///< A rebuild covers its whole subtree, so the changes that it makes need no mark.
    int count = 0;
};

Static<Rebuilds> rebuilds;

// The first active and enabled component that is a `T` or derives from it, so a disabled group or
// element counts as absent throughout the layout.
template <class T>
T* FindLive(const Transform& node) {
    for (Component* component : node.GetObject()->Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* found = dynamic_cast<T*>(component)) return found;
    }
    return nullptr;
}

// Null where no live group places the rectangle, which is where the climb in `MarkDirty` ends.
RectTransform* ArrangingParent(const RectTransform& rect) {
    auto* parent = dynamic_cast<RectTransform*>(rect.Parent().Get());
    return parent && FindLive<LayoutGroup>(*parent) && Layout::TakesPart(rect) ? parent : nullptr;
}

LayoutSize Adjusted(const RectTransform& rect, LayoutSize size, Axis axis) {
    const auto* element = FindLive<LayoutElement>(rect);
    return element ? element->Adjust(size, axis) : size;
}

void Arrange(RectTransform& rect, Axis axis) {
    if (!rect.GetObject()->IsActiveInHierarchy()) return;
    // This rebuild covers the rectangle, so a mark of its own would only repeat the work.
    rebuilds->pending.erase(&rect);
    // The order matters: the fitter settles this rectangle's size, the group divides that size
    // among its members, and only then do the children lay out what is inside their slots.
    if (auto* fitter = FindLive<ContentSizeFitter>(rect)) fitter->Fit(axis);
    if (auto* group = FindLive<LayoutGroup>(rect)) group->Arrange(axis);
    for (Transform* child : rect.ChildList()) {
        if (auto* childRect = dynamic_cast<RectTransform*>(child)) Arrange(*childRect, axis);
    }
}

void Rebuild(RectTransform& rect) {
    const auto finish = [](Rebuilds* state) { state->isRebuilding = false; };
    // The pointer owns nothing; its deleter clears the flag on every way out, exceptions included.
    // A flag left set would make `MarkDirty` ignore all later changes.
    const std::unique_ptr<Rebuilds, decltype(finish)> scope(&*rebuilds);
    scope->isRebuilding = true;
    scope->count++;
    Arrange(rect, AxisX);
    Arrange(rect, AxisY);
}

void LayOutCanvases() {
    // Canvases take their size first, so that the rebuilds work with this frame's screen.
    for (Canvas* canvas : Canvas::Roots()) canvas->FitToScreen();
    Layout::Flush();
}

}  // namespace

REGISTER_SYSTEM(Phase::Layout, LayOutCanvases);

void Layout::MarkDirty(RectTransform& rect) {
    if (rebuilds->isRebuilding || !rect.GetObject()->IsActiveInHierarchy()) return;
    RectTransform* root = &rect;
    while (RectTransform* parent = ArrangingParent(*root)) root = parent;
    if (FindLive<LayoutGroup>(*root) || FindLive<ContentSizeFitter>(*root)) rebuilds->pending.insert(root);
}

void Layout::RebuildNow(const Ref<RectTransform>& rect) {
    if (!rect) return;
    Rebuild(*rect);
    // The rectangle may now ask for another size, so the group that places it is marked too and
    // follows at the next flush, not inside this call.
    if (RectTransform* parent = ArrangingParent(*rect)) MarkDirty(*parent);
}

void Layout::Flush() {
    while (!rebuilds->pending.empty()) {
        // The entry leaves the set before its rebuild, and the loop looks at the set afresh each
        // time, since a rebuild can remove other entries.
        const Ref<RectTransform> rect = rebuilds->pending.extract(rebuilds->pending.begin()).value();
        RebuildNow(rect);
    }
}

LayoutSize Layout::Measure(const RectTransform& rect, Axis axis) {
    const auto* fitter = FindLive<ContentSizeFitter>(rect);
    const float requested = rect.RequestedSize(axis);
    // A fitted axis is measured by its content even if a size is requested, because the fitter
    // replaces that size. Otherwise the request is both minimum and preferred, though the
    // element's limits still hold: 50 with a minimum of 80 gives 80.
    if (requested <= 0.0f || (fitter && fitter->Fits(axis))) return MeasureContent(rect, axis);
    return Adjusted(rect, {requested, requested}, axis);
}

LayoutSize Layout::MeasureContent(const RectTransform& rect, Axis axis) {
    // A group goes before a graphic, so a panel with a background is sized by its members and not
    // by its picture.
    if (auto* group = FindLive<LayoutGroup>(rect)) return Adjusted(rect, group->Measure(axis), axis);
    if (const auto* graphic = FindLive<Graphic>(rect)) return Adjusted(rect, graphic->Measure(axis), axis);
    return Adjusted(rect, {}, axis);
}

bool Layout::TakesPart(const RectTransform& rect) {
    const auto* element = FindLive<LayoutElement>(rect);
    return rect.GetObject()->IsActiveInHierarchy() && !(element && element->IgnoresLayout());
}

int Layout::RebuildCount() { return rebuilds->count; }

REGISTER_TYPE(LayoutElement, CanvasComponent);

void LayoutElement::Describe(Fields<LayoutElement>& fields) {
    fields.Add("ignoreLayout", &LayoutElement::_ignoreLayout)
        .Add("minWidth", &LayoutElement::_minWidth)
        .Add("minHeight", &LayoutElement::_minHeight)
        .Add("maxWidth", &LayoutElement::_maxWidth)
        .Add("maxHeight", &LayoutElement::_maxHeight)
        .Add("flexibleWidth", &LayoutElement::_flexibleWidth)
        .Add("flexibleHeight", &LayoutElement::_flexibleHeight);
}

void LayoutElement::SetMinHeight(float height) {
    if (std::exchange(_minHeight, height) != height) MarkLayoutDirty();
}

// The limits bound both sizes, so a preferred 300 with a maximum of 200 becomes 200. The weight is
// replaced, not combined: what was measured is dropped.
LayoutSize LayoutElement::Adjust(LayoutSize size, Axis axis) const {
    const float min = axis == AxisX ? _minWidth : _minHeight;
    const float max = axis == AxisX ? _maxWidth : _maxHeight;
    return {Clamp(size.min, min, max), Clamp(size.preferred, min, max),
            axis == AxisX ? _flexibleWidth : _flexibleHeight};
}

void LayoutElement::OnEnabled() {
    MarkLayoutDirty();
    // An element that ignores the layout has no arranging parent, so a climb from its own
    // rectangle would miss the group that must now close up. The parent is therefore marked
    // directly.
    if (const auto parent = GetTransform()->Parent().As<RectTransform>()) Layout::MarkDirty(*parent);
}

void LayoutElement::OnDisabled() { MarkLayoutDirty(); }

REGISTER_TYPE(ContentSizeFitter, CanvasComponent);

void ContentSizeFitter::Describe(Fields<ContentSizeFitter>& fields) {
    fields.Add("width", &ContentSizeFitter::_width).Add("height", &ContentSizeFitter::_height);
}

void ContentSizeFitter::SetFits(Axis axis, bool fits) {
    if (std::exchange(axis == AxisX ? _width : _height, fits) != fits) MarkLayoutDirty();
}

void ContentSizeFitter::Fit(Axis axis) {
    if (!Fits(axis)) return;
    const Ref<RectTransform> rect = GetRectTransform();
    // `Measure` would return the requested size if this fitter were disabled, so the content is
    // asked directly.
    rect->FitSize(axis, Layout::MeasureContent(*rect, axis).preferred);
}

}  // namespace Engine
