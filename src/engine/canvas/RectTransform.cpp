/*
 * Keeps a rectangle's local position and size in step with its parent's rectangle. The shorthand
 * from content is resolved once, on attaching, into a placement of anchors, pivot, anchored
 * position and size delta. Setters change that placement and call Update, which derives position
 * and size from it and passes a new size on to the children and the layout. A local position set
 * directly goes the other way, back into the anchored position.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/canvas/layout/Layout.h"
#include "engine/content/Fields.h"

namespace Engine {

REGISTER_TYPE(RectTransform, Transform);

void RectTransform::Describe(Fields<RectTransform>& fields) {
    fields.Add("anchor", &RectTransform::_anchor)
        .Add("pivot", &RectTransform::_pivot)
        .Add("size", &RectTransform::_authoredSize)
        .Add("width", &RectTransform::_width)
        .Add("height", &RectTransform::_height)
        .Add("offset", &RectTransform::_offset)
        .Add("margins", &RectTransform::_margins)
        .Add("placement", &RectTransform::_placement);
}

void RectTransform::Placement::Describe(Fields<Placement>& fields) {
    fields.Add("isResolved", &Placement::isResolved)
        .Add("anchorMin", &Placement::anchorMin)
        .Add("anchorMax", &Placement::anchorMax)
        .Add("pivot", &Placement::pivot)
        .Add("anchoredPosition", &Placement::anchoredPosition)
        .Add("sizeDelta", &Placement::sizeDelta)
        .Add("requestedSize", &Placement::requestedSize);
}

RectTransform::Region RectTransform::Region::FromContent(const ContentNode& node) {
    if (!node.IsList()) {
        if (node.Text() == "stretch") return {Vector2(0.0f), Vector2(1.0f)};
        const Vector2 point = ToPoint(node.As<Alignment>());
        return {point, point};
    }
    // Two numbers are a single point, used as both corners: [0.5, 1] is the middle of the top
    // edge.
    if (node.Items().size() == 2) return {node.As<Vector2>(), node.As<Vector2>()};
    const auto corners = node.As<Vector4>();
    return {{corners.x, corners.y}, {corners.z, corners.w}};
}

Ref<RectTransform> RectTransform::Create(std::string name, const Ref<Transform>& parent) {
    const Ref<RectTransform> rect = Of(SceneObject::Create(std::move(name), parent, std::make_unique<RectTransform>()));
    // Resolves the placement and works out the size, so the caller gets a rectangle that is ready
    // to use.
    rect->OnAttached();
    return rect;
}

Ref<RectTransform> RectTransform::Of(const Ref<SceneMember>& member) {
    return member ? member->GetTransform().As<RectTransform>() : nullptr;
}

void RectTransform::ResolveShorthand() {
    _placement.isResolved = true;
    // Without an authored pivot, the middle of the anchor region serves: a top-left anchor (0, 1)
    // makes the rectangle hang from its own top-left corner, and a stretched one is held by its
    // centre.
    _placement.pivot = _pivot ? _pivot->min : (_anchor.min + _anchor.max) * 0.5f;
    for (const Axis axis : {AxisX, AxisY}) {
        std::optional<float> size = axis == AxisX ? _width : _height;
        // A width or height wins over the size on its axis.
        if (!size && _authoredSize) size = (*_authoredSize)[axis];
        ResolveAxis(axis, size);
    }
}

void RectTransform::ResolveAxis(Axis axis, std::optional<float> size) {
    const bool isPoint = _anchor.min[axis] == _anchor.max[axis];
    // A point anchor without a size would leave nothing to see, so that axis stretches over the
    // whole parent instead.
    const bool fillsParent = isPoint && !size;
    _placement.anchorMin[axis] = fillsParent ? 0.0f : _anchor.min[axis];
    _placement.anchorMax[axis] = fillsParent ? 1.0f : _anchor.max[axis];

    const bool isFixed = isPoint && size;
    _placement.requestedSize[axis] = size.value_or(0.0f);
    // Margins shrink a stretched axis but only shift a fixed one.
    _placement.sizeDelta[axis] = isFixed ? *size : -_margins.Total()[axis];
    const float side = isFixed ? _anchor.min[axis] : _placement.pivot[axis];
    // On a stretched axis the pivot moves by its share of the margins. In a parent 200 wide,
    // margins of 10 left and 30 right with a pivot of 0.5 give a delta of -40 and a position of
    // -10: the rectangle is 160 wide around 90, from 10 to 170.
    _placement.anchoredPosition[axis] =
        _offset[axis] + LerpUnclamped(_margins.Low()[axis], -_margins.High()[axis], side);
}

void RectTransform::SetSize(Vector2 size) {
    SetSize(AxisX, size.x);
    SetSize(AxisY, size.y);
}

void RectTransform::SetSize(Axis axis, float size) {
    // The requested size is kept apart from the actual one, which FitSize and FitSlot change
    // without touching the request. A new request marks the layout even if the actual size turns
    // out the same.
    if (std::exchange(_placement.requestedSize[axis], size) != size) Layout::MarkDirty(*this);
    FitSize(axis, size);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _placement.anchorMin = min;
    _placement.anchorMax = max;
    Update();
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (std::exchange(_placement.pivot, pivot) == pivot) return;
    Update();
    // Update reaches the children only when the size changes, but a new pivot also shifts the
    // rectangle they are placed in.
    UpdateChildren();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    _placement.anchoredPosition = position;
    Update();
}

void RectTransform::SetSizeDelta(Vector2 delta) {
    for (const Axis axis : {AxisX, AxisY}) {
        // Only an axis that really changes makes a new request, so handing back the current delta
        // doesn't turn a fitted size into a requested one. With an anchor span of 200, a delta of
        // -40 requests 160.
        if (delta[axis] != SizeDelta()[axis]) _placement.requestedSize[axis] = AnchorSpan()[axis] + delta[axis];
    }
    _placement.sizeDelta = delta;
    Update();
}

void RectTransform::FitSize(Axis axis, float size) {
    _placement.sizeDelta[axis] = size - AnchorSpan()[axis];
    Update();
}

void RectTransform::FitSlot(Axis axis, float start, float size) {
    const float pivot = Pivot()[axis];
    // Slots are measured from the parent's left and top edges. As y points up, a vertical slot
    // runs into the negative: start 10, size 40 and pivot 0.5 give 30 across but -30 down, which
    // covers -10 to -50.
    _placement.anchorMin[axis] = _placement.anchorMax[axis] = axis == AxisX ? 0.0f : 1.0f;
    _placement.anchoredPosition[axis] = axis == AxisX ? start + size * pivot : -start - size * (1.0f - pivot);
    _placement.sizeDelta[axis] = size;
    Update();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect rect = GetRect();
    return {TransformPoint({rect.x, rect.y, 0.0f}), TransformPoint({rect.x, rect.YMax(), 0.0f}),
            TransformPoint({rect.XMax(), rect.YMax(), 0.0f}), TransformPoint({rect.XMax(), rect.y, 0.0f})};
}

Rect RectTransform::ScreenRect() const {
    // The box around all four corners, so a turned rectangle gives an area larger than itself.
    Vector2 min(Infinity);
    Vector2 max(-Infinity);
    for (const Vector3& corner : WorldCorners()) {
        min = glm::min(min, Vector2(corner));
        max = glm::max(max, Vector2(corner));
    }
    return Rect::FromMinMax(min, max);
}

// Solved in the plane, so that a depth scale of 0 does no harm. A collapsed rectangle contains no point.
Vector2 RectTransform::ScreenToLocal(Vector2 point) const {
    const Matrix4 toWorld = LocalToWorld();
    const glm::mat2 basis{Vector2(toWorld[0]), Vector2(toWorld[1])};
    if (glm::determinant(basis) == 0.0f) return Vector2(std::numeric_limits<float>::max());
    return glm::inverse(basis) * (point - Vector2(toWorld[3]));
}

void RectTransform::OnEnabled() { Layout::MarkDirty(*this); }

void RectTransform::OnDisabled() {
    // Marks the parent, whose layout may have to close the gap.
    if (RectTransform* parent = ParentRect()) Layout::MarkDirty(*parent);
}

// Without this, the next Update would put the rectangle back where its old anchored position says.
void RectTransform::OnLocalPositionSet() { _placement.anchoredPosition = Vector2(LocalPosition()) - AnchorPoint(); }

void RectTransform::OnAttached() {
    // A placement that is already resolved is kept, and the shorthand doesn't overwrite it.
    if (!_placement.isResolved) ResolveShorthand();
    Update();
}

RectTransform* RectTransform::ParentRect() const { return dynamic_cast<RectTransform*>(Parent().Get()); }

Rect RectTransform::ParentArea() const {
    const RectTransform* parent = ParentRect();
    // With no rectangle above, the area is empty: anchors have no effect and the size delta is the
    // whole size, as for an outermost canvas.
    return parent ? parent->GetRect() : Rect{};
}

Vector2 RectTransform::AnchorPoint() const {
    const Rect area = ParentArea();
    // The pivot picks the point between the anchors on each axis: anchors 0 and 1 with a pivot of
    // 0.25 in a parent 200 wide give 50 from its left edge.
    return area.Min() + area.Size() * glm::mix(AnchorMin(), AnchorMax(), Pivot());
}

Vector2 RectTransform::AnchorSpan() const { return ParentArea().Size() * (AnchorMax() - AnchorMin()); }

void RectTransform::Update() {
    // Depth is not part of the placement, so z stays as it was.
    const Vector3 position(AnchorPoint() + AnchoredPosition(), LocalPosition().z);
    if (position != LocalPosition()) StoreLocalPosition(position);

    const Vector2 size = AnchorSpan() + SizeDelta();
    // The new size is stored before the children update, because they are placed against it. An
    // unchanged size ends the pass here, so fitting a rectangle to the size it already has doesn't
    // mark the layout again.
    if (std::exchange(_size, size) == size) return;
    UpdateChildren();
    Layout::MarkDirty(*this);
}

void RectTransform::UpdateChildren() {
    for (Transform* child : ChildList()) {
        // Children with a plain transform are passed over, along with everything below them.
        if (auto* rect = dynamic_cast<RectTransform*>(child)) rect->Update();
    }
}

}  // namespace Engine
