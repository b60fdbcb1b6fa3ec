#pragma once

#include "toolkit/extensions/Extensions.h"
#include "toolkit/tasks/Task.h"

namespace Template::Tools {

/// The base of an element that waits for the player to pick one of several choices.
template <class TInteractionChoice>
class UIInteractiveElement : public Engine::Component {
public:
    /// Gives the first choice made once it runs, or the empty value as soon as `stopCondition` holds.
    Task<TInteractionChoice> WaitForUserInput(std::function<bool()> stopCondition = nullptr) {
        return Task<TInteractionChoice>([self = Engine::Ref(this), stopCondition](auto context) {
            return self->WaitForChoice(context, stopCondition);
        });
    }

protected:
    void SelectChoice(TInteractionChoice interactionChoice) {
        _choiceSelected = true;
        SelectedChoice = std::move(interactionChoice);
    }

private:
    Engine::Routine WaitForChoice(TaskContext<TInteractionChoice> context, std::function<bool()> stopCondition) {
        _choiceSelected = false;
        while (!_choiceSelected && Extensions::NotHappened(stopCondition)) co_await Engine::NextFrame;
        context.SetResult(Extensions::Happened(stopCondition) ? TInteractionChoice() : SelectedChoice);
        _choiceSelected = false;
    }

    bool _choiceSelected = false;
    TInteractionChoice SelectedChoice{};
};

}  // namespace Template::Tools
