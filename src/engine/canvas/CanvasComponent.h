#pragma once

#include "engine/canvas/RectTransform.h"

namespace Engine {

class Canvas;

/// What an object on a canvas inherits from itself and its ancestors.
struct CanvasContext {
    const Canvas* root = nullptr;
    int sortingOrder = 0;
    float alpha = 1.0f;
    bool catchesInput = true;
    /// Otherwise what catches a pointer here swallows it without answering: see `CanvasGroup::HoldInput`.
    bool answersInput = true;
    Rect clip;  ///< px

    /// A pressed control is drawn at `pixel * zoom + shift`, while its rectangles stay where they are.
    float zoom = 1.0f;
    Vector2 shift;
};

/// A component of an object that has a `rect`.
class CanvasComponent : public Component {
public:
    /// Throws if the object has a plain transform.
    Ref<RectTransform> GetRectTransform() const;

    /// Changes what its object and everything below it inherit.
    virtual void Affect(CanvasContext& context) const {}

protected:
    /// Call it after a change that a layout group or a fitter would answer.
    void MarkLayoutDirty() const;
};

/// Something that pointers can land on: a graphic, or a control in its own rectangle.
class Surface : public CanvasComponent {
public:
    static void Describe(Fields<Surface>& fields);

    /// Otherwise pointers go through to what is below.
    bool CatchesInput() const { return _catchesInput; }
    void SetCatchesInput(bool catches) { _catchesInput = catches; }

    /// `point` is in screen pixels.
    virtual bool Covers(Vector2 point) const;

private:
    bool _catchesInput = true;
    Insets _hitPadding;  ///< canvas units that count as inside, beyond the edges
};

}  // namespace Engine
