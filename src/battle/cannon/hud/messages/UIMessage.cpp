/*
 * Shows battle texts in two ways. UISingleMessage has one label and runs Process as a routine,
 * with inProcess deciding whether a newcomer without priority is dropped. UIMultipleMessages holds
 * no text itself: it forwards each one to a pooled widget and remembers that widget so that a
 * caller can place it. UIMessageBackground only swaps a sprite by preset.
 */
#include "battle/cannon/hud/messages/UIMessage.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/routine/Wait.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIMessage, UIElement);
REGISTER_TYPE(UISingleMessage, UIMessage);

void UISingleMessage::Describe(Fields<UISingleMessage>& fields) {
    fields.Add("messageText", &UISingleMessage::messageText)
        .Add("tweenerShow", &UISingleMessage::tweenerShow)
        .Add("tweenerHide", &UISingleMessage::tweenerHide)
        .Add("duration", &UISingleMessage::duration);
}

void UISingleMessage::OnEnabled() {
    UIMessage::OnEnabled();
    if (tweenerShow) tweenerShow->SetProgress(0);
    inProcess = false;
}

void UISingleMessage::OnDisabled() {
    // Process may be cut off before it clears the flag, and a flag left at true would drop later
    // messages without priority.
    inProcess = false;
    UIMessage::OnDisabled();
}

void UISingleMessage::ShowMessage(const std::string& message, const std::optional<FontMaterial>& material,
                                  bool isPriorityAgainstShowing) {
    if (message.empty()) return;
    if (inProcess && !isPriorityAgainstShowing) return;
    // The earlier routine has to stop first, or its hide would cut the new text short: with a
    // duration of 3, a message replaced after 2 s would vanish 1 s later.
    StopAllRoutines();
    if (tweenerShow) tweenerShow->SetProgress(0);
    if (tweenerHide) {
        tweenerHide->Stop();
        tweenerHide->SetProgress(0);
    }
    if (messageText) {
        // Taken once, before the first change of material, so that a later message without a
        // material gets the label's original look back.
        if (!defaultMessageMaterial) defaultMessageMaterial = messageText->GetFontMaterial();
        messageText->SetText(message);
        messageText->SetFontMaterial(material ? material : defaultMessageMaterial);
    }
    StartRoutine(Process());
}

Routine UISingleMessage::Process() {
    inProcess = true;
    if (tweenerShow) tweenerShow->Play();
    co_await Seconds(duration);
    if (tweenerHide) tweenerHide->Play();
    // Cleared as the hide begins, not when it ends, so a new message may take over during the
    // hide; ShowMessage then stops that tween and rewinds it.
    inProcess = false;
}

REGISTER_TYPE(UIMultipleMessages, UIMessage);

void UIMultipleMessages::Describe(Fields<UIMultipleMessages>& fields) {
    fields.Add("messageTemplate", &UIMultipleMessages::messageTemplate);
}

// The priority flag is ignored, because each text gets a widget from the pool and has no showing
// line to replace.
void UIMultipleMessages::ShowMessage(const std::string& message, const std::optional<FontMaterial>& material, bool) {
    if (!messageTemplate) return;
    lastMessage = messagePool.Get(messageTemplate, GetTransform());
    // Shown before it gets its text: in a UISingleMessage, OnEnabled rewinds the show tween and
    // clears inProcess, which would disturb a message already under way.
    lastMessage->Show();
    lastMessage->ShowMessage(message, material, false);
}

void UIMultipleMessages::OnDisabled() {
    messagePool.DeactivateAll();
    UIMessage::OnDisabled();
}

REGISTER_TYPE(UIMessageBackground, Component);

void UIMessageBackground::Describe(Fields<UIMessageBackground>& fields) {
    fields.Add("messageBackground", &UIMessageBackground::messageBackground);
}

void UIMessageBackground::Set(MessagePresetType presetType) {
    if (!messageBackground) return;
    messageBackground->SetSprite(
        ConfigsProvider::GetConfig<ArtCollection>()->MessagePresets.GetPreset(presetType).backSprite);
}

}  // namespace GameCore
