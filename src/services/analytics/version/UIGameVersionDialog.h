#pragma once

#include "ui/elements/UIElement.h"

namespace Engine {
class Label;
}

namespace GameCore::UI::Dialogs {

/// A dialog that is the top state of the cover layer.
class UISimpleDialog : public UIElement {
public:
    static void Describe(Engine::Fields<UISimpleDialog>& fields);

    virtual void Close();
};

/// Sends the player of an outdated game to the store. Only a check that finds the game current closes it. It says that
/// the progress is safe only when all of it is on the disk.
class UIGameVersionDialog : public UISimpleDialog {
public:
    static void Describe(Engine::Fields<UIGameVersionDialog>& fields);

    /// Checks the version again, once in each showing. Coming back to the game calls it.
    void Close() override;
    void UpdateGame();

private:
    void OnEnabled() override;
    void OnPaused(bool paused) override;
    void OnFocusChanged(bool focused) override;

    Engine::Routine CloseIfCurrent();

    Engine::Ref<Engine::Label> _text;
    bool isClosed = false;
};

}  // namespace GameCore::UI::Dialogs
