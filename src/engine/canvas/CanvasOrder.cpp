/*
 * Walks the hierarchy below each root canvas, collects the enabled surfaces with the context they
 * inherit, and sorts them back to front. The context goes down by value, so what an object changes
 * reaches its descendants but not its siblings.
 */
#include "engine/canvas/CanvasOrder.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/Casts.h"

namespace Engine {

namespace {

/// Lets the object's components change the context and adds its surfaces; false if it hides its subtree.
bool VisitObject(const SceneObject& object, CanvasContext& context, std::vector<PlacedSurface>& surfaces) {
    // Entries from here on belong to this object; both the removal and the final pass below depend
    // on it.
    const size_t first = surfaces.size();
    const bool hasRect = Detail::As<RectTransform>(object.Components().front()) != nullptr;
    for (Component* component : object.Components() | std::views::drop(1)) {
        auto* member = Detail::As<CanvasComponent>(component);
        if (!member || !hasRect) continue;
        if (!member->IsActiveAndEnabled()) {
            if (!Detail::As<Canvas>(member)) continue;
            // A disabled canvas hides its own object too, including surfaces already added by
            // components listed before it.
            surfaces.resize(first);
            return false;
        }
        member->Affect(context);
        if (auto* surface = Detail::As<Surface>(member)) surfaces.push_back({surface, surfaces.size()});
    }
    // Filled in only after every component has had its say, so a group listed after a graphic
    // still fades it.
    for (PlacedSurface& placed : surfaces | std::views::drop(first)) placed.context = context;
    return true;
}

void Visit(const Transform& node, CanvasContext context, std::vector<PlacedSurface>& surfaces) {
    const Ref<SceneObject> object = node.GetObject();
    if (!object->IsActiveInHierarchy() || !VisitObject(*object, context, surfaces)) return;
    for (const Transform* child : node.ChildList()) Visit(*child, context, surfaces);
}

std::vector<PlacedSurface> InOrder(bool worldToo) {
    std::vector<PlacedSurface> surfaces;
    for (const Canvas* root : Canvas::Roots()) {
        if (!worldToo && root->IsWorldSpace()) continue;
        // Starting with catchesInput off is enough for a world canvas, as nothing below can switch
        // it on again.
        Visit(*root->GetTransform(), {.root = root, .catchesInput = !root->IsWorldSpace()}, surfaces);
    }
    // False sorts before true, so world canvases come first, at the back. The hierarchy index is
    // unique, which leaves no ties for the unstable sort to shuffle.
    std::ranges::sort(surfaces, {}, [](const PlacedSurface& placed) {
        return std::tuple(!placed.context.root->IsWorldSpace(), placed.context.sortingOrder, placed.hierarchyIndex);
    });
    return surfaces;
}

}  // namespace

std::vector<PlacedSurface> SurfacesInOrder() { return InOrder(true); }

std::vector<PlacedSurface> ScreenSurfacesInOrder() { return InOrder(false); }

}  // namespace Engine
