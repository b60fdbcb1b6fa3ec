#include "engine/canvas/drawing/CanvasDrawing.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasOrder.h"
#include "engine/canvas/drawing/Painter.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/core/Guarded.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace Engine {

namespace {

constexpr float FaintestAlpha = 0.002f;
/// Text and particles may spill out of their rectangle, so one is skipped only this many pixels beyond its clip.
constexpr float CullMargin = 400.0f;

Matrix4 ScaleThenMove(Vector2 scale, Vector2 shift) { return PoseMatrix({shift, 0.0f}, Identity, {scale, 1.0f}); }

/// From the world to screen pixels; none without a camera.
std::optional<Matrix4> WorldToScreen() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Vector2 half = Screen::Size() * 0.5f;
    return ScaleThenMove(half, half) * camera->ViewAt(Screen::Size()).viewProjection;
}

/// None if nothing of it can be seen.
std::optional<Matrix4> ToScreen(const RectTransform& rect, const CanvasContext& context) {
    if (!context.root->IsWorldSpace()) {
        const Rect reach = Insets{CullMargin, CullMargin, CullMargin, CullMargin}.Grow(context.clip);
        if (context.clip.IsEmpty() || !reach.Overlaps(rect.ScreenRect())) return std::nullopt;
        return ScaleThenMove(Vector2(context.zoom), context.shift) * rect.LocalToWorld();
    }
    const std::optional<Matrix4> worldToScreen = WorldToScreen();
    const auto isInFront = [&](Vector3 corner) { return (*worldToScreen * Vector4(corner, 1.0f)).w > 0.0f; };
    if (!worldToScreen || !std::ranges::all_of(rect.WorldCorners(), isInFront)) return std::nullopt;
    return *worldToScreen * rect.LocalToWorld();
}

void Paint(const Graphic& graphic, const CanvasContext& context, DrawList& list, Atlas& atlas) {
    const Color tint = graphic.Tint() * Color::White.WithAlpha(context.alpha);
    if (tint.a * graphic.Alpha() < FaintestAlpha) return;
    const Ref<RectTransform> rect = graphic.GetRectTransform();
    const std::optional<Matrix4> toScreen = ToScreen(*rect, context);
    if (!toScreen) return;

    Painter::Setup setup{
        .toScreen = *toScreen,
        .canvasScale = context.root->IsWorldSpace() ? 1.0f : context.root->GetTransform()->LocalScale().x,
        .rect = rect->GetRect(),
        .clip = context.clip,
        .tint = tint,
        .material = graphic.GetMaterial()};
    if (const Ref<GradientEffect> effect = graphic.Get<GradientEffect>(); effect && effect->IsEnabled()) {
        setup.gradient = &effect->GetGradient();
        setup.gradientAxis = effect->Direction();
    }
    Painter painter(list, atlas, setup);
    graphic.Paint(painter);
}

}  // namespace

void PaintCanvases(DrawList& list, Atlas& atlas) {
    atlas.BeginFrame();
    const std::vector<PlacedSurface> surfaces = SurfacesInOrder();
    // What a graphic throws is kept from the log until it is known whether the list is painted again, which meets
    // the same failures.
    std::vector<std::exception_ptr> failures;
    const auto paintAll = [&] {
        list.Clear();
        failures.clear();
        for (const PlacedSurface& placed : surfaces) {
            const auto* graphic = dynamic_cast<const Graphic*>(placed.surface);
            if (!graphic) continue;
            try {
                Paint(*graphic, placed.context, list, atlas);
            } catch (...) {
                failures.push_back(std::current_exception());
            }
        }
    };
    // A screen's first frame may show several large pictures that the atlas has not drawn yet: they are drawn at the
    // same time, with the small ones looked for after the first of them, and what was painted with stand-ins for them
    // is painted again.
    atlas.GatherNewSprites();
    paintAll();
    if (atlas.IsGathering()) {
        atlas.DrawGathered();
        paintAll();
    }
    for (const std::exception_ptr& failure : failures) {
        RunGuarded("drawing a graphic", [&] { std::rethrow_exception(failure); });
    }
}

}  // namespace Engine
