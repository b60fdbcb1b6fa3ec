#pragma once

#include "engine/canvas/CanvasComponent.h"
#include "engine/canvas/Fade.h"
#include "engine/canvas/events/PointerEvent.h"

namespace Engine {

class Graphic;

enum class ControlState { Normal, Highlighted, Pressed, Selected, Disabled };

/// The tint of a control in each of its states.
struct ControlColors {
    static void Describe(Fields<ControlColors>& fields);

    Color Of(ControlState state) const;

    Color normal;
    Color highlighted{1.1f, 1.1f, 1.1f};  ///< under the mouse
    Color pressed{0.82f, 0.82f, 0.82f};
    Color selected;
    Color disabled{0.55f, 0.55f, 0.55f};
    float fadeDuration = 0.08f;  ///< real seconds
};

/// The base of what can be pressed and selected. It catches pointers in its own rectangle, unless its object has a
/// graphic other than a label that lets them through.
class Control : public Surface, public IPressHandler, public IHoverHandler, public ISelectionHandler {
public:
    static void Describe(Fields<Control>& fields);

    /// Otherwise it is dimmed, and swallows presses without answering them.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    ControlState State() const;
    const ControlColors& Colors() const { return _colors; }
    /// Makes it the selected object.
    void Select();

    bool Covers(Vector2 point) const override;
    void Affect(CanvasContext& context) const override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    bool CanBeSelected() const override { return _interactable; }
    void OnSelect() override;
    void OnDeselect() override;

protected:
    explicit Control(float pressScale = 1.0f) : _pressScale(pressScale) {}

    void OnEnabled() override;
    void OnDisabled() override;

    /// Tints the target graphic.
    virtual void ShowState(ControlState state, bool instant);

private:
    void Refresh(bool instant = false);

    bool _interactable = true;
    Ref<Graphic> _target;  ///< The graphic of its own object if none is given.
    ControlColors _colors;
    float _pressScale;  ///< It and its children are drawn this large while it is pressed.

    Fade<float> _zoom{1.0f};
    bool _isPressed = false;
    bool _isHovered = false;
    bool _isSelected = false;
};

}  // namespace Engine
