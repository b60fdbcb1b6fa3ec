#pragma once

#include <functional>
#include <string>

#include "engine/content/Enum.h"
#include "toolkit/tasks/Task.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class RectTransform;
}

namespace GameCore {

/// A lobby window that offers one thing and waits for the player's answer: take it or close the window.
class UIBanner : public UIElementAnimated {
public:
    enum class UserInput { None, Close, Buy };

    static void Describe(Engine::Fields<UIBanner>& fields);

    /// Bound to the close button.
    virtual void OnClosePressed();
    /// Bound to the buy button.
    virtual void OnBuyPressed();

    /// Waits for a fresh answer: one given before the wait began is not taken. Ends with None, unanswered, once
    /// `withdrawn` holds.
    Template::Tools::Task<UserInput> WaitUserInput(std::function<bool()> withdrawn = {});

    virtual const Engine::Ref<Engine::RectTransform>& BubblePoint() const { return _bubblePoint; }
    /// A hint above the bubble point; nothing without one.
    virtual void ShowBubble(std::string text);

protected:
    UserInput _userInput = UserInput::None;

private:
    Engine::Ref<Engine::RectTransform> _bubblePoint;
};

ENUM_NAMES(UIBanner::UserInput, None, Close, Buy);

}  // namespace GameCore
