#pragma once

#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/content/Enum.h"

namespace Engine {

struct HalfPlane;

/// How a partly filled image grows: in the named direction, or round from twelve o'clock.
enum class FillMode { Right, Left, Up, Down, Clockwise, Anticlockwise };
ENUM_NAMES(FillMode, Right, Left, Up, Down, Clockwise, Anticlockwise);

/// Shows a sprite; without one it draws nothing. A sprite with a border is stretched as nine slices; any other keeps
/// its proportions unless `stretch` is set.
class Image final : public Graphic {
public:
    static void Describe(Fields<Image>& fields);

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite);
    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    /// How much thicker than authored the border of a sliced sprite is drawn.
    float SliceScale() const { return _sliceScale; }
    void SetSliceScale(float scale) { _sliceScale = scale; }

    /// The visible share, clamped to 0..1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    LayoutSize Measure(Axis axis) const override;
    void Paint(Painter& painter) const override;

private:
    bool KeepsProportions() const;
    Rect DrawnRect() const;
    void PaintWhole(Painter& painter, const Rect& rect) const;
    void PaintSlices(Painter& painter, const Rect& rect) const;
    void PaintSector(Painter& painter, const Rect& rect) const;
    HalfPlane LinearCut(const Rect& rect) const;

    Sprite _sprite;
    bool _stretch = false;
    float _sliceScale = 1.0f;  ///< Thickens or thins the border of a sliced sprite.
    FillMode _fill = FillMode::Right;
    float _fillAmount = 1.0f;
};

}  // namespace Engine
