#pragma once

#include "engine/canvas/Fade.h"
#include "engine/canvas/graphics/GraphicMaterial.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/core/Curve.h"

namespace Engine {

class Painter;

/// Something drawn in its object's rectangle. An object has one at most.
class Graphic : public Surface {
public:
    static void Describe(Fields<Graphic>& fields);

    /// Multiplies what is drawn.
    Color GetColor() const { return _color.value_or(DefaultColor()); }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return GetColor().a; }
    void SetAlpha(float alpha) { _color = GetColor().WithAlpha(alpha); }

    /// A second factor, by which a control shows its state. It fades in real time.
    Color Tint() const { return _tint.Value(); }
    void FadeTint(Color tint, float seconds) { _tint.Start(tint, seconds); }

    const GraphicMaterial& GetMaterial() const { return _material; }
    void SetMaterial(const GraphicMaterial& material) { _material = material; }

    /// The room that it would like from a layout.
    virtual LayoutSize Measure(Axis axis) const { return {}; }
    virtual void Paint(Painter& painter) const = 0;

protected:
    void OnEnabled() override { MarkLayoutDirty(); }
    void OnDisabled() override { MarkLayoutDirty(); }

    virtual Color DefaultColor() const { return Color::White; }

private:
    std::optional<Color> _color;
    GraphicMaterial _material;
    Fade<Color> _tint{Color::White};
};

/// Draws nothing and catches pointers.
class InputCatcher final : public Graphic {
public:
    void Paint(Painter& painter) const override {}
};

/// Multiplies the graphic of its object by a gradient, from top to bottom or from left to right.
class GradientEffect final : public CanvasComponent {
public:
    static void Describe(Fields<GradientEffect>& fields);

    const Gradient& GetGradient() const { return _gradient; }
    void SetGradient(Gradient gradient) { _gradient = std::move(gradient); }
    Axis Direction() const { return _horizontal ? AxisX : AxisY; }

private:
    Gradient _gradient;
    bool _horizontal = false;
};

}  // namespace Engine
