#pragma once

#include "toolkit/tasks/Task.h"
#include "ui/elements/UIElementAnimated.h"

namespace GameCore {

/// What the player did on an interactive element, told apart by class: `input->Is<UIElementInput_Yes>()`.
class IUIElementInput {
public:
    virtual ~IUIElementInput() = default;

    template <class T>
    bool Is() const {
        return dynamic_cast<const T*>(this) != nullptr;
    }
};

/// The element was hidden without any other input.
class UIElementInput_Closed : public IUIElementInput {};
class UIElementInput_Ok : public IUIElementInput {};
class UIElementInput_Cancel : public IUIElementInput {};
class UIElementInput_Close : public IUIElementInput {};
class UIElementInput_Yes : public IUIElementInput {};
class UIElementInput_No : public IUIElementInput {};

using UIElementInputPtr = std::shared_ptr<const IUIElementInput>;

/// An animated element whose caller waits for one input of the player.
class UIElementInteractive : public UIElementAnimated {
public:
    void Show() override;
    void Hide() override;

    /// None until there has been one since the element was shown.
    const UIElementInputPtr& LastInput() const { return _lastInput; }

    /// A button calls it before it closes the element's state.
    void SetInput(UIElementInputPtr input);
    template <class T>
    void SetInput() {
        SetInput(std::make_shared<T>());
    }

    /// Takes the pending input, or waits for the next.
    Template::Tools::Task<UIElementInputPtr> WaitForUserInput();

private:
    UIElementInputPtr _lastInput;
    bool _hasNewInput = false;
};

}  // namespace GameCore
