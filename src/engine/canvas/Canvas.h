#pragma once

#include "engine/canvas/CanvasComponent.h"

namespace Engine {

/// Shows the graphics below it. Switched off, it hides them.
///
/// An outermost canvas covers the screen, or floats in the 3D world. A nested one can take its part of the hierarchy
/// out of the order in which things are drawn and hit.
class Canvas final : public CanvasComponent {
public:
    static void Describe(Fields<Canvas>& fields);

    /// The outermost canvases that are on, in the order in which they came on.
    static std::vector<Canvas*> Roots();

    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrides) { _overrideSorting = overrides; }
    /// Higher is in front; equal orders follow the hierarchy. A nested canvas without the override has its parent's.
    int SortingOrder() const;
    void SetSortingOrder(int order) { _sortingOrder = order; }

    Ref<Canvas> RootCanvas() const;
    /// Pixels a canvas unit.
    float ScaleFactor() const;
    /// Seen through the main camera, over the world and under every screen canvas. It takes no input.
    bool IsWorldSpace() const { return _worldSpace; }

    /// Makes an outermost screen canvas cover the screen as it is now. Every frame does so.
    void FitToScreen();

    void Affect(CanvasContext& context) const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;

private:
    Ref<Canvas> ParentCanvas() const;

    bool _overrideSorting = false;
    int _sortingOrder = 0;
    bool _worldSpace = false;
    bool _isRoot = false;
};

/// Beside an outermost canvas: scales it so that it is as wide or as high as the screen it was laid out for.
class CanvasScaler final : public Component {
public:
    static void Describe(Fields<CanvasScaler>& fields);

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    /// 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    float ScaleFactor() const;

private:
    Vector2 _referenceResolution{1920.0f, 1080.0f};
    float _matchWidthOrHeight = 1.0f;
};

/// Fades its object and everything below it.
class CanvasGroup final : public CanvasComponent {
public:
    static void Describe(Fields<CanvasGroup>& fields);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    /// Otherwise pointers go through the whole group.
    bool CatchesInput() const { return _catchesInput; }
    void SetCatchesInput(bool catches) { _catchesInput = catches; }
    /// For that many real seconds from now the group still catches pointers, but nothing in it answers them: a press
    /// there is swallowed.
    void HoldInput(float realSeconds);
    bool IsHoldingInput() const;

    void Affect(CanvasContext& context) const override;

private:
    float _alpha = 1.0f;
    bool _catchesInput = true;
    float _heldUntil = 0;  ///< real seconds
};

/// Nothing on or below its object is drawn or hit outside its rectangle, but for canvases that override sorting.
class RectMask final : public CanvasComponent {
public:
    void Affect(CanvasContext& context) const override;
};

}  // namespace Engine
