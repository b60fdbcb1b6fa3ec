/*
 * Gives canvas components their rectangle and a way to ask for a new layout, and surfaces a padded
 * hit test.
 */
#include "engine/canvas/CanvasComponent.h"

#include "engine/canvas/layout/Layout.h"
#include "engine/content/Fields.h"

namespace Engine {

REGISTER_TYPE(CanvasComponent, Component);
REGISTER_TYPE(Surface, CanvasComponent);

Ref<RectTransform> CanvasComponent::GetRectTransform() const {
    Ref<RectTransform> rect = GetTransform().As<RectTransform>();
    if (!rect) throw std::logic_error(fmt::format("{} needs a `rect` for its {}", GetObject()->Path(), TypeName()));
    return rect;
}

void CanvasComponent::MarkLayoutDirty() const {
    // An inactive object can skip this, because its RectTransform marks itself when it is enabled.
    if (GetObject()->IsActiveInHierarchy()) Layout::MarkDirty(*GetRectTransform());
}

void Surface::Describe(Fields<Surface>& fields) {
    fields.Add("catchesInput", &Surface::_catchesInput).Add("hitPadding", &Surface::_hitPadding);
}

bool Surface::Covers(Vector2 point) const {
    const Ref<RectTransform> rect = GetRectTransform();
    // Tested in the rectangle's own space, so the padding scales and turns with it.
    return _hitPadding.Grow(rect->GetRect()).Contains(rect->ScreenToLocal(point));
}

}  // namespace Engine
