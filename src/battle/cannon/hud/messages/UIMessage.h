#pragma once

#include <optional>
#include <string>

#include "engine/canvas/text/LabelStyle.h"
#include "game/configs/ArtCollection.h"
#include "toolkit/pools/SimplePool.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class DunmarTweener;

/// Whatever shows a battle message.
class UIMessage : public UIElement {
public:
    /// None keeps the default look. A message with priority replaces one that is showing.
    virtual void ShowMessage(const std::string& message, const std::optional<Engine::FontMaterial>& material,
                             bool isPriorityAgainstShowing) = 0;
};

/// The message line in the middle of the screen: one text at a time, brought in, held for `duration` and taken out.
/// Without priority a message that comes meanwhile is dropped.
class UISingleMessage : public UIMessage {
public:
    static void Describe(Engine::Fields<UISingleMessage>& fields);

    void ShowMessage(const std::string& message, const std::optional<Engine::FontMaterial>& material,
                     bool isPriorityAgainstShowing) override;
    bool InProcess() const { return inProcess; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    virtual Engine::Routine Process();

private:
    Engine::Ref<Engine::Label> messageText;
    Engine::Ref<DunmarTweener> tweenerShow;
    Engine::Ref<DunmarTweener> tweenerHide;
    float duration = 3;  ///< s of game time
    std::optional<Engine::FontMaterial> defaultMessageMaterial;
    bool inProcess = false;
};

/// Makes a new message from its template for each text, as for damage numbers over the units.
class UIMultipleMessages : public UIMessage {
public:
    static void Describe(Engine::Fields<UIMultipleMessages>& fields);

    void ShowMessage(const std::string& message, const std::optional<Engine::FontMaterial>& material,
                     bool isPriorityAgainstShowing) override;
    /// The one that the last message went to.
    const Engine::Ref<UIMessage>& LastMessage() const { return lastMessage; }

protected:
    /// Puts away the messages that are showing: their rise and fade end with it, and they would come back frozen.
    void OnDisabled() override;

private:
    Engine::Ref<UIMessage> messageTemplate;  ///< turns itself off when it has hidden
    DunmarTools::SimplePool<UIMessage> messagePool;
    Engine::Ref<UIMessage> lastMessage;
};

/// The picture behind the message line.
class UIMessageBackground : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIMessageBackground>& fields);

    void Set(MessagePresetType presetType);

private:
    Engine::Ref<Engine::Image> messageBackground;
};

}  // namespace GameCore
