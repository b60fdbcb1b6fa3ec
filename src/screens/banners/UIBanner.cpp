/*
 * Turns presses of the two bound buttons into one stored answer, which a waiting coroutine polls
 * every frame and returns. The handlers only record the answer, so acting on it is left to whoever
 * awaits it.
 */
#include "screens/banners/UIBanner.h"

#include "engine/canvas/RectTransform.h"
#include "engine/content/Fields.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/bubbles/Bubble.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIBanner, UIElementAnimated);

void UIBanner::Describe(Fields<UIBanner>& fields) {
    fields.Add("bubblePoint", &UIBanner::_bubblePoint)
        .Operation("OnClosePressed", &UIBanner::OnClosePressed)
        .Operation("OnBuyPressed", &UIBanner::OnBuyPressed);
}

void UIBanner::OnClosePressed() {
    _userInput = UserInput::Close;
    PlayInterfaceSound("CloseWindow");
}

void UIBanner::OnBuyPressed() { _userInput = UserInput::Buy; }

Template::Tools::Task<UIBanner::UserInput> UIBanner::WaitUserInput(std::function<bool()> withdrawn) {
    _userInput = UserInput::None;
    while (_userInput == UserInput::None && !(withdrawn && withdrawn())) co_await NextFrame;
    // A press is tested before `withdrawn`, so a Buy made in the frame the offer is withdrawn
    // still comes back as Buy.
    co_return _userInput;
}

void UIBanner::ShowBubble(std::string text) {
    if (!BubblePoint()) return;
    BubbleSettings hint(RectTransformBubbleTarget(BubblePoint(), RectTransformBubbleTarget::RectSide::Top));
    hint.direction = {0, 1};
    hint.text = std::move(text);
    Bubble::Set(hint);
}

}  // namespace GameCore
