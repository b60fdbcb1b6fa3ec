/*
 * Keeps track of the enabled canvases, fits the outermost screen ones to the screen, and supplies
 * what canvases, groups and masks add to the inherited context. A canvas learns whether it is a
 * root when it is enabled or its parent changes, and fitting and sorting rely on that flag. The
 * scale comes from a scaler beside the root canvas, or is 1 without one.
 */
#include "engine/canvas/Canvas.h"

#include "engine/content/Fields.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

// Enabled canvases, nested ones too, in the order in which they were enabled. The pointers don't
// own; OnDisabled has to take each one out.
Static<std::vector<Canvas*>> liveCanvases;

}  // namespace

REGISTER_TYPE(Canvas, CanvasComponent);
REGISTER_TYPE(CanvasScaler, Component);
REGISTER_TYPE(CanvasGroup, CanvasComponent);
REGISTER_TYPE(RectMask, CanvasComponent);

void Canvas::Describe(Fields<Canvas>& fields) {
    fields.Add("overrideSorting", &Canvas::_overrideSorting)
        .Add("sortingOrder", &Canvas::_sortingOrder)
        .Add("worldSpace", &Canvas::_worldSpace);
}

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> roots;
    std::ranges::copy_if(*liveCanvases, std::back_inserter(roots), &Canvas::_isRoot);
    return roots;
}

int Canvas::SortingOrder() const {
    // Climbs until a canvas overrides or has no parent canvas; the orders set on those passed on
    // the way are ignored.
    const Ref<Canvas> parent = _overrideSorting ? nullptr : ParentCanvas();
    return parent ? parent->SortingOrder() : _sortingOrder;
}

Ref<Canvas> Canvas::RootCanvas() const { return GetAllInParents<Canvas>().back(); }

float Canvas::ScaleFactor() const {
    const Ref<CanvasScaler> scaler = RootCanvas()->Get<CanvasScaler>();
    return scaler ? scaler->ScaleFactor() : 1.0f;
}

void Canvas::FitToScreen() {
    if (!_isRoot || _worldSpace) return;
    const Ref<RectTransform> rect = GetRectTransform();
    const float scale = ScaleFactor();
    // In canvas units: at 2560x1440, with a reference of 1920x1080 matched by height, the scale is
    // 1.333 and the size 1920x1080.
    const Vector2 size = Screen::Size() / scale;
    const Vector3 middle(Screen::Size() * 0.5f, 0.0f);
    if (rect->Size() == size && rect->LocalScale().x == scale && rect->Position() == middle) return;

    // The pivot goes to the centre because the position set below is that of the pivot.
    rect->SetPivot(Vector2(0.5f));
    rect->SetLocalScale(Vector3(scale));
    rect->SetSize(size);
    rect->SetPosition(middle);
}

void Canvas::Affect(CanvasContext& context) const {
    if (!_overrideSorting && !_isRoot) return;
    context.sortingOrder = _sortingOrder;
    // Starts again from the whole screen, which drops the clip of any mask further up. Alpha and
    // the input flags stay inherited.
    context.clip = Rect::FromMinMax({}, Screen::Size());
}

void Canvas::OnEnabled() {
    liveCanvases->push_back(this);
    // Has to be known before FitToScreen, which does nothing for a nested canvas.
    _isRoot = !ParentCanvas();
    FitToScreen();
}

void Canvas::OnDisabled() { std::erase(*liveCanvases, this); }

void Canvas::OnParentChanged() { _isRoot = !ParentCanvas(); }

Ref<Canvas> Canvas::ParentCanvas() const {
    const Ref<Transform> parent = GetTransform()->Parent();
    return parent ? parent->GetInParents<Canvas>() : nullptr;
}

void CanvasScaler::Describe(Fields<CanvasScaler>& fields) {
    fields.Add("referenceResolution", &CanvasScaler::_referenceResolution)
        .Add("matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight);
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = Clamp01(match);
    if (const Ref<Canvas> canvas = Get<Canvas>()) canvas->FitToScreen();
}

float CanvasScaler::ScaleFactor() const {
    // Counting at least one pixel each way keeps the scale above 0 on an empty screen; FitToScreen
    // divides by it.
    const Vector2 ratio = glm::max(Screen::Size(), 1.0f) / _referenceResolution;
    // Blends the ratios as powers, so that opposite ones cancel out: 2 and 0.5 at a match of 0.5
    // give 1, where a plain average would give 1.25.
    return std::pow(ratio.x, 1.0f - _matchWidthOrHeight) * std::pow(ratio.y, _matchWidthOrHeight);
}

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Add("alpha", &CanvasGroup::_alpha).Add("catchesInput", &CanvasGroup::_catchesInput);
}

// A shorter hold never cuts a longer one short.
void CanvasGroup::HoldInput(float realSeconds) { _heldUntil = std::max(_heldUntil, Time::UnscaledNow() + realSeconds); }

bool CanvasGroup::IsHoldingInput() const { return Time::UnscaledNow() < _heldUntil; }

void CanvasGroup::Affect(CanvasContext& context) const {
    // Nested groups multiply, so 0.5 within 0.5 shows at 0.25. The input flags can only be
    // switched off on the way down, never on again.
    context.alpha *= _alpha;
    context.catchesInput = context.catchesInput && _catchesInput;
    context.answersInput = context.answersInput && !IsHoldingInput();
}

void RectMask::Affect(CanvasContext& context) const {
    // ScreenRect takes world coordinates as pixels, which does not hold for a canvas in the world.
    if (!context.root->IsWorldSpace()) context.clip = context.clip.Intersection(GetRectTransform()->ScreenRect());
}

}  // namespace Engine
