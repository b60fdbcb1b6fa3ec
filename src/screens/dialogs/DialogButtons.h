#pragma once

#include "screens/widgets/buttons/ButtonStyles.h"
#include "ui/dialogs/DialogElements.h"
#include "ui/dialogs/DialogFinishDescriptor.h"

namespace GameCore {

class UICommonButton;

/// Closes its dialog with a result. It is green unless told otherwise.
class UIDialogFinishButton : public UIDialogElementBase {
public:
    using FinishAction = std::function<void(Engine::Ref<UIDialogFinishButton>)>;

    static void Describe(Engine::Fields<UIDialogFinishButton>& fields);

    Engine::Ref<UIDialogFinishButton> WithText(std::string text);
    Engine::Ref<UIDialogFinishButton> WithPreset(ButtonViewPreset preset);
    Engine::Ref<UIDialogFinishButton> WithResult(DialogResult descriptor);
    /// It cannot be pressed until these scaled seconds are over. `onFinish` runs every frame from then on.
    Engine::Ref<UIDialogFinishButton> WithTimer(float seconds, CountdownText updateText, FinishAction onFinish = {});

    bool CanPress() const { return !_timer || _timer->LeftInt() <= 0; }
    void ResetElement() override;

protected:
    void OnCreated() override;

private:
    void OnFrame() override;
    void OnPress();

    Engine::Ref<UICommonButton> _button;
    DialogResult _descriptor;
    std::optional<ActionTimer> _timer;
    bool _isResultSend = false;
};

/// Runs a handler once and leaves its dialog open. It is green unless told otherwise.
class UIDialogContentButton : public UIDialogElementBase {
public:
    static void Describe(Engine::Fields<UIDialogContentButton>& fields);

    Engine::Ref<UIDialogContentButton> WithText(std::string text);
    Engine::Ref<UIDialogContentButton> WithPreset(ButtonViewPreset preset);
    Engine::Ref<UIDialogContentButton> WithHandler(std::function<void()> handler);
    void ResetElement() override;

protected:
    void OnCreated() override;

private:
    void OnPress();

    Engine::Ref<UICommonButton> _button;
    std::function<void()> _action;
    bool _isResultSend = false;
};

}  // namespace GameCore
