/*
 * Adjusts canvases relative to something else: one component derives a sorting order from another
 * canvas, the other places its object relative to the parent and the main camera. The first works
 * a frame after enabling and, if set so, each frame; the second recomputes its position every
 * frame.
 */
#include "toolkit/canvas/CanvasHelpers.h"

#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "toolkit/extensions/Extensions.h"

using namespace Engine;

namespace Template::Tools {

REGISTER_TYPE(CanvasRelativeSortingOrder, Component);
REGISTER_TYPE(TopDownWorldSpaceCanvas, Component);

void CanvasRelativeSortingOrder::Describe(Fields<CanvasRelativeSortingOrder>& fields) {
    fields.Add("relativeTo", &CanvasRelativeSortingOrder::_relativeTo)
        .Add("relativeOrder", &CanvasRelativeSortingOrder::_relativeOrder)
        .Add("updateEachFrame", &CanvasRelativeSortingOrder::_updateEachFrame);
}

void CanvasRelativeSortingOrder::UpdateSortingOrder() {
    // A screen is given its canvas only after it has been shown, which is too late for `OnCreated`.
    const Ref<Transform> parent = GetTransform()->Parent();
    // The search starts at the parent, as this object carries a canvas of its own that must not
    // serve as its reference. With none found the order stays as it is.
    const Ref<Canvas> reference = _relativeTo || !parent ? _relativeTo : parent->GetInParents<Canvas>();
    if (_canvas && reference) _canvas->SetSortingOrder(reference->SortingOrder() + _relativeOrder);
}

void CanvasRelativeSortingOrder::OnCreated() {
    _canvas = GetObject()->GetOrAdd<Canvas>();
    _canvas->SetOverrideSorting(true);
}

void CanvasRelativeSortingOrder::OnEnabled() {
    Extensions::SkipFrameAndExecute(this, [this] { UpdateSortingOrder(); });
}

void CanvasRelativeSortingOrder::OnFrame() {
    if (_updateEachFrame) UpdateSortingOrder();
}

void TopDownWorldSpaceCanvas::Describe(Fields<TopDownWorldSpaceCanvas>& fields) {
    fields.Add("moveAwayFromCamera", &TopDownWorldSpaceCanvas::_moveAwayFromCamera);
}

void TopDownWorldSpaceCanvas::OnFrame() {
    const Ref<Camera> camera = Camera::Main();
    const Ref<Transform> parent = GetTransform()->Parent();
    if (!camera || !parent) return;
    const Vector3 forward = camera->GetTransform()->Forward();
    // Starting from the parent's position keeps the shift from adding up over frames. The
    // flattened direction is not normalised: a camera pitched 60 degrees down shifts by half of
    // `_moveAwayFromCamera`.
    GetTransform()->SetPosition(parent->Position() + Vector3(forward.x, 0.0f, forward.z) * _moveAwayFromCamera);
}

}  // namespace Template::Tools
