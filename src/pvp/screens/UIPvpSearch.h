#pragma once

#include "engine/core/Curve.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class GradientEffect;
class Label;
}  // namespace Engine

namespace GameCore {

class CommonHeader;
class StateSwitcher;
class UICommonButton;

/// The opponent search: the seconds counted while it waits, or the error that there is no network.
class UIPvpSearch : public UIElementAnimated {
public:
    static void Describe(Engine::Fields<UIPvpSearch>& fields);

    /// Counts from 0 until the player cancels.
    void ShowSearch();
    /// Waits for the player to close it.
    void ShowError();
    void OnCancelPressed() { SetIsCancelPressed(true); }

    float Seconds() const { return _seconds; }
    void SetSeconds(float seconds);
    bool IsCancelPressed() const { return _isCancelPressed; }
    void SetIsCancelPressed(bool pressed) { _isCancelPressed = pressed; }

private:
    Engine::Routine CountSeconds();
    void SetView(const char* state, bool warning, const char* buttonTerm);

    Engine::Ref<StateSwitcher> _stateSwitcher;  ///< "Searching" and "Error"
    Engine::Ref<UICommonButton> cancelButton;
    Engine::Ref<Engine::Label> counterLabel;
    Engine::Ref<CommonHeader> header;
    Engine::Ref<Engine::GradientEffect> backgroundGradient;
    Engine::Gradient backNormalGradient;
    Engine::Gradient backWarningGradient;
    float _seconds = 0;
    bool _isCancelPressed = false;
};

}  // namespace GameCore
