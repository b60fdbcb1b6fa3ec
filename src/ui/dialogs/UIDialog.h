#pragma once

#include "ui/dialogs/DialogFinishDescriptor.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class Button;
class VerticalLayout;
}  // namespace Engine

namespace GameCore {

class UIDialogElementBase;

/// A pooled modal window: a column of content elements over a dimmed background. `Dialog` opens them.
class UIDialog : public UIElementAnimated {
public:
    static void Describe(Engine::Fields<UIDialog>& fields);

    void SetContent(const std::vector<Engine::Ref<UIDialogElementBase>>& content);
    void UpdateLayout();
    /// Without one, a press on the background does nothing.
    void SetBackgroundPressResult(DialogResult result);
    void SetBackgroundAlpha(float alpha);

    /// Raises `ResultSelectedEvent` and hides the window. The first result holds until `ResetDialog`.
    void SetResult(DialogResult result);
    /// Never ends if the window is taken away without a result.
    Engine::Routine WaitForDialogFinish();
    /// Throws until there is one.
    DialogResult GetDialogResult() const;

    /// Makes the window ready for its next use.
    void ResetDialog();
    /// Counts the uses of the window, so that one kept by its opener is known to show its message still.
    int Use() const { return _use; }
    bool HasResult() const { return _dialogResult != nullptr; }
    void ReturnContentToPool();

    Engine::Event<DialogResult> ResultSelectedEvent;

protected:
    void OnDisabled() override { ReturnContentToPool(); }

private:
    Engine::Ref<Engine::VerticalLayout> _content;
    Engine::Ref<Engine::Button> _backgroundButton;
    DialogResult _dialogResult;
    int _use = 0;  ///< counts the resets, so that nobody takes a later caller's result for theirs
};

}  // namespace GameCore
